/*
 * Fills a document with material roughnesses and a list of pipes read from a profile file. Each
 * number goes through ParseNumber, which gives 0 for text it cannot use, so a bad entry does not
 * stop the load. Slot 0 of both lists is not read from the file: it holds the document's own
 * roughness and the user pipe.
 */
#include "conduits/PipeCatalogue.h"

#include "calc/PipeDoc.h"
#include "framework/Profile.h"
#include "settings/Settings.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

struct MaterialKey {
    const char* key;
    const char* def; // kept as text: it goes through the same conversion as the file's values
};

// The order fixes the slots: entry i fills roughness i + 1 in the document.
constexpr MaterialKey kMaterialKeys[5] = {
    {"CS", "4.571e-5"}, // carbon steel
    {"CI", "2.541e-4"}, // cast iron
    {"DT", "1.523e-6"}, // drawn tubing
    {"GI", "1.523e-4"}, // galvanized iron
    {"CM", "3.047e-3"}, // cement
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Reads the number at the start of the text and ignores what follows, so "0.05 m" gives 0.05.
float CPipeCatalogue::ParseNumber(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && IsBlank(*p))
        ++p;
    // The sign is taken by hand because from_chars does not accept a leading plus.
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-'))
        negative = *p++ == '-';
    // Only a decimal number counts: no "inf", "nan" or hexadecimal forms.
    if (p == end || !(IsDigit(*p) || (*p == '.' && p + 1 < end && IsDigit(p[1]))))
        return 0.0f;
    double value = 0.0;
    const auto result = std::from_chars(p, end, value, std::chars_format::general);
    // A value too large for a float, such as 1e39, counts as unreadable and gives 0.
    if (result.ec != std::errc() || !(std::fabs(value) <= std::numeric_limits<float>::max()))
        return 0.0f;
    const auto f = static_cast<float>(negative ? -value : value);
    return std::isfinite(f) ? f : 0.0f;
}

void CPipeCatalogue::SplitEntry(const std::string& text, std::string& name, float& diameter) {
    // Splitting at the last comma lets a name contain commas: "Steel, 2 in,0.0525" gives "Steel, 2
    // in" and 0.0525.
    const std::size_t comma = text.rfind(',');
    if (comma == std::string::npos) {
        name = text;
        diameter = 0.0f;
        return;
    }
    name = text.substr(0, comma);
    diameter = ParseNumber(text.substr(comma + 1));
}

void CPipeCatalogue::Load(CPipeDoc& doc) {
    Load(doc, CSettings::Path());
}

void CPipeCatalogue::Load(CPipeDoc& doc, const std::string& file) {
    doc.m_fMaterialRoughness[0] = static_cast<float>(doc.m_dRoughness);
    // Slot 0 and the five named materials; each user material found below raises the count by one.
    doc.m_nMaterialCount = 6;
    for (int i = 0; i < 5; ++i)
        doc.m_fMaterialRoughness[i + 1] = ParseNumber(
            CProfile::GetString(file, kMaterials, kMaterialKeys[i].key, kMaterialKeys[i].def));
    // The second user material exists only beside the first.
    const std::string user1 = CProfile::GetString(file, kMaterials, "User1", "");
    if (!user1.empty()) {
        doc.m_fMaterialRoughness[6] = ParseNumber(user1);
        doc.m_nMaterialCount = 7;
        const std::string user2 = CProfile::GetString(file, kMaterials, "User2", "");
        if (!user2.empty()) {
            doc.m_fMaterialRoughness[7] = ParseNumber(user2);
            doc.m_nMaterialCount = 8;
        }
    }

    // The number of pipes is known only after the loop, so the diameters are gathered here and
    // copied into an array of the exact size. With Pipe1 to Pipe3 in the file the count is 4.
    float diameters[kMaxPipes];
    diameters[0] = kUserPipeDiameter;
    doc.m_astrPipeNames.resize(1);
    doc.m_astrPipeNames[0] = kUserPipeName;
    int count = 1;
    // The list ends at the first missing key; names may repeat, order is kept.
    for (; count < kMaxPipes; ++count) {
        const std::string text =
            CProfile::GetString(file, kPipes, "Pipe" + std::to_string(count), "");
        if (text.empty())
            break;
        std::string name;
        SplitEntry(text, name, diameters[count]);
        doc.m_astrPipeNames.push_back(name);
    }
    doc.m_nPipeCount = static_cast<std::int16_t>(count);
    doc.m_pPipeDiameters = std::make_unique<float[]>(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        doc.m_pPipeDiameters[static_cast<std::size_t>(i)] = diameters[i];
}
