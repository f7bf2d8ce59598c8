/*
 * Reads, writes and evaluates the fixed pressure drops of a segment. ParseList turns a cell into
 * losses in SI units, At gives the drop of one at a flow, and ListText writes the list back with
 * its units. A reference flow of zero marks a constant drop throughout.
 */
#include "line/FixedLoss.h"

#include "batch/QuantityText.h"
#include "line/LineText.h"

double CFixedLoss::At(double q) const {
    if (!Scaled())
        return m_dPressureDrop;
    // Scaled has ruled out a zero divisor. With 35000 Pa at 0.012 m3/s, a flow of 0.006 gives r =
    // 0.5 and a drop of 8750 Pa.
    const double r = q / m_dReferenceFlow;
    return m_dPressureDrop * r * r;
}

std::string CFixedLoss::ParseList(std::string_view text, std::vector<CFixedLoss>& losses) {
    losses.clear();
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find(';', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view item = CLineText::Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (item.empty())
            continue;
        CFixedLoss loss;
        // Kept for the messages, since item loses its name part below.
        const std::string_view whole = item;
        const std::size_t colon = item.find(':');
        if (colon != std::string_view::npos) {
            loss.m_strName = std::string(CLineText::Trim(item.substr(0, colon)));
            item = CLineText::Trim(item.substr(colon + 1));
        }
        const std::size_t at = item.find('@');
        const std::string_view drop = CLineText::Trim(item.substr(0, at));
        std::string message =
            CQuantityText::Parse(drop, CQuantityText::Pressure, loss.m_dPressureDrop);
        if (!message.empty())
            return "fixed loss " + CLineText::Shown(whole) + ": " + message;
        // Written as a negated comparison so that NaN is refused as well.
        if (!(loss.m_dPressureDrop >= 0))
            return "fixed loss " + CLineText::Shown(whole) + ": a negative pressure drop";
        if (at != std::string_view::npos) {
            message = CQuantityText::Parse(CLineText::Trim(item.substr(at + 1)),
                                           CQuantityText::VolumeFlow, loss.m_dReferenceFlow);
            if (!message.empty())
                return "fixed loss " + CLineText::Shown(whole) + ": " + message;
            // A zero after '@' would make Scaled false and silently turn the loss into a constant
            // one.
            if (!(loss.m_dReferenceFlow > 0))
                return "fixed loss " + CLineText::Shown(whole) +
                       ": the flow after '@' must be above zero";
        }
        losses.push_back(std::move(loss));
    }
    return {};
}

std::string CFixedLoss::ListText(const std::vector<CFixedLoss>& losses) {
    std::string out;
    for (const CFixedLoss& l : losses) {
        if (!out.empty())
            out += "; ";
        if (!l.m_strName.empty())
            out += l.m_strName + ": ";
        // Units are spelled out, so the text does not lean on the defaults of ParseList.
        out += CQuantityText::FormatNumber(l.m_dPressureDrop) + " Pa";
        if (l.Scaled())
            out += " @ " + CQuantityText::FormatNumber(l.m_dReferenceFlow) + " m3/s";
    }
    return out;
}
