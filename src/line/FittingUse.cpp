#include "line/FittingUse.h"

#include "batch/QuantityText.h"
#include "line/FittingLibrary.h"
#include "line/LineText.h"

namespace {

// An inline fitting "k=0.8", "cv=120", "kv=100": true when the item has that
// form (then message or fitting is set).
bool InlineFitting(std::string_view item, CFitting& fitting, std::string& message) {
    const std::size_t eq = item.find('=');
    if (eq == std::string_view::npos)
        return false;
    const std::string key = CLineText::Lower(CLineText::Trim(item.substr(0, eq)));
    const std::string_view value = CLineText::Trim(item.substr(eq + 1));
    const int method = key == "k"    ? CFitting::PlainK
                       : key == "cv" ? CFitting::Cv
                       : key == "kv" ? CFitting::Kv
                                     : -1;
    if (method < 0) {
        message = "unknown inline fitting " + CLineText::Shown(item) +
                  "; accepted: k=..., cv=..., kv=...";
        return true;
    }
    double c = 0;
    if (!CQuantityText::ParseNumber(value, c)) {
        message = key + ": not a number " + CLineText::Shown(value);
        return true;
    }
    // Named by the number read, not as typed ("cv=1E2" is "cv=100"): the
    // name is what the cell writes back, so a line read again from its own
    // file names the fitting, and its messages, the same way.
    fitting = CFitting(key + "=" + CQuantityText::FormatNumber(c),
                       static_cast<CFitting::Method>(method), c);
    fitting.m_strSource = "given in the line";
    const std::string problem = fitting.Check();
    if (!problem.empty())
        message = CLineText::Shown(item) + ": " + problem;
    return true;
}

} // namespace

std::string CFittingUse::ParseList(std::string_view text, const CFittingLibrary& library,
                                   std::vector<CFittingUse>& uses) {
    uses.clear();
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find(';', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view item = CLineText::Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (item.empty())
            continue;
        // "[count] name": a count is the first word when it begins like a number.
        int count = 1;
        std::string_view name = item;
        if (BeginsCount(item[0])) {
            const std::size_t blank = item.find_first_of(" \t");
            const std::string_view word = item.substr(0, blank);
            double n = 0;
            if (!CQuantityText::ParseNumber(word, n))
                return "fitting " + CLineText::Shown(item) + ": the count " +
                       CLineText::Shown(word) + " is not a number";
            if (n < 0)
                return "fitting " + CLineText::Shown(item) + ": negative count";
            // The bound first: a count past long long's range may not be cast.
            if (n > kMaxCount || n != static_cast<double>(static_cast<long long>(n)))
                return "fitting " + CLineText::Shown(item) +
                       ": the count must be a whole number up to " + std::to_string(kMaxCount);
            if (n < 1)
                return "fitting " + CLineText::Shown(item) +
                       ": a count of zero; leave the fitting out";
            count = static_cast<int>(n);
            if (blank == std::string_view::npos)
                return "fitting " + CLineText::Shown(item) + ": a count without a fitting name";
            name = CLineText::Trim(item.substr(blank));
        }
        CFitting fitting;
        std::string message;
        if (InlineFitting(name, fitting, message)) {
            if (!message.empty())
                return "fitting " + message;
        } else {
            const CFitting* f = library.Find(name);
            if (!f)
                return library.UnknownMessage(name);
            fitting = *f;
        }
        uses.emplace_back(count, std::move(fitting));
    }
    return {};
}

std::string CFittingUse::Text() const {
    return std::to_string(m_nCount) + " " + m_Fitting.m_strName;
}

std::string CFittingUse::ListText(const std::vector<CFittingUse>& uses) {
    std::string out;
    for (const CFittingUse& u : uses) {
        if (!out.empty())
            out += "; ";
        if (u.m_Fitting.m_strName.find('=') != std::string::npos) {
            // An inline fitting: its value written back exactly.
            const char* key = u.m_Fitting.m_nMethod == CFitting::Cv   ? "cv"
                              : u.m_Fitting.m_nMethod == CFitting::Kv ? "kv"
                                                                      : "k";
            out += std::to_string(u.m_nCount) + " " + key + "=" +
                   CQuantityText::FormatNumber(u.m_Fitting.m_dC[0]);
        } else {
            out += u.Text();
        }
    }
    return out;
}
