// Command states that depend on the main window's views.
#pragma once

#include "AddressBook/model/AdrData.h"
#include "AddressBook/views/ItemKeys.h"

// Whether the copy buffer fits a node (ClipboardFitsNode), asked only while the list or
// the tree is the active view; NODE_NONE stands for the tree's selected node. FALSE
// without a main window, list or tree.
BOOL HasClipboardDataFor(const CAdrData& clipboard, BOOL machine, NodeKind node);
