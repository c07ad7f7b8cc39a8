// Wiping of texts that held a password, so that a freed record leaves no secret behind.
#pragma once

#include <string>

// Overwrites every code unit of `text` with zero in a way the compiler keeps, then empties it.
void WipeSecret(std::u16string& text);
