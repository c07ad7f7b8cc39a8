// The resource tables built into the main program (English).
#pragma once

#include <span>

#include "platform/res/Resources.h"

std::span<const qm::res::LanguageTables> QuillmateBuiltinResources();
