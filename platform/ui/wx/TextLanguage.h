// The language that text is laid out in, for the whole process: it picks among the
// installed fonts those made for the language, so that a character shared by several
// languages (the Han characters of Chinese, Japanese and Korean) is drawn in the forms
// that the language's readers expect, whatever the process's locale says.
#pragma once

#include <string_view>

namespace qm::ui {

// Lays out all text drawn from now on (the toolkit's widgets and the program's own
// drawing) in the language with this tag ("zh-cn", "ko", ...); an empty tag returns to the
// locale's default. Windows shown already take it on at their next layout. False when the
// font system cannot be reached (text then keeps the locale's default). UI thread only.
bool SetTextLanguage(std::string_view tag);

}  // namespace qm::ui
