/*
 * Checks the dimensions of a duct, annulus, part-filled pipe or trough and turns them into an
 * equivalent diameter and a flow area. Open fills the members from static values shared by all
 * instances, Validate checks them and writes the description, and ComputeGeometry passes them to
 * the geometry functions. Accept works in metres and updates the remembered values; Inform works
 * in the unit shown and leaves them alone.
 */
#include "conduits/ConduitShape.h"

#include "conduits/ConduitGeometry.h"
#include "framework/NumberText.h"
#include "units/Units.h"

#include <algorithm>

namespace {
// Validate returns one of these for a refused shape. Callers take an empty text as success, so
// none of them may be empty.
const char* const kInvalidSize = "Invalid width or height.";
const char* const kInvalidAnnulus = "Invalid annulus.";
const char* const kTroughAngle = "Trough angle limited from 1 to 90 deg.";
const char* const kVTrough = "A zero-width ('V-')trough with 90 deg sides?\n";
const char* const kNoShape = "Unable to read shape selection.\nSomething is VERY wrong!";

constexpr float kDefaultTroughAngle = 60.0f;

// Keeps a unit index within the table: -1 becomes 0 and 7 becomes 3.
int ClampUnit(int index) {
    return std::clamp(index, 0, CConduitShape::kUnitCount - 1);
}
std::string Num(float v) {
    return FormatFieldNumber(v);
}
} // namespace

std::int16_t CConduitShape::s_nLastUnit = 0;
std::int16_t CConduitShape::s_nLastShape = 0;
float CConduitShape::s_fLastFirst = 0.0f;
float CConduitShape::s_fLastSecond = 0.0f;
float CConduitShape::s_fLastTroughAngle = kDefaultTroughAngle;

CConduitShape::CConduitShape()
    : m_fFilledHeight(0), m_fDuctWidth(0), m_fDuctHeight(0), m_fOuterDia(0), m_fInnerDia(0),
      m_fRoundDia(0), m_fTroughWidth(0), m_fTroughHeight(0), m_fTroughAngle(0), m_nUnit(0),
      m_nShape(0), m_fEquivDiameter(0), m_fFlowArea(0), m_fInitialDiameter(0.0254f) {}

const char* CConduitShape::UnitName(int index) {
    return CUnits::Name(CUnits::Length, ClampUnit(index));
}
float CConduitShape::UnitFactor(int index) {
    return CUnits::Factor(CUnits::Length, ClampUnit(index));
}

void CConduitShape::ResetRemembered() {
    s_nLastUnit = 0;
    s_nLastShape = 0;
    s_fLastFirst = 0.0f;
    s_fLastSecond = 0.0f;
    s_fLastTroughAngle = kDefaultTroughAngle;
}

CConduitShape::SRemembered CConduitShape::Remembered() {
    SRemembered r;
    r.nUnit = s_nLastUnit;
    r.nShape = s_nLastShape;
    r.fFirst = s_fLastFirst;
    r.fSecond = s_fLastSecond;
    r.fTroughAngle = s_fLastTroughAngle;
    return r;
}

// Only the fields of the chosen shape are written; those of the other shapes keep their values. A
// shape outside the enum gives null pointers, so no dimension is touched, though m_nShape still
// takes that number.
void CConduitShape::SetDimensions(const SRemembered& r) {
    m_nUnit = static_cast<std::int16_t>(ClampUnit(r.nUnit));
    m_nShape = r.nShape;
    if (float* first = FirstDimension(r.nShape))
        *first = r.fFirst;
    if (float* second = SecondDimension(r.nShape))
        *second = r.fSecond;
    if (r.nShape == Trough)
        m_fTroughAngle = r.fTroughAngle;
}

float* CConduitShape::FirstDimension(int shape) {
    switch (shape) {
    case Duct:
        return &m_fDuctWidth;
    case Annulus:
        return &m_fOuterDia;
    case Round:
        return &m_fRoundDia;
    case Trough:
        return &m_fTroughWidth;
    default:
        return nullptr;
    }
}

float* CConduitShape::SecondDimension(int shape) {
    switch (shape) {
    case Duct:
        return &m_fDuctHeight;
    case Annulus:
        return &m_fInnerDia;
    case Round:
        return &m_fFilledHeight;
    case Trough:
        return &m_fTroughHeight;
    default:
        return nullptr;
    }
}

void CConduitShape::Open() {
    SRemembered r = Remembered();
    m_nUnit = static_cast<std::int16_t>(ClampUnit(r.nUnit));
    // Converted in place, so the caller has to set metres again before another Open: 0.0508 m with
    // inches remembered becomes 2, and a second call would divide that 2 again.
    m_fInitialDiameter = m_fInitialDiameter / UnitFactor(m_nUnit);

    if (!(r.fFirst > 0.0f)) {
        // Nothing accepted yet in this run: offer a duct about the size of
        // the current pipe. This is only an offer; the remembered values
        // change with an Accept alone.
        r.fFirst = m_fInitialDiameter;
        // With the constructor's 0.0254 and the unit still metres, the offer is a duct of 0.0254
        // by 0.02286.
        r.fSecond = m_fInitialDiameter * 0.9f;
        r.nShape = Duct;
    }
    if (r.nShape < Duct || r.nShape > Trough)
        r.nShape = Duct;
    SetDimensions(r);
}

// The comparisons are written as a negated "is valid", so a NaN, which fails every comparison, is
// refused too. The description is written only after its shape has passed, and a refusal leaves
// the earlier one in place.
std::string CConduitShape::Validate() {
    switch (m_nShape) {
    case Duct:
        if (!(m_fDuctWidth > 0 && m_fDuctHeight > 0))
            return kInvalidSize;
        m_strDescription = "Duct W,H = " + Num(m_fDuctWidth) + ", " + Num(m_fDuctHeight);
        return {};
    case Annulus:
        if (!(m_fOuterDia > 0 && m_fInnerDia > 0 && m_fOuterDia > m_fInnerDia))
            return kInvalidAnnulus;
        // The inner diameter comes first in this text, although the outer one is the shape's first
        // dimension.
        m_strDescription = "Annulus ID,OD = " + Num(m_fInnerDia) + ", " + Num(m_fOuterDia);
        return {};
    case Round:
        // A filled height equal to the diameter is allowed: that is a full pipe.
        if (!(m_fRoundDia > 0 && m_fFilledHeight > 0 && m_fFilledHeight <= m_fRoundDia))
            return kInvalidSize;
        m_strDescription = "Pipe  D,H = " + Num(m_fRoundDia) + ", " + Num(m_fFilledHeight);
        return {};
    case Trough:
        if (!(m_fTroughAngle >= 1 && m_fTroughAngle <= 90))
            return kTroughAngle;
        // Tested before the general size check, which would also refuse a zero width but with a
        // less specific message.
        if (m_fTroughWidth == 0 && m_fTroughAngle == 90)
            return kVTrough;
        if (!(m_fTroughWidth > 0 && m_fTroughHeight > 0))
            return kInvalidSize;
        m_strDescription = "Trough W,H,A = " + Num(m_fTroughWidth) + ", " + Num(m_fTroughHeight) +
                           ", " + Num(m_fTroughAngle);
        return {};
    default:
        return kNoShape;
    }
}

// The results follow the unit of the members. A duct of 100 by 50 in mm gives 66.67 mm and 5000
// mm2; scaled to metres first, it gives 0.06667 m and 0.005 m2. Without a valid shape both results
// become 0.
void CConduitShape::ComputeGeometry() {
    SConduitGeometry g;
    switch (m_nShape) {
    case Duct:
        g = DuctGeometry(m_fDuctWidth, m_fDuctHeight);
        break;
    case Annulus:
        g = AnnulusGeometry(m_fOuterDia, m_fInnerDia);
        break;
    case Round:
        g = RoundGeometry(m_fRoundDia, m_fFilledHeight);
        break;
    case Trough:
        g = TroughGeometry(m_fTroughWidth, m_fTroughHeight, m_fTroughAngle);
        break;
    default:
        break;
    }
    m_fEquivDiameter = static_cast<float>(g.dEquivDiameter);
    m_fFlowArea = static_cast<float>(g.dArea);
}

// Scales all eight lengths, whichever shape is chosen; the trough angle is left out because it is
// in degrees.
void CConduitShape::ScaleLengths(float factor, bool multiply) {
    float* lengths[] = {&m_fFilledHeight, &m_fDuctWidth, &m_fDuctHeight,  &m_fOuterDia,
                        &m_fInnerDia,     &m_fRoundDia,  &m_fTroughWidth, &m_fTroughHeight};
    for (float* v : lengths)
        *v = multiply ? *v * factor : *v / factor;
}

std::string CConduitShape::Accept() {
    std::string message = Validate();
    if (!message.empty())
        return message;
    const float factor = UnitFactor(m_nUnit);
    // Validate has to run before this scaling, as the description quotes the numbers in the unit
    // shown. The lengths are scaled back straight after the computation, so the fields and the
    // remembered values stay in that unit, while the results stay in metres.
    ScaleLengths(factor, true);
    ComputeGeometry();
    ScaleLengths(factor, false);

    s_nLastUnit = static_cast<std::int16_t>(ClampUnit(m_nUnit));
    // Validate has already refused a shape outside the enum, so both pointers are set here. The
    // first dimension is above 0 for each valid shape, which is how Open knows that something has
    // been accepted.
    const float* first = FirstDimension(m_nShape);
    const float* second = SecondDimension(m_nShape);
    s_nLastShape = first ? m_nShape : static_cast<std::int16_t>(Duct);
    s_fLastFirst = first ? *first : 0.0f;
    s_fLastSecond = second ? *second : 0.0f;
    // Accepting another shape keeps the angle of the last accepted trough.
    if (m_nShape == Trough)
        s_fLastTroughAngle = m_fTroughAngle;
    return {};
}

std::string CConduitShape::Inform() {
    std::string message = Validate();
    if (message.empty())
        ComputeGeometry();
    return message;
}
