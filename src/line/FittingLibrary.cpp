/*
 * Keeps the fittings in one vector, with an index from lower-case name to position, and moves them
 * to and from comma-separated text. Load empties the library and LoadUser adds to it, both through
 * ReadText, which merges its rows only once the whole text has passed. The shipped file therefore
 * has to be loaded before the user's. Changes to the vector end in Reindex, because Find trusts
 * the index. Failures come back as a message, success as an empty string.
 */
#include "line/FittingLibrary.h"

#include "batch/CaseTable.h"
#include "batch/QuantityText.h"
#include "framework/SafeFile.h"
#include "line/FittingUse.h"
#include "line/LineText.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// ReadText demands this header and Text writes it, so changing it makes existing files unreadable.
constexpr const char* kHeader = "name,method,c1,c2,c3,source,note";
constexpr std::size_t kColumns = 7;
constexpr std::size_t kMaxNameLength = 64;

std::string Trim(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos)
        return {};
    return std::string(s.substr(b, s.find_last_not_of(" \t\r") - b + 1));
}

// A name a fittings cell can hold: no blanks, ';', ',', '=' or quotes, and
// not beginning like a number (a digit, a sign or a point), which the cell
// would read as a count.
std::string NameProblem(const std::string& name) {
    if (name.empty())
        return "a fitting needs a name";
    if (name.size() > kMaxNameLength)
        return "a fitting's name is longer than 64 characters";
    if (CFittingUse::BeginsCount(name[0]))
        return "a fitting's name must not begin with a digit, a sign or a point";
    // A fittings cell takes '=' as the mark of an inline fitting and ';' as the end of an item, so
    // a name holding either could not be read back. The unsigned cast matters where char is
    // signed: bytes from 0x80 up, as in UTF-8 text, would turn negative and be refused as control
    // characters.
    for (const char c : name)
        if (c == ' ' || c == '\t' || c == ';' || c == ',' || c == '=' || c == '"' ||
            static_cast<unsigned char>(c) < 0x20)
            return "a fitting's name must not hold blanks, ';', ',', '=' or quotes";
    return {};
}

bool ReadAll(const std::string& path, std::string& text, std::string& message) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        message = "fittings file \"" + path + "\" cannot be read";
        return false;
    }
    // One byte past the limit is enough to refuse: an endless source (a
    // device, a pipe) is not read to the end.
    text.assign(CFittingLibrary::kMaxFileBytes + 1, '\0');
    // A file shorter than the buffer sets the stream's fail bit, so gcount tells how much arrived.
    // The buffer holds 4194305 bytes: a file of exactly 4194304 passes, one byte more is refused.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > CFittingLibrary::kMaxFileBytes) {
        message = "fittings file \"" + path + "\" is larger than 4 MiB";
        return false;
    }
    return true;
}

} // namespace

CFittingLibrary::CFittingLibrary() = default;

std::string CFittingLibrary::Load(const std::string& path) {
    // Cleared before the read, so a failed load leaves the library empty. The user's fittings go
    // too and have to be loaded again.
    m_aFittings.clear();
    Reindex();
    std::string text, message;
    if (!ReadAll(path, text, message))
        return message;
    return ReadText(text, false, path);
}

std::string CFittingLibrary::LoadUser(const std::string& path) {
    std::error_code ec;
    // With the error code, exists returns false instead of throwing, so a path that cannot be
    // examined counts as no file.
    if (path.empty() || !std::filesystem::exists(path, ec))
        return {};
    std::string text, message;
    if (!ReadAll(path, text, message))
        return message;
    return ReadText(text, true, path);
}

std::string CFittingLibrary::ReadText(std::string_view text, bool user, const std::string& source) {
    // Rows wait here until the last one has passed; an error on any row returns with the library
    // unchanged.
    std::vector<CFitting> read;
    std::vector<std::string> cells;
    std::size_t pos = 0;
    long lineNo = 0;
    bool header = false;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view record = text.substr(pos, end - pos);
        pos = end + 1;
        // Blank and comment lines are counted too, so the number in a message matches the one a
        // text editor shows.
        ++lineNo;
        const std::string where = source + " line " + std::to_string(lineNo) + ": ";
        const std::string trimmed = Trim(record);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        if (record.find('\0') != std::string_view::npos)
            return where + "not text";
        const std::string message = CCaseTable::SplitRecord(trimmed, cells, kColumns + 1);
        if (!message.empty())
            return where + message;
        // The first line that is neither blank nor a comment must be the header. Its cells are
        // trimmed and lower-cased before joining, so "Name, Method, ..." is accepted.
        if (!header) {
            std::string joined;
            for (std::size_t i = 0; i < cells.size(); ++i)
                joined += (i ? "," : "") + CLineText::Lower(Trim(cells[i]));
            if (joined != kHeader)
                return where + "the header must be \"" + kHeader + "\"";
            header = true;
            continue;
        }
        if (cells.size() != kColumns)
            return where + "expected 7 cells (" + kHeader + ")";
        CFitting f;
        f.m_strName = Trim(cells[0]);
        std::string problem = NameProblem(f.m_strName);
        if (!problem.empty())
            return where + problem;
        const int method = CFitting::FindMethod(Trim(cells[1]));
        if (method < 0)
            return where + "unknown method \"" + Trim(cells[1]) +
                   "\"; accepted: crane, 3k, k, contraction, expansion, cv, kv";
        f.m_nMethod = method;
        const int count = CFitting::ConstantCount(method);
        // Cells 2 to 4 hold c1 to c3. A one-constant method such as crane reads c1 and insists
        // that c2 and c3 are blank, so a value in the wrong column is reported rather than
        // ignored.
        for (int i = 0; i < 3; ++i) {
            const std::string c = Trim(cells[static_cast<std::size_t>(2 + i)]);
            if (i >= count) {
                if (!c.empty())
                    return where + "method " + CFitting::MethodName(method) + " takes " +
                           std::to_string(count) + " constant(s); c" + std::to_string(i + 1) +
                           " must be blank";
                continue;
            }
            if (!CQuantityText::ParseNumber(c, f.m_dC[i]))
                return where + "c" + std::to_string(i + 1) + ": not a number \"" + c + "\"";
        }
        problem = f.Check();
        if (!problem.empty())
            return where + f.m_strName + ": " + problem;
        f.m_strSource = Trim(cells[5]);
        if (f.m_strSource.empty() && !user)
            return where + f.m_strName + ": every shipped fitting names its source";
        f.m_strNote = Trim(cells[6]);
        f.m_bUser = user;
        for (const CFitting& other : read)
            if (CLineText::Lower(other.m_strName) == CLineText::Lower(f.m_strName))
                return where + "the name \"" + f.m_strName + "\" is used twice";
        // Names already in the library, as opposed to those earlier in this text. Only a user's
        // row over a user's fitting gets through, and it replaces that fitting below.
        if (const CFitting* other = Find(f.m_strName)) {
            if (!user || !other->m_bUser)
                return where + "the name \"" + f.m_strName + "\" is already in the library";
        }
        read.push_back(std::move(f));
    }
    if (!header)
        return source + ": no header";
    for (CFitting& f : read) {
        // An index hit here can only be a user's fitting, as the checks above refused the rest.
        // The names in read differ from one another, so the index need not follow the appends
        // until Reindex.
        const auto it = m_Index.find(CLineText::Lower(f.m_strName));
        if (it != m_Index.end())
            m_aFittings[static_cast<std::size_t>(it->second)] = std::move(f);
        else
            m_aFittings.push_back(std::move(f));
    }
    Reindex();
    return {};
}

std::string CFittingLibrary::ShippedPathBeside(const std::string& iniPath) {
    // A settings path without a folder has an empty parent, which leaves the bare file name,
    // relative to the working directory.
    const std::filesystem::path base = std::filesystem::path(iniPath).parent_path();
    return (base / kShippedFile).string();
}

std::string CFittingLibrary::UserPathBeside(const std::string& iniPath) {
    const std::filesystem::path base = std::filesystem::path(iniPath).parent_path();
    return (base / kUserFile).string();
}

std::string CFittingLibrary::AddUser(const CFitting& fitting) {
    std::string problem = NameProblem(fitting.m_strName);
    if (problem.empty())
        problem = fitting.Check();
    if (!problem.empty())
        return fitting.m_strName + ": " + problem;
    const CFitting* other = Find(fitting.m_strName);
    if (other && !other->m_bUser)
        return "the name \"" + fitting.m_strName + "\" is a shipped fitting";
    // Copied before the vector changes, since the argument may refer to an element of this
    // library.
    CFitting f = fitting;
    f.m_bUser = true;
    // Find returned a pointer into the vector, so its distance from data() is the position to
    // overwrite: the fourth element gives 3. Replacing in place keeps the order of the list.
    if (other)
        m_aFittings[static_cast<std::size_t>(other - m_aFittings.data())] = std::move(f);
    else
        m_aFittings.push_back(std::move(f));
    Reindex();
    return {};
}

std::string CFittingLibrary::Text(bool userOnly) const {
    std::string out = std::string(kHeader) + "\n";
    for (const CFitting& f : m_aFittings) {
        if (userOnly && !f.m_bUser)
            continue;
        // A row beginning with '#' is a comment: such a name is quoted (a
        // name holds no quotes of its own).
        std::string name = CCaseTable::QuoteCell(f.m_strName);
        if (name[0] == '#')
            name = "\"" + name + "\"";
        out += name + "," + CFitting::MethodName(f.m_nMethod);
        for (int i = 0; i < 3; ++i) {
            out += ",";
            // Constants the method does not take are left blank, because ReadText refuses a value
            // there.
            if (i < CFitting::ConstantCount(f.m_nMethod))
                out += CQuantityText::FormatNumber(f.m_dC[i]);
        }
        out += "," + CCaseTable::QuoteCell(f.m_strSource) + "," +
               CCaseTable::QuoteCell(f.m_strNote) + "\n";
    }
    return out;
}

std::string CFittingLibrary::SaveUser(const std::string& path) const {
    // Only the last part of the path is compared, so the shipped name is refused in any folder.
    if (std::filesystem::path(path).filename() == kShippedFile)
        return "the shipped fittings file is never written; save the user's fittings as " +
               std::string(kUserFile);
    const std::string reason = CSafeFile::WriteFile(
        path, "# The user's own fittings, beside the settings; the shipped library is "
              "fittings.csv.\n" +
                  Text(true));
    return reason.empty() ? reason : CSafeFile::Message(path, reason);
}

// The pointer leads into the vector: Load, LoadUser, ReadText or AddUser may leave it dangling.
// Copy the fitting to keep it longer.
const CFitting* CFittingLibrary::Find(std::string_view name) const {
    const auto it = m_Index.find(CLineText::Lower(name));
    return it == m_Index.end() ? nullptr : &m_aFittings[static_cast<std::size_t>(it->second)];
}

std::string CFittingLibrary::UnknownMessage(std::string_view name) const {
    std::string hint;
    // Near names are those sharing the first four characters, without regard to case: "elbo90"
    // suggests "elbow-90-lr", but "elbw-90" does not. At most six are listed, in library order,
    // and an empty name gets no hint.
    const std::string prefix = CLineText::Lower(name.substr(0, 4));
    int shown = 0;
    for (const CFitting& f : m_aFittings)
        if (shown < 6 && !prefix.empty() && CLineText::Lower(f.m_strName).rfind(prefix, 0) == 0)
            hint += (shown++ ? ", \"" : "; did you mean \"") + f.m_strName + "\"";
    if (!hint.empty())
        hint += "?";
    return "unknown fitting \"" + std::string(name.substr(0, 60)) + "\"" + hint +
           " (dravik-cli fittings lists them)";
}

void CFittingLibrary::Reindex() {
    m_Index.clear();
    // Positions shift when the vector is refilled, so the index is rebuilt whole. emplace keeps
    // the first entry if two names were ever equal.
    for (std::size_t i = 0; i < m_aFittings.size(); ++i)
        m_Index.emplace(CLineText::Lower(m_aFittings[i].m_strName), static_cast<int>(i));
}
