#pragma once
// What the host's language says about how to show the user interface.

namespace vidadi {

/// Whether the user interface's language is one of Japanese, Korean and
/// the two Chinese.
bool IsCJKUILanguage();

}  // namespace vidadi
