// Import sources, destination kinds and caller flags shared by the import wizard, its
// readers and the exported import functions.
#pragma once

// Import source (the file type).
inline constexpr int IMPFILE_CSV = 0;
inline constexpr int IMPFILE_WAB = 1;
inline constexpr int IMPFILE_MAPI = 2;
inline constexpr int IMPFILE_LDAP = 3;

// Destination kinds: a set of bits from the caller, one kind after the destination page.
inline constexpr int IMPKIND_FAX = 1;        // fax list: name and fax number only
inline constexpr int IMPKIND_PCFAX = 2;      // PC-Fax address book
inline constexpr int IMPKIND_FAXONLY = 4;    // set bit: offers the machine's contacts
inline constexpr int IMPKIND_EMAILONLY = 8;  // set bit: offers the machine's contacts
inline constexpr int IMPKIND_CONTACT = 12;   // machine contacts

// Kinds 1 and 2 import into the PC-Fax entry list, the others into the contacts.
constexpr bool IsMyFaxKind(int kind) { return kind == IMPKIND_FAX || kind == IMPKIND_PCFAX; }

// Caller flag: the CSV record selection opens with every record selected.
inline constexpr int IMPFLAG_SELECT_ALL = 0x200;

// The export kinds (EXPKIND_*) are in IFDLL/core/CSVExport.h beside the export.
