/*
 * Keeps a three-step text size in the preferences, scales a font by it and tells listeners when it
 * changes. No copy of the size is held here: setting and scaling both read it back through
 * GetAnnotFontSize, which also turns a stored value out of range into medium. The listeners sit in
 * one static map without a lock.
 */
#include "host/widgets/text_size_pref.h"

#include <QFont>

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/prefs/pref_ops.h"

namespace verdant::widgets {

namespace {

constexpr const char* kSection = "AnnotManager";
constexpr const char* kKey = "FontSize";
constexpr std::int32_t kSmall = 0;
constexpr std::int32_t kMedium = 1;
constexpr std::int32_t kLarge = 2;
// The list's text at each size, as a share of the window's.
constexpr std::array kScales{0.85, 1.0, 1.25};

std::map<int, std::function<void()>>& Listeners() {
  static std::map<int, std::function<void()>> listeners;
  return listeners;
}

}  // namespace

std::int32_t GetAnnotFontSize() {
  const std::int32_t stored = prefs::GetPrefInt(kSection, kKey, kMedium);
  return stored < kSmall || stored > kLarge ? kMedium : stored;  // a hand-edited file
}

void SetAnnotFontSize(std::int32_t size) {
  if (size < kSmall || size > kLarge)
    RaiseError(kErrBadParameter, "SetAnnotFontSize: " + std::to_string(size) + " is not 0, 1 or 2");
  // Compared before the write, since afterwards the two would be equal. A stored 7 reads as
  // medium, so setting medium then repairs the file without telling anyone.
  const bool changed = size != GetAnnotFontSize();
  prefs::SetPrefInt(kSection, kKey, size);
  if (!changed) return;
  // The round runs over this copy, so a listener removed by an earlier one is still called once
  // more.
  const auto listeners = Listeners();  // a listener may remove itself
  for (const auto& [id, listener] : listeners) listener();
}

QFont AnnotListFont(const QFont& base) {
  QFont font = base;
  // The getter answers 0 to 2, which keeps the index inside kScales.
  const double scale = kScales[static_cast<std::size_t>(GetAnnotFontSize())];
  // Qt reports a point size of -1 for a font set in pixels. At large, 10 points become 12.5; at
  // small, 13 pixels give 11.05, rounded to 11.
  if (base.pointSizeF() > 0) {
    font.setPointSizeF(base.pointSizeF() * scale);
  } else if (base.pixelSize() > 0) {
    font.setPixelSize(std::max(1, static_cast<int>(base.pixelSize() * scale + 0.5)));
  }
  return font;
}

int AddAnnotFontSizeListener(std::function<void()> listener) {
  static int next = 0;
  // Ids count up from 1, so 0 is not handed out.
  Listeners()[++next] = std::move(listener);
  return next;
}

void RemoveAnnotFontSizeListener(int id) { Listeners().erase(id); }

}  // namespace verdant::widgets
