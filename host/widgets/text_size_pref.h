#pragma once
// The text size of the comments list, kept with the host's preferences.

#include <cstdint>
#include <functional>

class QFont;

namespace verdant::widgets {

/// 0 small, 1 medium (the default), 2 large.
std::int32_t GetAnnotFontSize();
/// Raises kErrBadParameter outside 0 to 2.
void SetAnnotFontSize(std::int32_t size);

/// The font of the comments list at the stored size, from the window's.
QFont AnnotListFont(const QFont& base);
/// Called (main thread) after each change of the size, until removed.
int AddAnnotFontSizeListener(std::function<void()> listener);
void RemoveAnnotFontSizeListener(int id);

}  // namespace verdant::widgets
