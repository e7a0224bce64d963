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
/// The string of a key in the viewer's encoding, cut to fit `length`
/// bytes and terminated; null when it is empty.
char* LoadUIStringToBuffer(const char* key, char* buffer, std::size_t length);

/// Whether the plug-in runs inside another application (a web browser)
/// rather than in the viewer itself, and whether that is Safari. This
/// viewer loads the plug-in in its own program, so neither is true.
bool IsHostedByOtherApplication();
bool IsHostedBySafari();

/// Whether the user interface's language is Japanese, or one of Japanese,
/// Korean and the two Chinese.
bool IsJapaneseUI();
bool IsCJKUILanguage();
/// The default size of label text: 10.5 points for a Japanese interface,
/// 12 otherwise.
Fixed DefaultUIFontSize();

}  // namespace vidadi
