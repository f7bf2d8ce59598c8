#pragma once
// The bytes a store of an object writes. The archive works on a FILE*, so
// the store goes to a scratch file that is then read back whole.
#include "framework/Archive.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

// T is anything with Serialize(CArchive&); nothing when no scratch file
// could be made.
template <class T> std::optional<std::string> StoredBytes(T& obj) {
    struct Close {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    // Closed also when the store throws.
    std::unique_ptr<std::FILE, Close> f(std::tmpfile());
    if (!f)
        return std::nullopt;
    {
        CArchive ar(f.get(), CArchive::store);
        obj.Serialize(ar);
    }
    std::string out;
    std::rewind(f.get());
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0)
        out.append(buf, n);
    return out;
}
