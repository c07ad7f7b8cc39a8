// What every language bundle of the main program shares: the program's images under the
// bundle's language. A bundle replaces the program's resources whole, so it carries the
// icons, toolbar pictures and cursors too; they are the English tables' pictures, which
// show no words.
#pragma once

#include "AddressBook/resources/eng/EnglishTables.h"
#include "platform/res/Resources.h"

inline qm::res::LanguageTables QuillmateImagesIn(LANGID language) {
  const qm::res::LanguageTables& images = QuillmateEnglishImages();
  return {.language = language, .icons = images.icons, .bitmaps = images.bitmaps, .cursors = images.cursors};
}
