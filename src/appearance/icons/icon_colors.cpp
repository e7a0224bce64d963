/*
 * Each function builds a new value from its arguments and keeps no state, so calls can come in any
 * order. The contrast test goes through RGB whatever space the colour was given in, and the
 * template expansion writes colours as content stream operators.
 */
#include "appearance/icons/icon_colors.h"

#include <cstdint>
#include <cstdio>

#include "core/color/color_value_ops.h"

namespace vidadi {

namespace {

// Above this (strictly, in any RGB component) a colour counts as light.
constexpr std::int32_t kDarkLimit = 0x4040;
constexpr Fixed kMiddleGray = Fixed::FromRaw(0x8000);
constexpr const char* kNoColorKey = "T";

// The search resumes behind the inserted text, so a replacement is not scanned again. An empty
// pattern would loop forever.
void ReplaceAll(std::string& text, std::string_view pattern, const std::string& replacement) {
  for (std::size_t at = text.find(pattern); at != std::string::npos;
       at = text.find(pattern, at + replacement.size()))
    text.replace(at, pattern.size(), replacement);
}

}  // namespace

ColorValue IconContrastColor(const ColorValue& color) {
  ColorValue rgb = color;
  ConvertTo(rgb, kColorRGB);
  bool light = false;
  // One bright component is enough: pure blue gives black, while 0x4040 in all three still counts
  // as dark.
  for (int i = 0; i < 3; ++i) light = light || rgb.components[i].raw > kDarkLimit;
  ColorValue contrast;
  SetColorValue(contrast, kColorGray, light ? Fixed{} : kMiddleGray, Fixed{}, Fixed{}, Fixed{});
  return contrast;
}

std::string IconColorKeyText(const ColorValue& color) {
  std::uint16_t red = 0, green = 0, blue = 0;
  if (color.space == kColorNone || !GetRGB8(color, red, green, blue)) return kNoColorKey;
  // At most 3 * 5 digits, 2 colons and the end zero: 18 bytes.
  char text[24];  // three 16-bit numbers and two colons
  std::snprintf(text, sizeof text, "%d:%d:%d", red, green, blue);
  return text;
}

std::string ExpandIconTemplate(std::string_view content, const ColorValue& stroke,
                               const ColorValue& fill) {
  std::string text(content);
  ReplaceAll(text, "$fillStroke", ToOperator(stroke, false));
  ReplaceAll(text, "$strokeFill", ToOperator(fill, true));
  ReplaceAll(text, "$fill", ToOperator(fill, false));
  ReplaceAll(text, "$stroke", ToOperator(stroke, true));
  return text;
}

}  // namespace vidadi
