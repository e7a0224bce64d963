/*
 * Reads a font's vertical extent from its descriptor and falls back to a standard box whenever a
 * needed part is absent or has the wrong type. ForFont finds the dictionary through DescriptorOf,
 * checks the box entries and cuts them to integers, so layout code gets a box whose top and bottom
 * differ.
 */
#include "appearance/textwriter/font_box_metrics.h"

#include <algorithm>
#include <limits>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

// The box of the standard sans-serif font, for fonts that describe none.
constexpr FontBoxMetrics kStandardBox{931, -225, -207};
// A PDF rectangle lists left, bottom, right and top, counted from 0.
constexpr std::int32_t kBoxTop = 3;
constexpr std::int32_t kBoxBottom = 1;

const ZilTable& Zil() { return *gHost.zil.table; }

ZilObj DescriptorOf(ZilObj font) {
  if (Zil().ObjectType(font) != kZilDict) return ZilObj{};
  const ZilObj descendants = Zil().DictGet(font, pdf_names::gDescendantFonts.Get());
  // A composite font has its descriptor on the descendant font, so the search continues there; a
  // simple font has no such array and is used directly.
  if (Zil().ObjectType(descendants) == kZilArray) font = Zil().ArrayGet(descendants, 0);
  if (Zil().ObjectType(font) != kZilDict) return ZilObj{};
  const ZilObj descriptor = Zil().DictGet(font, pdf_names::gFontDescriptor.Get());
  return Zil().ObjectType(descriptor) == kZilDict ? descriptor : ZilObj{};
}

bool IsNumber(ZilObj object) {
  const std::int32_t type = Zil().ObjectType(object);
  return type == kZilInteger || type == kZilFixed;
}

}  // namespace

FontBoxMetrics FontBoxMetrics::ForFont(ZilObj font) {
  if (font.word0 == 0 && font.word1 == 0) return kStandardBox;
  // A font without a readable box measures as the standard box.
  return Guarded(kStandardBox, WarnOnError("read the font's box", ""), [&] {
    const ZilObj descriptor = DescriptorOf(font);
    if (descriptor.word0 == 0 && descriptor.word1 == 0) return kStandardBox;
    const ZilObj box = Zil().DictGet(descriptor, pdf_names::gFontBBox.Get());
    if (Zil().ObjectType(box) != kZilArray || Zil().ElementCount(box) != 4) return kStandardBox;
    const ZilObj top = Zil().ArrayGet(box, kBoxTop);
    const ZilObj bottom = Zil().ArrayGet(box, kBoxBottom);
    if (!IsNumber(top) || !IsNumber(bottom)) return kStandardBox;
    FontBoxMetrics metrics;
    // Boxes beyond any glyph are cut to what an integer holds.
    const auto whole = [](ZilObj number) {
      constexpr double kLimit = std::numeric_limits<std::int32_t>::max();
      // Converting a double outside the integer's range is undefined, so the clamp must come
      // before the cast. The cast drops fractions: -225.7 becomes -225.
      return static_cast<std::int32_t>(std::clamp(Zil().RealValue(number), -kLimit, kLimit));
    };
    metrics.top = whole(top);
    metrics.bottom = whole(bottom);
    const ZilObj descent = Zil().DictGet(descriptor, pdf_names::gDescent.Get());
    // Otherwise the descent stays 0, which tells callers that it is unknown.
    if (IsNumber(descent)) metrics.descent = whole(descent);
    // A box without height would give a line height of 0 and put all lines on one baseline.
    if (metrics.top == metrics.bottom) return kStandardBox;
    return metrics;
  });
}

}  // namespace vidadi
