/*
 * Loads the pipe catalogue, material roughnesses and fluids database, finds entries in them by
 * name, and writes a flow case into a calculation document or reads one back out. Load fills the
 * name lists first and then the indexes and duplicate counts the lookups use. Apply turns the
 * names into entries, by its own lookup or from Lookups made beforehand, and sets conduit, wall,
 * fluid, state and given quantity in that order. CaseFromDocument goes the other way. Entry 0 of
 * the pipe and fluid lists stands for the user's own values, so a lookup succeeds with 1 or more.
 * One option, g_bJstOff, lives outside the document.
 */
#include "batch/CaseSolver.h"

#include "batch/CaseChecks.h"
#include "batch/QuantityText.h"
#include "calc/PipeDoc.h"
#include "conduits/ConduitShape.h"
#include "conduits/PipeCatalogue.h"
#include "fluids/PropGlobals.h"
#include "framework/Profile.h"
#include "framework/Win1252.h"
#include "resources/StringTable.h"
#include "settings/Settings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// The calculator's own texts for what it shows beside the results.
constexpr const char* kUserFluidName = "User Defined";
constexpr const char* kDefaultDatabase = "DVFLUDB0.DAT";

// s without its leading and trailing blanks.
std::string_view TrimmedView(std::string_view s) {
    // Spaces and tabs count as blanks, line ends do not. For "  ab " the first kept position is 2
    // and the last is 3, so the length is 3 - 2 + 1 = 2. The result points into the caller's text
    // and must not outlive it.
    const std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string Trim(const std::string& s) {
    return std::string(TrimmedView(s));
}

// Folds the letters A to Z and nothing else, whatever the locale. Bytes of accented UTF-8
// characters must match exactly.
bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// Index of name in names (from first on): exact first, then without regard to case.
int FindName(const std::vector<std::string>& names, std::string_view name, int first) {
    // Two full passes let an exact match further down win over an earlier one that differs in
    // case: with "WATER" at 1 and "Water" at 2, "Water" gives 2.
    const int n = static_cast<int>(names.size());
    for (int i = first; i < n; ++i)
        if (names[static_cast<std::size_t>(i)] == name)
            return i;
    for (int i = first; i < n; ++i)
        if (SameNoCase(names[static_cast<std::size_t>(i)], name))
            return i;
    return -1;
}

bool Readable(const std::string& path) {
    // The error code keeps a bad path from throwing. A directory is refused, and the file is then
    // opened because its existence does not prove that it may be read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

// Names beginning like name (without regard to case), for a hint.
std::string NearNames(const std::vector<std::string>& names, const std::string& name, int first) {
    // The hint compares the first three bytes at most and stops after six names. "Watr" is cut to
    // "Wat", so a list with "Water" gives: ; did you mean "Water"? An empty name gives no hint, as
    // it would match everything.
    std::string prefix = Trim(name).substr(0, 3);
    std::string hint;
    int shown = 0;
    for (std::size_t i = static_cast<std::size_t>(first); i < names.size() && shown < 6; ++i) {
        if (prefix.empty() || names[i].size() < prefix.size() ||
            !SameNoCase(names[i].substr(0, prefix.size()), prefix))
            continue;
        // shown is still 0 for the first name, which picks the opening words; later names get a
        // comma.
        hint += shown++ ? ", \"" : "; did you mean \"";
        hint += names[i] + "\"";
    }
    return hint.empty() ? hint : hint + "?";
}

// Names are mostly plain ASCII, which is the same in both encodings.
std::string Utf8Of(const std::string& bytes) {
    // One byte of 0x80 or above sends the whole text through the conversion; otherwise it is
    // returned as it is.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return Win1252ToUtf8(bytes);
    return bytes;
}

// Keeps messages short when a long text lands in a name field: beyond 60 bytes the rest becomes
// three dots.
std::string Quoted(const std::string& s) {
    return "\"" + (s.size() > 60 ? s.substr(0, 60) + "..." : s) + "\"";
}

// The first index (from 1) of each name.
template <class Index> void IndexNames(const std::vector<std::string>& names, Index& index) {
    index.clear();
    // emplace leaves an existing key alone, so a repeated name keeps its lowest index, as the
    // exact pass of FindName would give. Entry 0 is left out and cannot be found by name.
    for (std::size_t i = 1; i < names.size(); ++i)
        index.emplace(names[i], static_cast<int>(i));
}

// FindName(names, name, 1) with index made of names by IndexNames.
template <class Index>
int FindIndexed(const std::vector<std::string>& names, const Index& index, std::string_view name) {
    // An exact name costs one index lookup. A name in another case, or an unknown one, falls
    // through to the scan of the whole list.
    const auto it = index.find(name);
    if (it != index.end())
        return it->second;
    const int n = static_cast<int>(names.size());
    for (int i = 1; i < n; ++i)
        if (SameNoCase(names[static_cast<std::size_t>(i)], name))
            return i;
    return -1;
}

// Which fluid of names is meant: "#n", "name {tag}" or "name".
int FindFluidIn(const std::vector<std::string>& names, const CFluPropArray& db,
                const std::string& text) {
    // names and db must run in parallel, since an index found in one is used in the other.
    const std::string name = Trim(text);
    const int count = static_cast<int>(names.size());
    // "#12" builds 1, then 12. A lone "#" is treated as a name, "#0" is refused, and so is a
    // number past the end of the list.
    if (name.size() > 1 && name[0] == '#') {
        int n = 0;
        for (std::size_t i = 1; i < name.size(); ++i) {
            // The size is tested before the next digit is added, so n stays near one million at
            // most and cannot overflow an int.
            if (name[i] < '0' || name[i] > '9' || n > 100000)
                return -1;
            n = n * 10 + (name[i] - '0');
        }
        return n >= 1 && n < count ? n : -1;
    }
    // The last " {" is taken, so a name may hold braces of its own earlier on. The tag keeps its
    // braces because StateTagOf's text is compared whole.
    const std::size_t brace = name.rfind(" {");
    if (brace != std::string::npos && name.back() == '}') {
        const std::string base = Trim(name.substr(0, brace));
        const std::string tag = name.substr(brace + 1);
        // Walks forward through the records that share the base name until the state tag fits.
        // When none fits, the text is tried below as a complete name, which finds a record whose
        // own name ends in a brace.
        for (int i = FindName(names, base, 1); i >= 1 && i < count;) {
            if (tag == CFluProp::StateTagOf(db.GetFluid(i).m_nState))
                return i;
            // Next record of the same name.
            int next = -1;
            for (int j = i + 1; j < count && next < 0; ++j)
                if (SameNoCase(names[static_cast<std::size_t>(j)], base))
                    next = j;
            i = next;
        }
    }
    return FindName(names, name, 1);
}

} // namespace

// Makes a solver that can be asked before Load: each list has its entry 0 and the roughnesses are
// zero. A material count of 6 covers index 0 and the five materials CS to CM; User1 and User2 need
// a higher count from the settings.
CCaseSolver::CCaseSolver() : m_fMaterialRoughness{}, m_nMaterialCount(6), m_bAvgFanning(1) {
    m_astrPipeNames.push_back(CPipeCatalogue::kUserPipeName);
    m_astrPipeNamesUtf8.push_back(CPipeCatalogue::kUserPipeName);
    m_afPipeDiameters.push_back(CPipeCatalogue::kUserPipeDiameter);
    m_Fluids.Resize(1);
    m_astrFluidNamesUtf8.push_back(kUserFluidName);
}

CCaseSolver::~CCaseSolver() = default;

// Returns an empty text on success, otherwise the first problem met. It does not stop at a
// problem: an unreadable settings file still leaves a catalogue loaded without it, and the
// database is still tried.
std::string CCaseSolver::Load(const std::string& iniPath, const std::string& dbPath) {
    std::string message;
    m_strSettingsPath = iniPath;
    if (!iniPath.empty() && !Readable(iniPath))
        message = "settings file \"" + iniPath + "\" cannot be read";

    // The catalogue goes through the document's own reader.
    CPipeDoc doc;
    doc.m_bRememberValues = 0;
    CPipeCatalogue::Load(doc, message.empty() ? iniPath : std::string());
    m_astrPipeNames = doc.m_astrPipeNames;
    m_astrPipeNamesUtf8.clear();
    for (const std::string& n : m_astrPipeNames)
        m_astrPipeNamesUtf8.push_back(Win1252ToUtf8(n));
    // doc is local, so its names, diameters and roughnesses are copied out here. Diameters and
    // names share their indexes.
    m_afPipeDiameters.assign(doc.m_pPipeDiameters.get(),
                             doc.m_pPipeDiameters.get() + doc.m_nPipeCount);
    std::copy(std::begin(doc.m_fMaterialRoughness), std::end(doc.m_fMaterialRoughness),
              m_fMaterialRoughness);
    m_nMaterialCount = doc.m_nMaterialCount;
    // Any nonzero setting is stored as 1, and 1 is also the default handed to the reader.
    m_bAvgFanning = CProfile::GetInt(message.empty() ? iniPath : std::string(), CSettings::kOptions,
                                     CSettings::kFfavg, 1)
                        ? 1
                        : 0;

    // The database: named, else the settings' FLUIDB, else the default, the
    // last two beside the settings file.
    std::string db = dbPath;
    // A database named by the caller is used exactly as given. Otherwise a relative name is joined
    // to the settings file's folder: "cfg/a.ini" with "f.dat" gives "cfg/f.dat". An unreadable
    // settings file is not asked for a name, but its folder still applies to the default.
    if (db.empty()) {
        if (message.empty() && !iniPath.empty())
            db = CProfile::GetString(iniPath, CSettings::kOptions, CSettings::kFluidb, "");
        if (db.empty())
            db = kDefaultDatabase;
        const std::filesystem::path base = std::filesystem::path(iniPath).parent_path();
        if (!iniPath.empty() && std::filesystem::path(db).is_relative() && !base.empty())
            db = (base / db).string();
    }
    m_strDatabasePath = db;
    // Drops the records of an earlier Load, so that a second call cannot mix two databases.
    m_Fluids.Resize(1);
    m_Fluids.m_nStored = 0;
    std::string name = db;
    // The readability test comes first, so LoadSave is not tried on a missing file. Less than one
    // record counts as failure.
    const bool loaded = Readable(db) && m_Fluids.LoadSave(name, false) >= 1;
    if (!loaded) {
        // Whatever a failed read left behind is cut back to entry 0, and a settings problem found
        // earlier keeps its place as the message.
        m_Fluids.Resize(1);
        if (message.empty())
            message = "fluids database \"" + db + "\" cannot be read (missing, damaged or of " +
                      "another version)";
    }
    m_astrFluidNamesUtf8.clear();
    for (int i = 0; i < m_Fluids.GetSize(); ++i)
        m_astrFluidNamesUtf8.push_back(i == 0 ? std::string(kUserFluidName)
                                              : Win1252ToUtf8(m_Fluids.GetFluid(i).m_strName));
    // Holds the list to the database's fluid count, with at least one name so that entry 0 exists
    // even when no database was loaded.
    m_astrFluidNamesUtf8.resize(static_cast<std::size_t>(std::max<int>(1, m_Fluids.m_nFluids)));
    // The indexes and the counts are made from the finished name lists. Any change to those lists
    // must be followed by these three calls, or lookups return stale indexes.
    IndexNames(m_astrPipeNamesUtf8, m_PipeIndex);
    IndexNames(m_astrFluidNamesUtf8, m_FluidIndex);
    CountFluidNames();
    return message;
}

// The working directory wins over the places around the program's folder, which are tried in the
// order of the array. An empty result means that none could be read.
std::string CCaseSolver::FindSettingsFile(const std::string& exeDir) {
    if (Readable(CSettings::kFileName))
        return CSettings::kFileName;
    if (exeDir.empty())
        return {};
    const std::filesystem::path dir(exeDir);
    const std::filesystem::path candidates[] = {
        dir / ".." / "share" / "dravik", dir / ".." / "data", dir / ".." / ".." / "data", dir};
    for (const auto& c : candidates) {
        // lexically_normal shortens the path as text, without asking the file system:
        // "/opt/bin/../data" becomes "/opt/data".
        const std::string p = (c / CSettings::kFileName).lexically_normal().string();
        if (Readable(p))
            return p;
    }
    return {};
}

const std::string& CCaseSolver::PipeName(int i) const {
    // The method returns a reference, so an index out of range needs an empty string that outlives
    // the call.
    static const std::string none;
    return i >= 0 && i < PipeCount() ? m_astrPipeNamesUtf8[static_cast<std::size_t>(i)] : none;
}

double CCaseSolver::PipeDiameter(int i) const {
    return i >= 0 && i < PipeCount() ? m_afPipeDiameters[static_cast<std::size_t>(i)] : 0.0;
}

double CCaseSolver::MaterialRoughness(int material) const {
    // Index 0, the user's own roughness, gives 0.0 just as an index out of range does.
    return material >= 1 && material < m_nMaterialCount ? m_fMaterialRoughness[material] : 0.0;
}

// Counts how many records share each name and prepares the names to show for them. It needs the
// final name list and the loaded records together.
void CCaseSolver::CountFluidNames() {
    const std::size_t n = m_astrFluidNamesUtf8.size();
    std::unordered_map<std::string, std::int16_t> count;
    // Folds the same letters as SameNoCase, so names that the lookups treat as equal are counted
    // together.
    auto lower = [](std::string s) {
        for (char& ch : s)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        return s;
    };
    for (std::size_t i = 1; i < n; ++i)
        ++count[lower(m_astrFluidNamesUtf8[i])];
    // Entry 0 keeps a count of 1 and its plain name, because both loops start at 1.
    m_anFluidNameCount.assign(n, 1);
    m_astrFluidNamesTagged = m_astrFluidNamesUtf8;
    for (std::size_t i = 1; i < n; ++i) {
        m_anFluidNameCount[i] = count[lower(m_astrFluidNamesUtf8[i])];
        // "Water" and "WATER" both get a count of 2 and a state tag after a space, the form
        // FindFluidIn can read back. A name that occurs once stays plain.
        if (m_anFluidNameCount[i] > 1)
            m_astrFluidNamesTagged[i] +=
                std::string(" ") +
                CFluProp::StateTagOf(m_Fluids.GetFluid(static_cast<int>(i)).m_nState);
    }
}

// Before Load the tagged list is empty, and the plain name is given instead.
std::string CCaseSolver::TaggedFluidName(int i) const {
    return i >= 0 && i < static_cast<int>(m_astrFluidNamesTagged.size())
               ? m_astrFluidNamesTagged[static_cast<std::size_t>(i)]
               : FluidName(i);
}

std::string CCaseSolver::FluidName(int i) const {
    return i >= 0 && i < static_cast<int>(m_astrFluidNamesUtf8.size())
               ? m_astrFluidNamesUtf8[static_cast<std::size_t>(i)]
               : std::string();
}

int CCaseSolver::FindPipe(const std::string& name) const {
    // The index is empty before Load or with an empty catalogue; the plain search then gives the
    // same answer by scanning.
    if (m_PipeIndex.empty())
        return FindName(m_astrPipeNamesUtf8, TrimmedView(name), 1);
    return FindIndexed(m_astrPipeNamesUtf8, m_PipeIndex, TrimmedView(name));
}

int CCaseSolver::FindFluid(const std::string& name) const {
    // A plain name (neither "#n" nor ending in a state tag) is the first
    // record of that name.
    const std::string_view n = TrimmedView(name);
    const bool plain = !(n.size() > 1 && n[0] == '#') &&
                       !(n.find(" {") != std::string_view::npos && n.back() == '}');
    // The index knows plain names alone, so numbers and tags go to the full parser, which trims
    // the text itself.
    const int i = !m_FluidIndex.empty() && plain
                      ? FindIndexed(m_astrFluidNamesUtf8, m_FluidIndex, n)
                      : FindFluidIn(m_astrFluidNamesUtf8, m_Fluids, name);
    // A plain name shared by several records is refused rather than settled by position, even if
    // its case fits one of them exactly. Callers take anything below 1 as not found, so
    // kAmbiguousFluid must stay below 1.
    if (plain && i >= 1 && static_cast<std::size_t>(i) < m_anFluidNameCount.size() &&
        m_anFluidNameCount[static_cast<std::size_t>(i)] > 1)
        return kAmbiguousFluid;
    return i;
}

int CCaseSolver::FindMaterial(const std::string& name) const {
    const std::string_view n = TrimmedView(name);
    // The name table starts at 0 and the material numbers at 1. With a count of 6, entry 4 gives
    // material 5, while entry 5 would be 6 and is refused.
    for (int i = 0; i < 7; ++i)
        if (SameNoCase(n, kMaterialNames[i]))
            return i + 1 < m_nMaterialCount ? i + 1 : -1;
    return -1;
}

std::string CCaseSolver::UnknownPipeMessage(const std::string& name) const {
    // A count of 1 is the user's entry alone, so there are no names to suggest.
    if (PipeCount() <= 1)
        return "unknown pipe " + Quoted(name) + ": the pipe catalogue is empty";
    return "unknown pipe " + Quoted(name) + NearNames(m_astrPipeNamesUtf8, name, 1) +
           " (the pipe catalogue lists them all)";
}

std::string CCaseSolver::UnknownFluidMessage(const std::string& name) const {
    if (m_astrFluidNamesUtf8.size() <= 1)
        return "unknown fluid " + Quoted(name) + ": no fluids database is loaded";
    // The lookup is repeated because callers pass on the name and not the reason it failed. The
    // list shows the tagged names, which can be typed back to pick one record.
    if (FindFluid(name) == kAmbiguousFluid) {
        std::string list;
        const std::string n = Trim(name);
        for (std::size_t i = 1; i < m_astrFluidNamesUtf8.size(); ++i)
            if (SameNoCase(m_astrFluidNamesUtf8[i], n))
                list += (list.empty() ? "\"" : ", \"") + m_astrFluidNamesTagged[i] + "\"";
        return "fluid " + Quoted(name) + " names more than one record: give one of " + list;
    }
    return "unknown fluid " + Quoted(name) + NearNames(m_astrFluidNamesTagged, name, 1) +
           " (the list of fluids names them all)";
}

// Looks up the names of a case once, so that Apply can be given the answers. They hold for this
// case and this solver's current lists; a name the case does not use leaves its field at the
// initial value.
CCaseSolver::SLookups CCaseSolver::Lookups(const CFlowCase& c) const {
    SLookups known;
    if (c.m_nConduit == CFlowCase::CataloguePipe)
        known.nPipe = FindPipe(c.m_strPipe);
    if (c.HasMaterial())
        known.nMaterial = FindMaterial(c.m_strMaterial);
    if (c.HasFluidRecord())
        known.nFluid = FindFluid(c.m_strFluid);
    return known;
}

// For a caller that does not need the solver's record index. Without held, a document that has its
// own database is searched instead of the solver's.
std::string CCaseSolver::ApplyCase(const CFlowCase& c, CPipeDoc& doc) const {
    int record = 0;
    return Apply(c, doc, record);
}

// Returns an empty text when the case is fully written, otherwise the reason. A failure can come
// after the conduit or wall has been changed, so the document must not be calculated then. record
// becomes the solver's index when its record was copied in, and stays 0 for the user's fluid or
// the document's own record.
std::string CCaseSolver::Apply(const CFlowCase& c, CPipeDoc& doc, int& record, int* held,
                               const SLookups* known) const {
    record = 0;
    // Conduit, as the pipes view and the Other Conduits dialog write it.
    switch (c.m_nConduit) {
    case CFlowCase::CataloguePipe: {
        // A document with a catalogue of its own (the desktop's) takes the
        // pipe from it, so its selection stays consistent.
        if (doc.m_nPipeCount > 1 && doc.m_pPipeDiameters &&
            doc.m_astrPipeNames.size() >= static_cast<std::size_t>(doc.m_nPipeCount)) {
            // The case names its pipe in UTF-8, so the document's names are converted before they
            // are compared.
            std::vector<std::string> names;
            for (int k = 0; k < doc.m_nPipeCount; ++k)
                names.push_back(Utf8Of(doc.m_astrPipeNames[static_cast<std::size_t>(k)]));
            const int i = FindName(names, Trim(c.m_strPipe), 1);
            if (i < 1)
                return "unknown pipe " + Quoted(c.m_strPipe) + " in the document's catalogue";
            doc.m_nPipe = static_cast<std::int16_t>(i);
            doc.m_dDiameter = doc.m_pPipeDiameters[static_cast<std::size_t>(i)];
            doc.m_strConduitName = doc.m_astrPipeNames[static_cast<std::size_t>(i)];
            // An area of 0 says that the conduit has no flow area of its own besides its diameter.
            // It must be written, or the area of an earlier duct would remain.
            doc.m_dFlowArea = 0.0;
            break;
        }
        const int i = known ? known->nPipe : FindPipe(c.m_strPipe);
        if (i < 1)
            return UnknownPipeMessage(c.m_strPipe);
        // This number belongs to the solver's catalogue, not the document's, so diameter and name
        // are taken from the solver's lists as well.
        doc.m_nPipe = static_cast<std::int16_t>(i);
        doc.m_dDiameter = m_afPipeDiameters[static_cast<std::size_t>(i)];
        doc.m_strConduitName = m_astrPipeNames[static_cast<std::size_t>(i)];
        doc.m_dFlowArea = 0.0;
        break;
    }
    case CFlowCase::RoundPipe:
        doc.m_nPipe = 0;
        doc.m_dDiameter = c.m_dDiameter;
        doc.m_strConduitName = CPipeCatalogue::kUserPipeName;
        doc.m_dFlowArea = 0.0;
        break;
    case CFlowCase::Duct:
    case CFlowCase::Annulus:
    case CFlowCase::PartFull:
    case CFlowCase::Trough: {
        // The dialog's own checks and geometry, in metres. Validate and
        // ComputeGeometry leave the dialog's remembered values alone.
        CConduitShape shape;
        shape.m_nUnit = 0;
        // The two dimensions mean different things by shape: width and height for a duct or
        // trough, outer and inner diameter for an annulus, diameter and filled height for a
        // part-full pipe.
        const float a = static_cast<float>(c.m_dDim[0]), b = static_cast<float>(c.m_dDim[1]);
        switch (c.m_nConduit) {
        case CFlowCase::Duct:
            shape.m_nShape = CConduitShape::Duct;
            shape.m_fDuctWidth = a;
            shape.m_fDuctHeight = b;
            break;
        case CFlowCase::Annulus:
            shape.m_nShape = CConduitShape::Annulus;
            shape.m_fOuterDia = a;
            shape.m_fInnerDia = b;
            break;
        case CFlowCase::PartFull:
            shape.m_nShape = CConduitShape::Round;
            shape.m_fRoundDia = a;
            shape.m_fFilledHeight = b;
            break;
        // Only a trough can arrive here, as the outer cases admit four shapes. It alone uses the
        // third dimension, its angle.
        default:
            shape.m_nShape = CConduitShape::Trough;
            shape.m_fTroughWidth = a;
            shape.m_fTroughHeight = b;
            shape.m_fTroughAngle = static_cast<float>(c.m_dDim[2]);
            break;
        }
        std::string message = shape.Validate();
        if (!message.empty()) {
            // Strips the line ends and spaces at the end of the check's text, so that it fits on
            // one line after "conduit: ".
            while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
                message.pop_back();
            return "conduit: " + message;
        }
        // Runs after the shape and its dimensions are set and checked. Diameter and area are then
        // both handed over, since the area of these shapes does not follow from the equivalent
        // diameter.
        shape.ComputeGeometry();
        doc.m_nPipe = 0;
        doc.m_dDiameter = shape.m_fEquivDiameter;
        doc.m_dFlowArea = shape.m_fFlowArea;
        doc.m_strConduitName = shape.m_strDescription + " m";
        break;
    }
    case CFlowCase::HydraulicArea: {
        doc.m_nPipe = 0;
        doc.m_dDiameter = c.m_dDiameter;
        doc.m_dFlowArea = c.m_dFlowArea;
        std::string name;
        if (!c.m_strConduitName.empty())
            Utf8ToWin1252(c.m_strConduitName, name);
        // The default name also serves when the conversion leaves nothing of the name given.
        doc.m_strConduitName = name.empty() ? "Conduit Dh,A" : name;
        break;
    }
    default:
        return "no conduit: give one of pipe, diameter, duct, annulus, part_full, trough, "
               "hydraulic_diameter";
    }

    // Wall.
    if (c.HasMaterial()) {
        const int m = known ? known->nMaterial : FindMaterial(c.m_strMaterial);
        // The accepted names follow the count: 6 lists the five fixed ones, 7 adds User1, and 8
        // adds User2 and drops the remark about the settings file.
        if (m < 1)
            return "unknown material " + Quoted(c.m_strMaterial) +
                   "; accepted: CS, CI, DT, GI, CM" + (m_nMaterialCount > 6 ? ", User1" : "") +
                   (m_nMaterialCount > 7 ? ", User2" : "") +
                   (m_nMaterialCount < 8 ? " (User1 and User2 only when the settings file has them)"
                                         : "");
        doc.m_nMaterial = static_cast<std::int16_t>(m);
        // The desktop's document holds its own table (read from its settings).
        doc.m_dRoughness =
            doc.m_nMaterialCount > m ? doc.m_fMaterialRoughness[m] : m_fMaterialRoughness[m];
    } else {
        // Material 0 marks a roughness given as a number.
        doc.m_nMaterial = 0;
        doc.m_dRoughness = c.m_dRoughness;
    }

    // Fluid: a record of the document's own database when it has it, else
    // a copy of the solver's record in a document that holds no database.
    if (c.HasFluidRecord() && held) {
        // A worker's document: slot 1 is the solver's record, as a fresh
        // document would get it by Resize(2) and the assignment, which
        // leaves the run-time fields at a new record's values.
        const int k = known ? known->nFluid : FindFluid(c.m_strFluid);
        if (k < 1)
            return UnknownFluidMessage(c.m_strFluid);
        CFluProp& rec = doc.m_Fluids.GetFluid(1);
        const CFluProp& src = m_Fluids.GetFluid(k);
        // Rows that use the same fluid one after another skip the copy. The document must already
        // have slot 1, and *held must start at a value that is no record's index, such as 0.
        if (*held != k) {
            rec = src;
            *held = k;
        }
        // The evaluation writes the saturation-pressure estimate and the
        // first density constant (the ideal-gas default) into the record.
        static const CFluProp blank;
        rec.m_fPsatEst = blank.m_fPsatEst;
        std::copy(std::begin(src.m_fDenConst), std::end(src.m_fDenConst), rec.m_fDenConst);
        // The count of 2 is entry 0 plus this one record. Inside the document the fluid is number
        // 1, while record keeps its number in the solver.
        doc.m_Fluids.m_nStored = 2;
        doc.m_nFluidCount = 2;
        record = k;
        rec.m_bTestState = c.m_bTestState;
        doc.m_nFluid = 1;
        doc.m_strFluidName.assign(rec.m_strName);
    } else if (c.HasFluidRecord()) {
        int i = -1;
        if (doc.m_Fluids.GetSize() > 1) {
            std::vector<std::string> docNames;
            docNames.reserve(static_cast<std::size_t>(doc.m_Fluids.GetSize()));
            for (int k = 0; k < doc.m_Fluids.GetSize(); ++k)
                docNames.push_back(Win1252ToUtf8(doc.m_Fluids.GetFluid(k).m_strName));
            i = FindFluidIn(docNames, doc.m_Fluids, c.m_strFluid);
        }
        // A document with records of its own gets an error instead of the solver's record, because
        // the Resize(2) below would cut its database down.
        if (i < 1) {
            if (doc.m_Fluids.GetSize() > 1)
                return "unknown fluid " + Quoted(c.m_strFluid) + " in the document's database";
            const int k = FindFluid(c.m_strFluid);
            if (k < 1)
                return UnknownFluidMessage(c.m_strFluid);
            doc.m_Fluids.Resize(2);
            doc.m_Fluids.GetFluid(1) = m_Fluids.GetFluid(k);
            doc.m_Fluids.m_nStored = 2;
            doc.m_nFluidCount = 2;
            record = k;
            i = 1;
        }
        CFluProp& rec = doc.m_Fluids.GetFluid(i);
        rec.m_bTestState = c.m_bTestState;
        doc.m_nFluid = static_cast<std::int16_t>(i);
        doc.m_strFluidName = rec.m_strName;
    } else {
        doc.m_nFluid = 0;
        doc.m_dDensity = c.m_dDensity;
        doc.m_dViscosity = c.m_dViscosity;
        doc.m_strFluidName = kUserFluidName;
    }
    // Written for each case, on or off, because the flag is global and would otherwise carry over
    // from the case before.
    g_bJstOff = c.m_bDisableJst ? 1 : 0;

    doc.m_dTemperature = c.m_dTemperature;
    doc.m_dPressure = c.m_dPressure;
    // The case's T and P are given values even where they equal what a range
    // reset of an earlier case left in the document: forget that delivery,
    // or the earlier case's given value would be judged in this one's place.
    doc.m_dDeliveredTemperature = std::numeric_limits<double>::quiet_NaN();
    doc.m_dDeliveredPressure = std::numeric_limits<double>::quiet_NaN();
    doc.m_dLength = c.m_dLength;
    doc.m_dKFactor = c.m_dKFactor;
    // One quantity is written and the other three keep their old values; the input mode says which
    // one is given.
    switch (c.m_nInputMode) {
    case CFlowCase::GivenVolumeFlow:
        doc.m_dVolumeFlow = c.m_dGiven;
        break;
    case CFlowCase::GivenMassFlow:
        doc.m_dMassFlow = c.m_dGiven;
        break;
    case CFlowCase::GivenVelocity:
        doc.m_dVelocity = c.m_dGiven;
        break;
    case CFlowCase::GivenPressureDrop:
        doc.m_dPressureDrop = c.m_dGiven;
        break;
    default:
        return "no given quantity: give one of volume_flow, mass_flow, velocity, pressure_drop";
    }
    // The number is copied unchanged, so the Given values of CFlowCase must match the Input values
    // of CPipeDoc.
    doc.m_nInputMode = c.m_nInputMode;
    // Committing a record evaluates it at T and P (the fluids view does so
    // on leaving), so the density the calculation validates is the record's.
    if (c.HasFluidRecord())
        doc.EvaluateFluid();
    doc.m_bStale = 1;
    return {};
}

// Makes a case from a document's present inputs. Shapes do not survive the trip: a duct written by
// Apply comes back as a hydraulic diameter with an area, under the same name.
CFlowCase CCaseSolver::CaseFromDocument(const CPipeDoc& doc) {
    CFlowCase c;
    const auto pipe = static_cast<std::size_t>(doc.m_nPipe);
    // A positive area decides first. A catalogue pipe is named only while the diameter still
    // equals the table's; the cast to float is needed because the table holds floats. An edited
    // diameter falls through to a round pipe.
    if (doc.m_dFlowArea > 0) {
        c.m_nConduit = CFlowCase::HydraulicArea;
        c.m_dDiameter = doc.m_dDiameter;
        c.m_dFlowArea = doc.m_dFlowArea;
        c.m_strConduitName = Win1252ToUtf8(doc.m_strConduitName);
    } else if (doc.m_nPipe > 0 && doc.m_nPipe < doc.m_nPipeCount && doc.m_pPipeDiameters &&
               pipe < doc.m_astrPipeNames.size() &&
               static_cast<float>(doc.m_dDiameter) == doc.m_pPipeDiameters[pipe]) {
        c.m_nConduit = CFlowCase::CataloguePipe;
        c.m_strPipe = Win1252ToUtf8(doc.m_astrPipeNames[pipe]);
    } else {
        c.m_nConduit = CFlowCase::RoundPipe;
        c.m_dDiameter = doc.m_dDiameter;
    }

    // The material is named only while the roughness is still its table value; a changed one is
    // passed on as a number.
    if (doc.m_nMaterial >= 1 && doc.m_nMaterial <= 7 && doc.m_nMaterial < doc.m_nMaterialCount &&
        static_cast<float>(doc.m_dRoughness) == doc.m_fMaterialRoughness[doc.m_nMaterial])
        c.m_strMaterial = kMaterialNames[doc.m_nMaterial - 1];
    else
        c.m_dRoughness = doc.m_dRoughness;

    if (doc.m_nFluid > 0 && doc.m_nFluid < doc.m_Fluids.GetSize() &&
        doc.m_nFluid < doc.m_nFluidCount) {
        const CFluProp& rec = doc.m_Fluids.GetFluid(doc.m_nFluid);
        // A name an earlier record also has gets its state tag, then its number.
        int sameName = 0, sameTag = 0;
        // Looks at earlier records alone, so the first record of a name keeps its plain name.
        for (int i = 1; i < doc.m_nFluid; ++i) {
            const CFluProp& other = doc.m_Fluids.GetFluid(i);
            if (SameNoCase(other.m_strName, rec.m_strName)) {
                ++sameName;
                sameTag += other.m_nState == rec.m_nState ? 1 : 0;
            }
        }
        c.m_strFluid = Win1252ToUtf8(rec.m_strName);
        // With an earlier record of the same name and state, a tag would lead to that one, so the
        // number replaces the name entirely.
        if (sameTag)
            c.m_strFluid = "#" + std::to_string(doc.m_nFluid);
        else if (sameName)
            c.m_strFluid += std::string(" ") + CFluProp::StateTagOf(rec.m_nState);
        c.m_bTestState = rec.m_bTestState ? 1 : 0;
    }
    // Copied for a database fluid too, though Apply uses them only for the user's fluid.
    c.m_dDensity = doc.m_dDensity;
    c.m_dViscosity = doc.m_dViscosity;
    // The state as the user gave it: the solve moves it into the record's range
    // again and says so, and judges the phase on it.
    c.m_dTemperature = doc.GivenTemperature();
    c.m_dPressure = doc.GivenPressure();
    c.m_dLength = doc.m_dLength;
    c.m_dKFactor = doc.m_dKFactor;
    // Read from the global flag and not from the document, so it reflects whatever was set last.
    c.m_bDisableJst = g_bJstOff ? 1 : 0;
    switch (doc.m_nInputMode) {
    case CPipeDoc::InputVolumeFlow:
        c.SetGiven(CFlowCase::GivenVolumeFlow, doc.m_dVolumeFlow);
        break;
    case CPipeDoc::InputMassFlow:
        c.SetGiven(CFlowCase::GivenMassFlow, doc.m_dMassFlow);
        break;
    case CPipeDoc::InputVelocity:
        c.SetGiven(CFlowCase::GivenVelocity, doc.m_dVelocity);
        break;
    case CPipeDoc::InputPressureDrop:
        c.SetGiven(CFlowCase::GivenPressureDrop, doc.m_dPressureDrop);
        break;
    default:
        break;
    }
    return c;
}
