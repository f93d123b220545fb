#pragma once
// The tables that the build generates from catalog.ru.txt (tools/catalog). Texts are Windows-1251;
// enciphered ones are cipher text of TextCipher, in pieces that are deciphered one by one.
#include "FixedNames.h"

#include <cstdint>
#include <span>

namespace vx::tables {

struct Piece {
    const char* text;
    std::uint16_t length;
};

// A message: `count` pieces from `first` in Pieces(). Sorted by code.
struct MessageEntry {
    std::int32_t code;
    std::uint16_t first;
    std::uint16_t count;
    bool plain;
};

// A short name, sorted by code; `key` is empty for the plain ones.
struct ShortNameEntry {
    std::int32_t code;
    const char* key;
    Piece text;
    bool plain;
};

struct FixedNameEntry {
    Fixed name;
    const char* key;
    Piece text;
};

std::span<const Piece> Pieces();
std::span<const MessageEntry> Messages();
std::span<const ShortNameEntry> ShortNames();
std::span<const FixedNameEntry> FixedNames();
const char* CatalogKey();
const char* OverrideSalt();

} // namespace vx::tables
