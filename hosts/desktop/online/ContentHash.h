// ContentHash.h: one number for the whole resource tree, so two games can tell whether they
// play with the same pictures, shapes, sounds and data: FNV-1a (64 bits) over every regular
// file's path (relative to the tree, in byte order of the paths), its size and its bytes.
#pragma once

#include <cstdint>
#include <string>

class ContentHash {
public:
    // False, with `error`, when the tree cannot be read (a missing directory, an unreadable
    // file); an empty tree hashes to the hash of nothing.
    static bool ofTree(const std::string& root, uint64_t& hash, std::string& error);
    // Sixteen hex digits.
    static std::string hex(uint64_t hash);
};
