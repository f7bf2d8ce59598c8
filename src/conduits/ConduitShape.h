#pragma once
#include <cstdint>
#include <string>

// The state behind the "Other Conduits" dialog: the dimensions of the four
// shapes in the unit shown, the chosen unit and shape, the results and the
// values remembered from one opening to the next for the rest of the run.
// The dialog only moves these members to and from its controls.
class CConduitShape {
  public:
    enum Shape : std::int16_t { Duct = 0, Annulus = 1, Round = 2, Trough = 3 };
    static constexpr int kUnitCount = 4; // the first four length units of CUnits

    CConduitShape();

    // Unit name ("m", "mm", "ft", "in") and metres per unit; an index outside
    // the list is taken as the nearest end of it.
    static const char* UnitName(int index);
    static float UnitFactor(int index);

    // Opening: unit and shape from the remembered values, that shape's fields
    // filled (the first opening in a run offers a duct of the initial
    // diameter by 0.9 of it); m_fInitialDiameter is read in metres and left
    // in the shown unit.
    void Open();

    // Checks the chosen shape. Valid: writes m_strDescription (numbers as
    // shown) and returns an empty text. Otherwise returns the message.
    std::string Validate();

    // Equivalent diameter and area of the chosen shape from the members as
    // they stand (no unit conversion).
    void ComputeGeometry();

    // Accept: validate; on success convert the lengths to metres, compute,
    // convert back, remember the shape for the next opening and return "".
    // On failure nothing changes and the message is returned.
    std::string Accept();

    // Information: validate and compute in the shown unit; "" on success.
    std::string Inform();

    // Forgets what earlier Accepts remembered (the state of a fresh run).
    static void ResetRemembered();

    // What the Accepts of the run remember for the next opening: unit,
    // shape, its two dimensions in that unit and the trough angle. fFirst is
    // 0 until a shape has been accepted.
    struct SRemembered {
        std::int16_t nUnit = 0;
        std::int16_t nShape = 0;
        float fFirst = 0.0f;
        float fSecond = 0.0f;
        float fTroughAngle = 60.0f;
    };
    static SRemembered Remembered();
    // Chooses r's unit and shape and puts r's dimensions into that shape's
    // fields (the trough also gets the angle); nothing is remembered.
    void SetDimensions(const SRemembered& r);

    // Dimensions, in the shown unit (angle in degrees).
    float m_fFilledHeight;
    float m_fDuctWidth;
    float m_fDuctHeight;
    float m_fOuterDia;
    float m_fInnerDia;
    float m_fRoundDia;
    float m_fTroughWidth;
    float m_fTroughHeight;
    float m_fTroughAngle;
    std::int16_t m_nUnit;  // 0 m, 1 mm, 2 ft, 3 in
    std::int16_t m_nShape; // Shape, or anything else when no shape is chosen
    // Results: metres and square metres after Accept, shown unit after Inform.
    float m_fEquivDiameter;
    float m_fFlowArea;
    float m_fInitialDiameter; // set by the caller in metres before Open
    std::string m_strDescription;

  private:
    // The two lengths that identify each shape (the trough also has its angle).
    float* FirstDimension(int shape);
    float* SecondDimension(int shape);
    void ScaleLengths(float factor, bool multiply);

    static std::int16_t s_nLastUnit;
    static std::int16_t s_nLastShape;
    static float s_fLastFirst;
    static float s_fLastSecond;
    static float s_fLastTroughAngle;
};
