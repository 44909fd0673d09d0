// ContentHash.cpp: the resource tree's hash.
#include "hosts/desktop/online/ContentHash.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {
// Hashes a directory tree into 64 bits with FNV-1a, which xors in each byte and then multiplies.
// The files' relative names, contents and sizes are fed in sorted order, so equal trees give equal
// hashes wherever they lie. The result is stored only on success.
struct Fnv64 {
    uint64_t h = 14695981039346656037ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
};
}  // namespace

bool ContentHash::ofTree(const std::string& root, uint64_t& hash, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        error = "no resource directory " + root;
        return false;
    }
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // Relative names with forward slashes keep the root's location and the platform's
        // separator out of the hash.
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    if (ec) {
        error = "cannot walk " + root + ": " + ec.message();
        return false;
    }
    // Directory iteration has no fixed order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    Fnv64 f;
    std::vector<char> buffer(1 << 16);
    for (const std::string& name : files) {
        std::ifstream in(fs::path(root) / name, std::ios::binary);
        if (!in) {
            error = "cannot read " + name + " in " + root;
            return false;
        }
        // The terminating zero is hashed too, marking where the name ends and the contents begin.
        f.bytes(name.c_str(), name.size() + 1);
        uint64_t size = 0;
        // The last, partial block makes read fail, so gcount decides whether bytes remain to be
        // hashed.
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            f.bytes(buffer.data(), static_cast<size_t>(in.gcount()));
            size += static_cast<uint64_t>(in.gcount());
        }
        unsigned char le[8];
        // Lowest byte first whatever the machine's byte order: size 258 gives 2, 1, then six
        // zeros.
        for (int i = 0; i < 8; ++i) le[i] = static_cast<unsigned char>(size >> (8 * i));
        f.bytes(le, sizeof le);
    }
    hash = f.h;
    return true;
}

// Pads to 16 digits, so 255 ends in ff after fourteen zeros.
std::string ContentHash::hex(uint64_t hash) {
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}
