/*
 * Reads the help container into a map from context number to title and HTML. Load takes in the
 * whole file and hands it to Parse, where a topic line selects the current topic and the lines
 * after it are added to that one. Both empty the map first, so pointers from Find last only until
 * the next load.
 */
#include "framework/widgets/HelpFile.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

bool CHelpFile::Load(const std::string& path) {
    m_topics.clear();
    if (path.empty())
        return false;
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str());
}

bool CHelpFile::Parse(const std::string& text) {
    m_topics.clear();
    const std::size_t magicLen = std::strlen(kMagic);
    // Only the start is compared, and the rest of the first line is passed over, so a carriage
    // return there does no harm.
    if (text.compare(0, magicLen, kMagic) != 0)
        return false;
    static constexpr char kTopicLine[] = "@@topic ";
    const std::size_t tagLen = sizeof kTopicLine - 1;
    Topic* current = nullptr;
    std::size_t pos = text.find('\n');
    while (pos != std::string::npos && pos < text.size()) {
        const std::size_t lineStart = pos + 1;
        if (lineStart >= text.size())
            break; // the newline that ends the file opens no line
        std::size_t lineEnd = text.find('\n', lineStart);
        const std::size_t stop = lineEnd == std::string::npos ? text.size() : lineEnd;
        std::string line = text.substr(lineStart, stop - lineStart);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, tagLen, kTopicLine) == 0) {
            unsigned long context = 0;
            const char* b = line.data() + tagLen;
            const char* e = line.data() + line.size();
            auto r = std::from_chars(b, e, context);
            // The number must follow the tag directly, as from_chars skips no spaces.
            if (r.ec != std::errc())
                return false;
            std::string title(r.ptr, e);
            while (!title.empty() && title.front() == ' ')
                title.erase(0, 1);
            // A context that occurs again replaces the earlier topic.
            current = &m_topics[context];
            current->title = title;
            current->html.clear();
        } else if (current) {
            current->html += line;
            current->html += '\n';
        }
        pos = lineEnd;
    }
    return true;
}

const CHelpFile::Topic* CHelpFile::Find(unsigned long context) const {
    auto it = m_topics.find(context);
    return it == m_topics.end() ? nullptr : &it->second;
}

std::string CHelpFile::HelpPathFor(const std::string& exePath) {
    if (exePath.empty())
        return {};
    const std::size_t slash = exePath.find_last_of('/');
    const std::size_t dot = exePath.find_last_of('.');
    // A dot in a folder name is no extension: "/opt/v1.2/prog" becomes "/opt/v1.2/prog.HLP", while
    // "/opt/prog.bin" becomes "/opt/prog.HLP".
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return (hasExt ? exePath.substr(0, dot) : exePath) + ".HLP";
}
