// The toolkit's file chooser keeps a timer of its own for a while after its name field
// changes (wx sets the field when it builds the dialog; a person sets it by typing). The
// timer does not end with the dialog: when the dialog is destroyed first, it fires on the
// chooser's destroyed list and the toolkit reports a critical. Each file and folder dialog
// of the program is settled before it goes.
#pragma once

class wxDialog;

namespace qm::ui {

// Hides `dialog`, a wxFileDialog or wxDirDialog whose modal run has ended, and lets the
// main loop run what its chooser still has pending (a fraction of a second at most), so
// that the dialog can then be destroyed safely. Other input waits meanwhile. UI thread only.
void SettleFileChooser(wxDialog& dialog);

}  // namespace qm::ui
