#!/usr/bin/env python3
"""Checks that the project's #include lines follow its layers.

Each folder of product code is one layer, listed below with the layers it may include
(its own is always allowed). A few headers are the public faces of an upper layer that a
lower one may use; they are named one by one. Window-free layers may not include wx or
GTK at all. Tests, benchmarks and tools sit above everything and are not checked.

Run with the source root as its argument; prints every include that breaks a rule and
exits 1 when there is one.
"""
import os
import re
import sys

PLATFORM = ["platform/base", "platform/res", "platform/ui"]
LIBRARY_FACE = ["IFDLL/include"]

# layer: (layers it may include, whether it may use windows)
LAYERS = {
    # The platform layer and the helpers shared by program and library.
    "platform/base": ([], False),
    "platform/res": (["platform/base"], False),
    "platform/ui": (["platform/base", "platform/res"], True),
    "platform/accounts": (["platform/base"], False),
    "common": (["platform/base"], False),
    # The library: its public C header, resources, core, machine access, import; then its
    # windows, built into the companion library.
    "IFDLL/include": ([], False),
    "IFDLL/resources": (PLATFORM, False),
    "IFDLL/core": (["IFDLL/resources", "IFDLL/include", "common"] + PLATFORM, False),
    "IFDLL/device": (["IFDLL/core", "IFDLL/resources", "IFDLL/include", "common"] + PLATFORM, False),
    "IFDLL/import": (["IFDLL/device", "IFDLL/core", "IFDLL/resources", "IFDLL/include", "common"] + PLATFORM, False),
    "IFDLL/ui": (["IFDLL/import", "IFDLL/device", "IFDLL/core", "IFDLL/resources", "IFDLL/include", "common"]
                 + PLATFORM, True),
    "IFDLL/import/ui": (["IFDLL/ui", "IFDLL/import", "IFDLL/device", "IFDLL/core", "IFDLL/resources",
                         "IFDLL/include", "common"] + PLATFORM, True),
    "IFDLL/windows": (["IFDLL/import/ui", "IFDLL/ui", "IFDLL/import", "IFDLL/device", "IFDLL/core",
                       "IFDLL/resources", "IFDLL/include", "common"] + PLATFORM, True),
    # The stand-ins implement interfaces that their consumers own (named below).
    "stand-ins/sti": (["platform/base"], False),
    "stand-ins/discovery": (["platform/base"], False),
    # The scan-folder helper.
    "QuillmateUtil": (["platform/accounts", "platform/base"], False),
    # The program, bottom to top: resources and the in-memory book; settings; services;
    # the rules of the dialogs, views and frame; the dialogs; the views; the shell
    # (application, document, frame), which may use everything below it.
    "AddressBook/resources": (["IFDLL/resources"] + PLATFORM, False),
    "AddressBook/model": (["AddressBook/resources", "common"] + LIBRARY_FACE + PLATFORM, False),
    "AddressBook/settings": (["AddressBook/model", "AddressBook/resources", "common"] + PLATFORM, False),
    "AddressBook/services": (["AddressBook/settings", "AddressBook/model", "AddressBook/resources", "common",
                              "platform/accounts"] + LIBRARY_FACE + PLATFORM, False),
    "AddressBook/dialogs/rules": (["AddressBook/services", "AddressBook/settings", "AddressBook/model",
                                   "AddressBook/resources", "common", "platform/accounts"] + LIBRARY_FACE + PLATFORM,
                                  False),
    "AddressBook/views/rules": (["AddressBook/settings", "AddressBook/model", "AddressBook/resources", "common"]
                                + LIBRARY_FACE + PLATFORM, False),
    "AddressBook/shell/rules": (["AddressBook/views/rules", "AddressBook/settings", "AddressBook/model",
                                 "AddressBook/resources", "common"] + LIBRARY_FACE + PLATFORM, False),
    "AddressBook/dialogs": (["AddressBook/dialogs/rules", "AddressBook/services", "AddressBook/settings",
                             "AddressBook/model", "AddressBook/resources", "common"] + LIBRARY_FACE + PLATFORM, True),
    "AddressBook/views": (["AddressBook/dialogs", "AddressBook/views/rules", "AddressBook/shell/rules",
                           "AddressBook/dialogs/rules",
                           "AddressBook/services", "AddressBook/settings", "AddressBook/model",
                           "AddressBook/resources", "common"] + LIBRARY_FACE + PLATFORM, True),
    "AddressBook/shell": (["AddressBook/views", "AddressBook/dialogs", "AddressBook/shell/rules",
                           "AddressBook/views/rules", "AddressBook/dialogs/rules", "AddressBook/services",
                           "AddressBook/settings", "AddressBook/model", "AddressBook/resources", "common"]
                          + LIBRARY_FACE + PLATFORM, True),
}

# Headers of a layer that named lower layers may include: the interface a consumer loads
# (implemented by a stand-in) and the public faces of the document and the main frame.
FACES = {
    "stand-ins/sti": ["IFDLL/device/StiInterface.h"],
    "stand-ins/discovery": ["AddressBook/services/KdrDiscovery.h"],
    "AddressBook/views": ["AddressBook/shell/QuillmateDoc.h", "AddressBook/shell/MainFrame.h",
                          "AddressBook/shell/TpDlgBar.h"],
}

# Folders that are not product code.
UNCHECKED = ("tests/", "bench/", "tools/", "build", "cmake/", "scripts/")

WINDOW_INCLUDE = re.compile(r'\s*#\s*include\s*<(wx|gtk|gdk|glib)/')
INCLUDE = re.compile(r'\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def included(root, path, line):
    """The project file an #include line names (quoted or angled, from the including
    file's folder or from the root), relative to the root; None for a system or a
    generated header."""
    match = INCLUDE.match(line)
    if not match:
        return None
    name = match.group(1) or match.group(2)
    for candidate in (os.path.join(os.path.dirname(path), name), name):
        candidate = os.path.normpath(candidate)
        if candidate.startswith(".."):
            continue
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def layer_of(path):
    """The longest layer that contains the file's folder, or None."""
    folder = os.path.dirname(path)
    best = None
    for layer in LAYERS:
        if folder == layer or folder.startswith(layer + "/"):
            if best is None or len(layer) > len(best):
                best = layer
    return best


def check(root):
    faults = []
    for top, dirs, files in os.walk(root):
        rel_top = os.path.relpath(top, root)
        dirs[:] = [d for d in dirs if not d.startswith(".")]
        if rel_top != "." and (rel_top + "/").startswith(UNCHECKED):
            dirs[:] = []
            continue
        for name in files:
            if not name.endswith((".h", ".cpp", ".c")):
                continue
            path = os.path.normpath(os.path.join(rel_top, name))
            layer = layer_of(path)
            if layer is None:
                if "/" in path:
                    faults.append(f"{path}: lies in no layer")
                continue
            allowed, windows = LAYERS[layer]
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    if not windows and WINDOW_INCLUDE.match(line):
                        faults.append(f"{path}:{number}: window-free {layer} includes a window header")
                    header = included(root, path, line)
                    if header is None:
                        continue  # a system or a generated header
                    target = layer_of(header)
                    if target is None or target == layer or target in allowed:
                        continue
                    if header in FACES.get(layer, []):
                        continue
                    faults.append(f"{path}:{number}: {layer} may not include {header} ({target})")
    # A face may bring in only what the layers it serves may include themselves, so that
    # no circle runs through it.
    for served, faces in FACES.items():
        allowed = LAYERS[served][0]
        for face in faces:
            if not os.path.exists(os.path.join(root, face)):
                continue
            with open(os.path.join(root, face), encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    header = included(root, face, line)
                    if header is None:
                        continue
                    target = layer_of(header)
                    if target is None or target in allowed or header in faces:
                        continue
                    faults.append(f"{face}:{number}: a face of {layer_of(face)} for {served} includes {header} ({target})")
    return faults


def self_test():
    """The check finds a view that includes the application, a window-free rule that
    includes wx, a layer including one above it (also by a path from its own folder or in
    angle brackets) and a face that includes a view; a face, a neighbour and a lower layer
    pass."""
    import tempfile
    files = {
        "AddressBook/shell/QuillmateApp.h": "",
        "AddressBook/shell/QuillmateDoc.h": '#include "AddressBook/views/QmtTreeView.h"\n',
        "AddressBook/views/QmtTreeView.h": "",
        "AddressBook/model/AdrData.h": "",
        "AddressBook/dialogs/DlgSearch.h": "",
        "AddressBook/views/QmtListView.cpp": '#include "AddressBook/shell/QuillmateApp.h"\n'
                                             '#include "AddressBook/shell/QuillmateDoc.h"\n'
                                             '#include "AddressBook/dialogs/DlgSearch.h"\n',
        "AddressBook/views/rules/ListSort.cpp": "#include <wx/string.h>\n"
                                                '#include "AddressBook/model/AdrData.h"\n',
        "AddressBook/model/AdrData.cpp": '#include "AddressBook/dialogs/DlgSearch.h"\n',
        "AddressBook/dialogs/DlgSearch.cpp": '#include "../shell/QuillmateApp.h"\n'
                                             '#include <AddressBook/shell/QuillmateDoc.h>\n'
                                             '#include "DlgSearch.h"\n'
                                             '#include "../model/AdrData.h"\n'
                                             '#include <string>\n',
    }
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        found = sorted(fault.split(":")[0] + ":" + fault.split(":")[1] for fault in check(root))
    expected = ["AddressBook/dialogs/DlgSearch.cpp:1", "AddressBook/dialogs/DlgSearch.cpp:2",
                "AddressBook/model/AdrData.cpp:1", "AddressBook/shell/QuillmateDoc.h:1",
                "AddressBook/views/QmtListView.cpp:1", "AddressBook/views/rules/ListSort.cpp:1"]
    if found != expected:
        print(f"self-test: found {found}, expected {expected}")
        return 1
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) break the layer order")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
