// Record kinds, book parts and result codes of the in-memory address book.
#pragma once

#include "platform/base/WinTypes.h"

// Record kinds (ADRKIND); also ORed into copy masks.
inline constexpr WORD ADRKIND_AIOFAX = 0x001;    // machine fax entry: view of a contact with a fax number
inline constexpr WORD ADRKIND_AIOEMAIL = 0x002;  // machine e-mail entry: view of a contact with an address
inline constexpr WORD ADRKIND_AIOCONTACT = 0x003;
inline constexpr WORD ADRKIND_AIOSERVER = 0x004;
inline constexpr WORD ADRKIND_PCFAX = 0x008;
inline constexpr WORD ADRKIND_SUBCOMM = 0x010;  // e-mail subject and body
inline constexpr WORD ADRKIND_AIOFAXGROUP = 0x100;
inline constexpr WORD ADRKIND_AIOEMAILGROUP = 0x200;
inline constexpr WORD ADRKIND_PCFAXGROUP = 0x800;
inline constexpr WORD ADRKIND_ALL = 0xFFFF;

// Book parts (ADRBOOK) selected for loading, reloading, committing or clearing.
inline constexpr WORD ADRBOOK_PCFAX = 0x001;
inline constexpr WORD ADRBOOK_AIOFAX = 0x100;
inline constexpr WORD ADRBOOK_AIOEMAIL = 0x200;
inline constexpr WORD ADRBOOK_AIOSERVER = 0x400;
inline constexpr WORD ADRBOOK_AIO = 0x700;
inline constexpr WORD ADRBOOK_ALL = 0x701;

// Results of the book's lookups. ADR_ERR_PARAM is also the integer that record and
// book operations throw for a missing argument or a number outside a kind's range.
inline constexpr int ADR_OK = 0;
inline constexpr int ADR_ERR_PARAM = 2;
inline constexpr int ADR_ERR_NOTFOUND = 4;

// Entry number ranges and member caps of each record kind.
inline constexpr WORD ADR_MAX_AIOCONTACT = 120;
inline constexpr WORD ADR_MAX_AIOSERVER = 32;
inline constexpr WORD ADR_MAX_PCFAX = 500;
inline constexpr WORD ADR_MAX_AIOFAXGROUP = 6;
inline constexpr WORD ADR_MAX_AIOEMAILGROUP = 10;
inline constexpr WORD ADR_MAX_PCFAXGROUP = 500;
inline constexpr WORD ADR_CAP_AIOFAXGROUP_MEMBERS = 120;
inline constexpr WORD ADR_CAP_AIOEMAILGROUP_MEMBERS = 10;
inline constexpr WORD ADR_CAP_PCFAXGROUP_MEMBERS = 30;

// Throws ADR_ERR_PARAM as the plain integer that the model's callers catch.
[[noreturn]] inline void ThrowAdrParam() { throw static_cast<int>(ADR_ERR_PARAM); }
