#include "core/color/color_value_ops.h"

#include <algorithm>
#include <array>

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"
#include "core/text/pdf_number_text.h"

namespace vidadi {
namespace {

constexpr Fixed kOne = Fixed::FromRaw(Fixed::kOne);
constexpr Fixed kHalf = Fixed::FromRaw(Fixed::kOne / 2);
constexpr int kRoundHalf = 0x8000;
constexpr int kByteMax = 255;

struct OperatorNames {
  const char* fill;
  const char* stroke;
};
constexpr OperatorNames kGrayOps{"g", "G"};
constexpr OperatorNames kRGBOps{"rg", "RG"};
constexpr OperatorNames kCMYKOps{"k", "K"};

std::string Components(const ColorValue& color, int count, const OperatorNames& ops, bool stroke) {
  std::string text;
  for (int i = 0; i < count; ++i) text += FixedText(color.components[i], kColorDigits) + " ";
  return text + (stroke ? ops.stroke : ops.fill);
}

Fixed Scaled(double coefficient, Fixed component) {
  return gHost.support->FixedMultiply(FixedFromDouble(coefficient), component);
}

Fixed CapAtOne(Fixed value) { return std::min(value, kOne); }

// The components of `color` in the target space (known spaces only).
std::array<Fixed, 4> Converted(const ColorValue& color, std::uint8_t target) {
  const auto& c = color.components;
  switch (color.space) {
    case kColorGray:
      if (target == kColorRGB) return {c[0], c[0], c[0], Fixed{}};
      if (target == kColorCMYK) return {Fixed{}, Fixed{}, Fixed{}, kOne - c[0]};
      break;
    case kColorRGB:
      if (target == kColorGray)
        return {Scaled(0.3, c[0]) + Scaled(0.59, c[1]) + Scaled(0.11, c[2]), {}, {}, {}};
      if (target == kColorCMYK) return {kOne - c[0], kOne - c[1], kOne - c[2], Fixed{}};
      break;
    case kColorCMYK:
      if (target == kColorGray)
        return {kOne - CapAtOne(Scaled(0.3, c[0]) + Scaled(0.59, c[1]) + Scaled(0.11, c[2]) + c[3]),
                {},
                {},
                {}};
      if (target == kColorRGB)
        return {kOne - CapAtOne(c[0] + c[3]), kOne - CapAtOne(c[1] + c[3]),
                kOne - CapAtOne(c[2] + c[3]), Fixed{}};
      break;
    default:  // none or unknown: a middle gray
      if (target == kColorGray) return {kHalf, {}, {}, {}};
      if (target == kColorRGB) return {kHalf, kHalf, kHalf, Fixed{}};
      if (target == kColorCMYK) return {Fixed{}, Fixed{}, Fixed{}, kHalf};
      break;
  }
  return {};
}

}  // namespace

std::string ToOperator(const ColorValue& color, bool stroke) {
  const auto& c = color.components;
  switch (color.space) {
    case kColorGray:
      return Components(color, 1, kGrayOps, stroke);
    case kColorRGB:
      if (c[0] == c[1] && c[1] == c[2]) return Components(color, 1, kGrayOps, stroke);
      return Components(color, 3, kRGBOps, stroke);
    case kColorCMYK:
      return Components(color, 4, kCMYKOps, stroke);
    default:
      return {};
  }
}

ZilObj ToZilArray(ZilDoc doc, const ColorValue& color) {
  return gHost.zil->NewFixedArray(doc, false, color.components.data(), ComponentCount(color.space));
}

ColorValue* FromZilArray(ZilObj array, ColorValue& out) {
  return ColorValue::FromZilArray(array, out);
}

bool IsSpace(const ColorValue& color, std::uint8_t space) { return color.space == space; }

bool ConvertTo(ColorValue& color, std::uint8_t target) {
  if (target == color.space) return true;
  if (target != kColorGray && target != kColorRGB && target != kColorCMYK && target != kColorNone)
    return false;
  color.components = Converted(color, target);
  color.space = target;
  return true;
}

bool GetRGB8(const ColorValue& color, std::uint16_t& red, std::uint16_t& green,
             std::uint16_t& blue) {
  ColorValue rgb = color;
  if (!ConvertTo(rgb, kColorRGB)) return false;
  const auto byte = [](Fixed v) {
    return static_cast<std::uint16_t>((std::int64_t{v.raw} * kByteMax + kRoundHalf) >> 16);
  };
  red = byte(rgb.components[0]);
  green = byte(rgb.components[1]);
  blue = byte(rgb.components[2]);
  return true;
}

}  // namespace vidadi
