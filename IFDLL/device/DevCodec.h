// The machine's address-book messages: the 14-byte message header, the 6-byte sections,
// the wire entry of each record kind, one request builder and one reply parser per
// command, and the entry encoders and decoders between packed records and wire entries.
// Numbers on the wire are big-endian; texts are UTF-8, NUL-padded to their field.
// Nothing here talks to a transport; every operation returns an ABIF_* status.
#pragma once

#include <cstddef>
#include <span>

#include "IFDLL/core/AbifData.h"
#include "platform/base/WinTypes.h"

// Message classes of the header.
inline constexpr WORD DEVCLASS_SINGLE = 1;
inline constexpr WORD DEVCLASS_DELETEWRITE = 2;
inline constexpr WORD DEVCLASS_SPEC = 4;

// Section operations.
inline constexpr BYTE DEVOP_SPEC = 0;
inline constexpr BYTE DEVOP_DATA = 1;
inline constexpr BYTE DEVOP_DELETE = 2;

// Section kinds.
inline constexpr BYTE DEVKIND_CONTACT = 0;
inline constexpr BYTE DEVKIND_EMAILGROUP = 1;
inline constexpr BYTE DEVKIND_SERVERADDRESS = 2;
inline constexpr BYTE DEVKIND_FAXGROUP = 3;
inline constexpr BYTE DEVKIND_EMAILSUBJECT = 4;
inline constexpr BYTE DEVKIND_EMAILBODY = 5;
inline constexpr BYTE DEVKIND_LOCK = 6;

// Lock kinds of the header and of the lock-state answer.
inline constexpr WORD LOCK_NONE = 0;
inline constexpr WORD LOCK_PANEL = 1;
inline constexpr WORD LOCK_SCANFAX = 2;

inline constexpr std::size_t kDevMsgHeaderSize = 14;
inline constexpr std::size_t kDevMsgShortHeaderSize = 10;
inline constexpr std::size_t kDevSectionSize = 6;
inline constexpr std::size_t kDevContactEntrySize = 212;
inline constexpr std::size_t kDevGroupEntryBase = 96;
inline constexpr std::size_t kDevServerEntrySize = 402;
inline constexpr std::size_t kDevSubjectEntrySize = 52;
inline constexpr std::size_t kDevBodyEntrySize = 202;
inline constexpr std::size_t kDevSpecEntrySize = 10;

// Group type word of a group entry.
inline constexpr WORD DEVGROUP_EMAIL = 1;
inline constexpr WORD DEVGROUP_FAX = 2;

// The machine's table capacities; subject and body are always 1.
struct _DEVSPEC {
  WORD wContact = 0;
  WORD wEMailGroup = 0;
  WORD wServerAddress = 0;
  WORD wFaxGroup = 0;
  WORD wEMailSubject = 0;
  WORD wEMailBody = 0;
};

// Cursors over a caller's buffer; encoders and decoders never step past `end`.
struct DevWriteCursor {
  BYTE* p;
  BYTE* end;
};
struct DevReadCursor {
  const BYTE* p;
  const BYTE* end;
};

// ---- Buffer sizes of each command --------------------------------------------------------

inline constexpr DWORD kCheckPasswordRequestLength = 20;
inline constexpr DWORD kCheckPasswordReplyCapacity = 24;
inline constexpr DWORD kReadSpecRequestLength = 44;
inline constexpr DWORD kReadSpecReplyCapacity = 64;
inline constexpr DWORD kReadNumberedRequestLength = 26;  // contacts, e-mail and fax groups
inline constexpr DWORD kReadSingleRequestLength = 20;    // servers, subject, body
inline constexpr DWORD kReadEMailSubjectReplyCapacity = 72;
inline constexpr DWORD kReadEMailBodyReplyCapacity = 222;

// Bounds the capacities a machine reported by the record limits of each kind (120
// contacts, 10 e-mail groups, 32 server destinations, 6 fax groups), so that a hostile or
// broken machine cannot make the library size its buffers from 16-bit products.
void BoundCapacities(_DEVSPEC& spec);

// Reply sizes, computed in 64 bits so that they never wrap, and never above 1 MiB; the
// capacities of a bounded _DEVSPEC give a few kilobytes.
DWORD ReadContactReplyCapacity(const _DEVSPEC& spec);
DWORD ReadEMailReplyCapacity(const _DEVSPEC& spec);
DWORD ReadFaxReplyCapacity(const _DEVSPEC& spec);
DWORD ReadServerAddressReplyCapacity(const _DEVSPEC& spec);

DWORD WriteServerAddressRequestLength(const CAbifData& data);
DWORD WriteEMailSubjectRequestLength(const CAbifData& data);
DWORD WriteEMailBodyRequestLength(const CAbifData& data);
DWORD DeleteServerAddressRequestLength(const CAbifData& data, const _DEVSPEC& spec);
DWORD DeleteWriteContactRequestLength(const CAbifData& data, const _DEVSPEC& spec);
DWORD DeleteWriteEmailRequestLength(const CAbifData& data, const _DEVSPEC& spec);
DWORD DeleteFaxRequestLength(const CAbifData& data, const _DEVSPEC& spec);

// ---- Request builders ----------------------------------------------------------------------
// Each writes into `out`, which must hold the command's request length (ABIF_ERR_PARAM
// otherwise), and writes nothing past it. Data with more records of a kind than the
// machine's capacity, or a group with more members than the data has contacts or than
// its record holds, is refused with ABIF_ERR_LIMIT before anything is written.

DWORD MakeCheckPasswordLockRequest(std::span<BYTE> out);
DWORD MakeCheckPasswordRequest(WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeReadSpecRequest(WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeReadContactRequest(const _DEVSPEC& spec, WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeReadEMailRequest(const _DEVSPEC& spec, WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeReadFaxRequest(const _DEVSPEC& spec, WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeReadServerAddressRequest(const _DEVSPEC& spec, WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeReadEMailSubjectRequest(const _DEVSPEC& spec, WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeReadEMailBodyRequest(const _DEVSPEC& spec, WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeWriteServerAddressRequest(const CAbifData& data, WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeWriteEMailSubjectRequest(const CAbifData& data, WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeWriteEMailBodyRequest(const CAbifData& data, WORD passcode, WORD lockKind, std::span<BYTE> out);
DWORD MakeDeleteServerAddressRequest(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind,
                                     std::span<BYTE> out);
DWORD MakeDeleteWriteContactRequest(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind,
                                    std::span<BYTE> out);
DWORD MakeDeleteWriteEmailRequest(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind,
                                  std::span<BYTE> out);
DWORD MakeDeleteFaxRequest(const CAbifData& data, const _DEVSPEC& spec, WORD passcode, WORD lockKind,
                           std::span<BYTE> out);

// ---- Reply parsers -------------------------------------------------------------------------
// Every length is checked against the reply buffer: a reply too short for its header,
// section, count or entries gives ABIF_ERR_REPLY. Records decoded before a failure stay.

// `lockKindAsked` is LOCK_PANEL or LOCK_SCANFAX; *lockKindInUse is that kind when the
// machine has a password for it, else LOCK_NONE.
DWORD ParseCheckPasswordLockReply(WORD lockKindAsked, std::span<const BYTE> reply, WORD* lockKindInUse);
DWORD ParseCheckPasswordReply(std::span<const BYTE> reply);
DWORD ParseReadSpecReply(std::span<const BYTE> reply, _DEVSPEC* spec);
DWORD ParseReadContactReply(CAbifData& data, std::span<const BYTE> reply);
DWORD ParseReadEMailReply(CAbifData& data, std::span<const BYTE> reply);
DWORD ParseReadFaxReply(CAbifData& data, std::span<const BYTE> reply);
DWORD ParseReadServerAddressReply(CAbifData& data, std::span<const BYTE> reply);
DWORD ParseReadEMailSubjectReply(CAbifData& data, std::span<const BYTE> reply);
DWORD ParseReadEMailBodyReply(CAbifData& data, std::span<const BYTE> reply);

// ---- Entries -------------------------------------------------------------------------------
// Encoders write every record of the kind in list order and advance the cursor;
// ABIF_ERR_LIMIT when an entry would not fit before `end`.
DWORD EncodeContactEntries(DevWriteCursor& cursor, const CAbifData& data);
DWORD EncodeServerAddressEntries(DevWriteCursor& cursor, const CAbifData& data);
DWORD EncodeEMailSubjectEntries(DevWriteCursor& cursor, const CAbifData& data);
DWORD EncodeEMailBodyEntries(DevWriteCursor& cursor, const CAbifData& data);

// Decoders read one entry, append its record (ABIF_ERR_LIMIT when the list is full) and
// advance the cursor by the entry's size; ABIF_ERR_REPLY when the entry does not fit
// before `end` or a group's member count exceeds its record.
DWORD DecodeContactEntry(DevReadCursor& cursor, CAbifData& data);
DWORD DecodeEMailGroupEntry(DevReadCursor& cursor, CAbifData& data);
DWORD DecodeFaxGroupEntry(DevReadCursor& cursor, CAbifData& data);
DWORD DecodeServerAddressEntry(DevReadCursor& cursor, CAbifData& data);
DWORD DecodeEMailSubjectEntry(DevReadCursor& cursor, CAbifData& data);
DWORD DecodeEMailBodyEntry(DevReadCursor& cursor, CAbifData& data);
