// Entry number range of each record kind that has entry numbers.
#pragma once

#include <array>

#include "platform/base/WinTypes.h"

struct AdrIdRange {
  WORD kind;  // ADRKIND_*
  WORD first;
  WORD last;
};

// One row per kind with entry numbers; the subject and body kind 0x010 has none.
extern const std::array<AdrIdRange, 8> g_AdrIdRange;

// The row of `kind`, or nullptr for a kind without a row.
const AdrIdRange* FindAdrIdRange(WORD kind);
