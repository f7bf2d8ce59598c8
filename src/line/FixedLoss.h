#pragma once
#include <string>
#include <string_view>
#include <vector>

// A fixed loss in a segment: a piece of equipment with a known pressure
// drop (a heat exchanger, a filter, a control valve at its design opening).
// With a reference flow the drop scales with the square of the flow:
// dP(Q) = m_dPressureDrop (Q / m_dReferenceFlow)^2; without one it is
// constant whatever the flow.
class CFixedLoss {
  public:
    CFixedLoss() = default;
    CFixedLoss(double pressureDrop, double referenceFlow, std::string name = {})
        : m_strName(std::move(name)), m_dPressureDrop(pressureDrop),
          m_dReferenceFlow(referenceFlow) {}

    // The drop (Pa) at volume flow q (m3/s).
    double At(double q) const;
    bool Scaled() const { return m_dReferenceFlow > 0; }

    // Reads a fixed-loss cell: items separated by ';', each
    // "[name:] drop[@flow]" with units ("35kPa", "35 kPa @ 12 L/s",
    // "HX-1: 0.35 bar@12L/s"); a drop without a unit is Pa, a flow without
    // a unit m3/s. "" or the message naming the item.
    static std::string ParseList(std::string_view text, std::vector<CFixedLoss>& losses);
    // The cell text of a list in SI units (Pa, m3/s), as ParseList reads it back.
    static std::string ListText(const std::vector<CFixedLoss>& losses);

    std::string m_strName;
    double m_dPressureDrop = 0;  // Pa, at m_dReferenceFlow when that is > 0
    double m_dReferenceFlow = 0; // m3/s; 0: a constant drop
};
