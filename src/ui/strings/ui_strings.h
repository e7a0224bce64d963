#pragma once
// Texts of the user interface by key, and what the host's language and
// embedding say about how to show them.

#include <cstddef>

#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

/// Replaces the text with the string of a key among the plug-in's own
/// strings; a key without a string leaves it empty. False for a null text
/// or key.
bool LoadUIStringByKey(const char* key, SXText text);

/// Whether the user interface's language is Japanese, or one of Japanese,
/// Korean and the two Chinese.
bool IsJapaneseUI();
bool IsCJKUILanguage();

}  // namespace vidadi
