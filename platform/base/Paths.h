// Where the program keeps its files: the XDG base folders, the user's Documents and
// Desktop folders, the program's own folders below them, and the machine hive.
// Setting QUILLMATE_ROOT places all of them under that one folder (used by tests).
#pragma once

#include <filesystem>

namespace qm {

// $XDG_CONFIG_HOME, else ~/.config (or $QUILLMATE_ROOT/config).
std::filesystem::path ConfigHome();
// $XDG_DATA_HOME, else ~/.local/share (or $QUILLMATE_ROOT/data).
std::filesystem::path DataHome();
// $XDG_STATE_HOME, else ~/.local/state (or $QUILLMATE_ROOT/state).
std::filesystem::path StateHome();
// XDG_DOCUMENTS_DIR / XDG_DESKTOP_DIR from user-dirs.dirs, else ~/Documents, ~/Desktop
// (or $QUILLMATE_ROOT/Documents, $QUILLMATE_ROOT/Desktop).
std::filesystem::path DocumentsFolder();
std::filesystem::path DesktopFolder();

// The program's "quillmate" folder under each base folder.
std::filesystem::path AppConfigFolder();
std::filesystem::path AppDataFolder();
std::filesystem::path AppStateFolder();

// A private folder (mode 0700, owned by the user) for the program's sockets:
// $XDG_RUNTIME_DIR/quillmate, else /tmp/quillmate-<uid> (or $QUILLMATE_ROOT/run/quillmate).
// Created when missing; empty when it cannot be made or is not the user's own.
std::filesystem::path RuntimeFolder();

// The file of the running program (/proc/self/exe), and the folder that holds it, where
// the installation puts the program's libraries and helpers. Empty when it cannot be read.
std::filesystem::path ProgramPath();
std::filesystem::path ProgramFolder();

// The machine-wide registry hive: /etc/quillmate/system.reg
// (or $QUILLMATE_ROOT/etc/quillmate/system.reg).
std::filesystem::path MachineHivePath();

}  // namespace qm
