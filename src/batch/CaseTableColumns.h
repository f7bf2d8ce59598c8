#pragma once
#include "batch/CaseTable.h"
#include "batch/QuantityText.h"

#include <cstddef>

// The columns of the line-list table, shared by its reading, parsing and
// writing: every input column with its quantity, and every result column
// with the input column whose unit it takes.
namespace casetable {

struct ColumnInfo {
    const char* name;
    CQuantityText::Kind kind;
    bool text; // a name, not a number
};

inline const ColumnInfo kColumns[CCaseTable::ColumnCount] = {
    {"length", CQuantityText::Length, false},
    {"pipe", CQuantityText::Dimensionless, true},
    {"diameter", CQuantityText::Length, false},
    {"roughness", CQuantityText::Length, false},
    {"material", CQuantityText::Dimensionless, true},
    {"fluid", CQuantityText::Dimensionless, true},
    {"density", CQuantityText::Density, false},
    {"viscosity", CQuantityText::Viscosity, false},
    {"temperature", CQuantityText::Temperature, false},
    {"pressure", CQuantityText::Pressure, false},
    {"k", CQuantityText::Dimensionless, false},
    {"duct", CQuantityText::Length, false},
    {"annulus", CQuantityText::Length, false},
    {"part_full", CQuantityText::Length, false},
    {"trough", CQuantityText::Length, false},
    {"hydraulic_diameter", CQuantityText::Length, false},
    {"flow_area", CQuantityText::Area, false},
    {"conduit_name", CQuantityText::Dimensionless, true},
    {"test_state", CQuantityText::Dimensionless, true},
    {"disable_jst", CQuantityText::Dimensionless, true},
    {"volume_flow", CQuantityText::VolumeFlow, false},
    {"mass_flow", CQuantityText::MassFlow, false},
    {"velocity", CQuantityText::Velocity, false},
    {"pressure_drop", CQuantityText::Pressure, false},
    {"line", CQuantityText::Dimensionless, true},
};

// The results, after the input columns: name, kind, the input column whose
// unit they take by default (-1: none).
struct ResultColumn {
    const char* name;
    CQuantityText::Kind kind;
    int input;
};
inline const ResultColumn kResults[] = {
    {"out_volume_flow", CQuantityText::VolumeFlow, CCaseTable::ColVolumeFlow},
    {"out_mass_flow", CQuantityText::MassFlow, CCaseTable::ColMassFlow},
    {"out_velocity", CQuantityText::Velocity, CCaseTable::ColVelocity},
    {"out_pressure_drop", CQuantityText::Pressure, CCaseTable::ColPressureDrop},
    {"reynolds", CQuantityText::KindCount, -1},
    {"regime", CQuantityText::KindCount, -1},
    {"fanning", CQuantityText::KindCount, -1},
    {"out_density", CQuantityText::Density, CCaseTable::ColDensity},
    {"out_viscosity", CQuantityText::Viscosity, CCaseTable::ColViscosity},
    {"out_temperature", CQuantityText::Temperature, CCaseTable::ColTemperature},
    {"out_pressure", CQuantityText::Pressure, CCaseTable::ColPressure},
    {"out_hydraulic_diameter", CQuantityText::Length, CCaseTable::ColDiameter},
    {"out_flow_area", CQuantityText::Area, CCaseTable::ColFlowArea},
    {"status", CQuantityText::KindCount, -1},
    {"message", CQuantityText::KindCount, -1},
    {"warning", CQuantityText::KindCount, -1},
    {"warning_code", CQuantityText::KindCount, -1},
    {"note", CQuantityText::KindCount, -1},
    {"note_code", CQuantityText::KindCount, -1},
    {"range_reset", CQuantityText::KindCount, -1},
    {"given_temperature", CQuantityText::Temperature, CCaseTable::ColTemperature},
    {"given_pressure", CQuantityText::Pressure, CCaseTable::ColPressure},
    {"compressibility", CQuantityText::KindCount, -1},
    {"compressibility_ratio", CQuantityText::KindCount, -1},
    // The phase at the given state and a gas line's compressible solution.
    {"phase", CQuantityText::KindCount, -1},
    {"saturation_pressure", CQuantityText::Pressure, CCaseTable::ColPressure},
    {"out_mass_flow_compressible", CQuantityText::MassFlow, CCaseTable::ColMassFlow},
    {"out_pressure_drop_compressible", CQuantityText::Pressure, CCaseTable::ColPressureDrop},
    {"outlet_pressure_compressible", CQuantityText::Pressure, CCaseTable::ColPressure},
    {"outlet_velocity_compressible", CQuantityText::Velocity, CCaseTable::ColVelocity},
    {"choked_mass_flow", CQuantityText::MassFlow, CCaseTable::ColMassFlow},
};
// Where the columns of the phase and the compressible solution start.
constexpr std::size_t kPhaseColumn = 24;
// Where the columns after the warning start in kResults.
constexpr std::size_t kGivenTemperatureColumn = 20;

} // namespace casetable
