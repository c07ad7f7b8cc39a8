// What GLib and GIO keep or lose on purpose, once per process, told apart from a leak by
// what it is, so that the sanitizer build's leak check still reports every other block.
#pragma once

namespace qmtest {

// GLib allocates a table of 2,048 quark names as it loads and, once the process has made
// more quarks than that, replaces it with a larger copy without freeing it: on purpose, so
// that looking a quark up needs no lock. LeakSanitizer would then report the first table as
// a leak, in the tests that cross that count, and whether a test does depends on what the
// system has installed (themes, icons, input methods). Call this before the toolkit starts:
// it finds that table (a block of the sanitizer's allocator, the size of 2,048 pointers,
// that GLib's data points to and whose entry for a quark made here holds that quark's name)
// and tells LeakSanitizer to pass over it alone. Does nothing in a build without
// AddressSanitizer. True when the table was found (or there is nothing to find). A window
// test makes about 2,000 quarks; the table GLib would drop at 4,096 would still be reported.
bool KeepGLibQuarkTable();

// GIO loses a few small blocks of its MIME database (104 bytes in 6 blocks with Debian 12's
// GIO) when it first reads it, whoever asks first; the toolkit's file chooser asks for the
// icons of the files it lists. Reads the database now, with the leak check paused for that
// one call, so that what later calls lose is still reported.
void LoadGioMimeDatabase();

}  // namespace qmtest
