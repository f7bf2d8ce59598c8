#pragma once
#include <cstdint>
#include <string>

// One case of the calculator: every input it takes, in SI units.
//
// The conduit is one of: a catalogue pipe by name; a filled round pipe of
// a given diameter; a shape of the "Other Conduits" dialog with its
// dimensions; or, as a document holds it after such a shape was chosen, a
// hydraulic diameter with its flow area. The wall roughness is a catalogue
// material (CS, CI, DT, GI, CM, User1, User2) or a value. The fluid is a
// record of the fluids database by name, or a density and viscosity of the
// user's own. Exactly one of volume flow, mass flow, velocity and pressure
// drop is given; m_nInputMode says which one and m_dGiven holds its value.
class CFlowCase {
  public:
    enum Conduit : std::int16_t {
        ConduitNone = 0, // not chosen yet: a case is incomplete without one
        CataloguePipe,   // m_strPipe names a catalogue entry
        RoundPipe,       // m_dDiameter
        Duct,            // m_dDim[0] width, m_dDim[1] height
        Annulus,         // m_dDim[0] outer, m_dDim[1] inner diameter
        PartFull,        // m_dDim[0] diameter, m_dDim[1] liquid height
        Trough,          // m_dDim[0] bottom width, m_dDim[1] height, m_dDim[2] angle (deg)
        HydraulicArea    // m_dDiameter hydraulic diameter, m_dFlowArea area
    };
    // The calculator's input mode numbers (CPipeDoc::InputMode); 0 none given.
    enum Given : std::int16_t {
        GivenNone = 0,
        GivenVolumeFlow = 301,
        GivenMassFlow = 302,
        GivenVelocity = 303,
        GivenPressureDrop = 304
    };

    // Bits of m_nMissing: inputs the case's source did not give at all.
    enum Missing : std::int16_t {
        MissingLength = 1,
        MissingRoughness = 2, // neither roughness nor material
        MissingDensity = 4,   // neither fluid nor density
        MissingViscosity = 8  // neither fluid nor viscosity
    };

    CFlowCase();

    // Sets the given quantity (mode 301..304) and its SI value.
    void SetGiven(Given mode, double si);
    // The conduit of from (its kind, dimensions and name), its wall
    // (material or roughness) and its length, as a line's segment gives them.
    void TakeConduit(const CFlowCase& from);
    // True when the fluid is a database record (m_strFluid not empty).
    bool HasFluidRecord() const { return !m_strFluid.empty(); }
    // True when the roughness comes from a catalogue material.
    bool HasMaterial() const { return !m_strMaterial.empty(); }

    // Conduit.
    std::int16_t m_nConduit;
    std::string m_strPipe;        // catalogue pipe name (CataloguePipe)
    double m_dDiameter;           // m (RoundPipe, HydraulicArea)
    double m_dFlowArea;           // m2 (HydraulicArea)
    double m_dDim[3];             // shape dimensions, m (angle in degrees)
    std::string m_strConduitName; // description shown for HydraulicArea; may be empty
    // Wall.
    std::string m_strMaterial; // CS, CI, DT, GI, CM, User1, User2 or "" for m_dRoughness
    double m_dRoughness;       // m
    // Fluid.
    std::string m_strFluid; // record name (UTF-8) or "" for m_dDensity / m_dViscosity
    double m_dDensity;      // kg/m3
    double m_dViscosity;    // Pa s
    double m_dTemperature;  // K
    double m_dPressure;     // Pa absolute
    // Line.
    double m_dLength;  // m
    double m_dKFactor; // total fitting loss coefficient
    // The given quantity.
    std::int16_t m_nInputMode; // Given
    double m_dGiven;           // m3/s, kg/s, m/s or Pa
    // Options of the calculator's Options menu, as the desktop starts.
    std::int16_t m_bTestState;  // "Test State": compare P with the estimated Psat (off)
    std::int16_t m_bDisableJst; // "Disable JST": no dense-fluid viscosity correction (on)
    // A gas line's compressible solution: isothermal when 0, adiabatic
    // (Fanno flow of an ideal gas) with this ratio of heat capacities when > 1.
    double m_dHeatCapacityRatio;
    // Missing bits of a case read from cells or options; its values stay 0,
    // as a document holds them.
    std::int16_t m_nMissing;
};
