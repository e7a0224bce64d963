/*
 * Answers with the family name and point size for a class of interface font, asking the desktop
 * through Qt when an application object exists and filling what is missing from built-in defaults.
 */
#include "host/comments/annots/ui_fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cstring>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "verd_view_ui_table.h"

namespace verdant {

namespace {

// Without a desktop to ask, the fonts every installation here has.
constexpr const char* kPlainFamily = "DejaVu Sans";
constexpr const char* kFixedFamily = "DejaVu Sans Mono";
constexpr double kPlainSize = 10;
constexpr double kSmallSize = 8;

// A class other than small or fixed gets the general font.
QFont FontOfClass(std::int32_t fontClass) {
  switch (fontClass) {
    case kVerdUIFontSmall:
      return QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    case kVerdUIFontFixed:
      return QFontDatabase::systemFont(QFontDatabase::FixedFont);
    default:
      return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  }
}

}  // namespace

void GetUIFont(std::int32_t /*script*/, std::int32_t fontClass, char* outName, std::size_t capacity,
               double* outSize) {
  GuardHostOp("VerdViewUserInterface.GetUIFont", [&] {
    if (outName == nullptr || capacity == 0 || outSize == nullptr)
      RaiseError(kErrBadParameter, "VerdViewUserInterface.GetUIFont: no buffer for the answer");
    std::string family;
    double size = 0;
    // The font database needs a running QGuiApplication; without one, both values stay unset and
    // the defaults below apply.
    if (QGuiApplication::instance() != nullptr) {
      const QFont font = FontOfClass(fontClass);
      family = font.family().toStdString();
      size = font.pointSizeF();
    }
    if (family.empty()) family = fontClass == kVerdUIFontFixed ? kFixedFamily : kPlainFamily;
    // Qt gives a point size of -1 for a font set in pixels, so the size can need its default even
    // when the family was found.
    if (size <= 0) size = fontClass == kVerdUIFontSmall ? kSmallSize : kPlainSize;
    // Leaves room for the terminator: a capacity of 8 keeps 7 bytes of a longer name, and a
    // capacity of 1 gives an empty string.
    const std::size_t length = std::min(family.size(), capacity - 1);
    std::memcpy(outName, family.data(), length);
    outName[length] = '\0';
    *outSize = size;
  });
}

}  // namespace verdant
