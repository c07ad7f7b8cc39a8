// Window helpers of the record editors: the program's icons as wx icons, the window's
// big icon, a field put in front after an input error, and the text limit of an edit.
#pragma once

#include <wx/icon.h>
#include <wx/toplevel.h>

#include "AddressBook/dialogs/rules/EditorChecks.h"
#include "platform/ui/wx/TemplateDialog.h"

// Icon `id` of the program's current resources; an invalid icon when it has none.
wxIcon LoadAppIcon(UINT id);
// Makes icon `id` the window's icon, when it loads.
void SetWindowIcon(wxTopLevelWindow& window, UINT id);
// The control `id` gets the focus with its whole text selected and scrolled into view.
void FocusField(qm::ui::CTemplateDialog& dialog, UINT id);
// After a failed check: focuses the field the check names, if any; returns the check's
// outcome.
bool Passed(qm::ui::CTemplateDialog& dialog, const EditorCheck& check);
// The single-line edit `id` keeps its text within `maxChars` UTF-16 units, as OK counts
// them: typing stops there, and text arriving by any road is cut on a whole character.
void LimitText(qm::ui::CTemplateDialog& dialog, UINT id, unsigned long maxChars);
// The same for the multi-line edit `id`, where a line break (CR LF, LF or CR) counts
// `lineBreakChars` characters, or its own units when 0: typed characters that do not fit
// are dropped, a paste is cut to the part that fits, and so is text arriving otherwise.
void LimitMultilineText(qm::ui::CTemplateDialog& dialog, UINT id, std::size_t maxChars, std::size_t lineBreakChars);
