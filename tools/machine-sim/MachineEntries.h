// The wire entries of the machine's messages, as the machine writes and reads them:
// contacts (212 bytes), groups (96 + 2 bytes per member), scan destinations (402),
// e-mail subject (52) and body (202). Texts are UTF-8, NUL-padded to their field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/machine-sim/Bytes.h"
#include "tools/machine-sim/MachineBook.h"

namespace sim {

inline constexpr std::size_t kContactEntrySize = 212;
inline constexpr std::size_t kGroupEntryBase = 96;
inline constexpr std::size_t kServerEntrySize = 402;
inline constexpr std::size_t kSubjectEntrySize = 52;
inline constexpr std::size_t kBodyEntrySize = 202;

// Group type word of a group entry.
inline constexpr std::uint16_t kEmailGroupType = 1;
inline constexpr std::uint16_t kFaxGroupType = 2;

// Text of a field: the bytes up to its first NUL, never past the field.
std::string ReadText(const std::uint8_t* field, std::size_t width);
// Writes at most `limit` bytes of `text`, cut at a UTF-8 character boundary; the rest of
// the field stays zero.
void WriteText(std::uint8_t* field, std::size_t limit, const std::string& text);

void AppendContactEntry(Bytes& out, std::uint16_t no, const Contact& contact);
void AppendGroupEntry(Bytes& out, std::uint16_t type, std::uint16_t no, const Group& group);
void AppendServerEntry(Bytes& out, std::uint16_t no, const Server& server);
void AppendSubjectEntry(Bytes& out, const std::string& subject);
void AppendBodyEntry(Bytes& out, const std::string& body);

// Readers take the cursor and the bytes left; each returns false when the entry does not
// fit or breaks a rule of the machine (member count above `maxMembers`).
bool ReadContactEntry(const std::uint8_t* p, std::size_t left, std::uint16_t& no, Contact& contact);
bool ReadGroupEntry(const std::uint8_t* p, std::size_t left, std::size_t maxMembers, std::uint16_t& no, Group& group,
                    std::size_t& size);
bool ReadServerEntry(const std::uint8_t* p, std::size_t left, std::uint16_t& no, Server& server);

}  // namespace sim
