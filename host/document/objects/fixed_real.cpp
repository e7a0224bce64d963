#include "host/document/objects/fixed_real.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace verdant {

namespace {
constexpr int kFixedDecimals = 5;
// Sign, five integer digits of 16.16, the point and the decimals, with room to spare.
constexpr std::size_t kTextSize = 32;
// Beyond this, whole numbers are no integers to the readers of the file.
constexpr double kLargestInteger = 2147483647.0;
// Room for the digits of the largest double, written out, and more.
constexpr std::size_t kLongestReal = 400;
}  // namespace

std::string AsRealText(std::string text) {
  if (text.find('.') != std::string::npos) return text;
  const std::size_t digits = text.size() - (text.starts_with('-') ? 1 : 0);
  if (digits < 10) return text;  // within any reader's integers
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (std::fabs(value) <= kLargestInteger) return text;
  return text + ".0";
}

std::string ShortestRealText(double value) {
  char text[kLongestReal];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? AsRealText(std::string(text, end)) : std::string();
}

std::string FixedRealText(Fixed value) {
  char text[kTextSize];
  const auto [end, error] = std::to_chars(text, text + kTextSize, value.ToDouble(),
                                          std::chars_format::fixed, kFixedDecimals);
  std::string_view digits(text, static_cast<std::size_t>(end - text));
  if (error != std::errc()) digits = "0";  // cannot happen for a 16.16 value
  while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
  if (digits.size() > 1 && digits.back() == '.') digits.remove_suffix(1);
  return std::string(digits);
}

QPDFObjectHandle FixedRealObject(Fixed value) {
  return QPDFObjectHandle::newReal(FixedRealText(value));
}

}  // namespace verdant
