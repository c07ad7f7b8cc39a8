// The strict forms of the texts that reach the system's account and share tools: names,
// descriptions, passwords and folder paths. The privileged helper refuses everything
// else before it acts, so that no text can be read as an option of a tool, break a line
// of the share configuration, name a configuration section or be substituted by Samba.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/accounts/AccountBackend.h"

namespace qm::accounts {

// 1 to 32 characters of A-Z, a-z, 0-9, '_', '.' and '-', not starting with '-' or '.', and
// not made of digits only (the account tools would read such a name as a uid).
bool IsStrictUserName(std::string_view name);
// What is wrong with a share name by the rule of IsStrictShareName: a character, length or
// start it may not have, two blanks in a row, or a name Samba keeps for itself.
enum class ShareNameForm { Ok, Characters, Blanks, Reserved };
ShareNameForm CheckShareNameForm(std::string_view name);
// 1 to 32 printable ASCII characters without any of "[]%/\:;,\"#=+<>|*?", not starting
// with a blank or '-', not ending with a blank, without two blanks in a row (Samba folds
// them to one, so the share would answer to another name), not made of dots only, and not
// a name that Samba reserves: "global", "globals", "homes" and "printers" compared as
// Samba compares them, without regard to case or blanks, and "print$" and "ipc$".
bool IsStrictShareName(std::string_view name);
// A share name as Samba reads a section name and looks a service up: blanks at both ends
// dropped, every run of blanks folded to one, letters in lower case. Two names with the
// same key are one share to Samba.
std::string SambaShareKey(std::string_view name);
// The share of `shares` that Samba would take for a share named `name`, or nothing.
const LocalShare* ShareAnsweringTo(const std::vector<LocalShare>& shares, std::string_view name);
// At most 128 printable ASCII characters without ':', ',', '=', '%', '\' or '"', and not
// starting or ending with a blank: fits a user description and a share's remark line.
bool IsStrictComment(std::string_view text);
// 1 to 127 printable ASCII characters (a blank counts), one line for the password tools.
bool IsStrictPassword(std::string_view password);
// An absolute, normalised folder path of valid UTF-8 (no "." or ".." part, no empty part,
// no trailing '/', not "/" itself) without control characters, '%', '\' or '"', and no
// part that starts or ends with a blank; at most 1024 bytes.
bool IsStrictFolderPath(std::string_view path);

}  // namespace qm::accounts
