/*
 * Zeroes through a volatile pointer before clear() resets the size the loop needs.
 */
#include "AddressBook/model/SecretText.h"

void WipeSecret(std::u16string& text) {
  volatile char16_t* p = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) p[i] = u'\0';
  text.clear();
}
