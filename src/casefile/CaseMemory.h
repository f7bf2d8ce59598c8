#pragma once
#include "conduits/ConduitShape.h"

#include <cstdint>
#include <string>

class CPipeDoc;

// The choices of the last run that VALUES cannot hold, kept in section CASE
// of the settings file: written at exit beside VALUES, read at start-up
// after it.
//
//     [CASE]
//     MODE=304                 input mode 301..304
//     FLUID=Water{l}           fluids-list text of the record (name + state tag)
//     PIPE=2 in Sch 40         catalogue pipe name (section PIPES)
//     SHAPE=0,1,100,50,60      Other Conduits shape: shape 0..3, unit 0..3
//                              (m, mm, ft, in), first and second dimension
//                              in that unit, trough angle in degrees
//     MATERIAL=CS              catalogue material (CS, CI, DT, GI, CM, User1, User2)
//
// An empty or missing key means "not chosen": the user-defined fluid, no
// catalogue pipe, a round pipe, the user's own roughness, the mode VALUES
// left. A file without the section starts exactly as without this class,
// and a run that ends with nothing chosen adds no section to such a file.
// Names with blanks at either end are written in double quotes, which the
// reader removes. Numbers are written locale-free, shortest round trip.
class CCaseMemory {
  public:
    static constexpr const char* kSection = "CASE";
    static constexpr const char* kMode = "MODE";
    static constexpr const char* kFluid = "FLUID";
    static constexpr const char* kPipe = "PIPE";
    static constexpr const char* kShape = "SHAPE";
    static constexpr const char* kMaterial = "MATERIAL";

    // What doc holds now (catalogue pipe and material only while still in
    // use, the shape only while it is the document's conduit).
    static CCaseMemory FromDocument(const CPipeDoc& doc);
    // What the settings file holds (unreadable items count as not chosen).
    static CCaseMemory Read();
    // Writes every key; when nothing is chosen and the file has none of
    // the keys, writes nothing. False when the file could not be written.
    bool Write() const;
    // Nothing chosen beyond the defaults.
    bool IsEmpty() const;

    // The part that needs neither catalogue nor database, for the document
    // before the calculator first shows it: the input mode and the shape.
    // Returns "" or the shape's message (a damaged SHAPE leaves the round
    // pipe of VALUES).
    std::string ApplyToDocument(CPipeDoc& doc) const;

    std::int16_t m_nMode = 0; // 0: not kept
    std::string m_strFluid;
    std::string m_strPipe;
    bool m_bShape = false;
    CConduitShape::SRemembered m_shape;
    std::string m_strMaterial;

  private:
    static std::string ShapeText(const CConduitShape::SRemembered& r);
    static bool ParseShape(const std::string& text, CConduitShape::SRemembered& r);
};
