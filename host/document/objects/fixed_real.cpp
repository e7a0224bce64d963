#include "fixed_real.h"

#include <charconv>
#include <string_view>

namespace verdant {

namespace {
constexpr int kFixedDecimals = 5;
// Sign, five integer digits of 16.16, the point and the decimals, with room to spare.
constexpr std::size_t kTextSize = 32;
}  // namespace

QPDFObjectHandle FixedRealObject(Fixed value) {
  char text[kTextSize];
  const auto [end, error] = std::to_chars(text, text + kTextSize, value.ToDouble(),
                                          std::chars_format::fixed, kFixedDecimals);
  std::string_view digits(text, static_cast<std::size_t>(end - text));
  if (error != std::errc()) digits = "0";  // cannot happen for a 16.16 value
  while (digits.size() > 1 && digits.back() == '0') digits.remove_suffix(1);
  if (digits.size() > 1 && digits.back() == '.') digits.remove_suffix(1);
  return QPDFObjectHandle::newReal(std::string(digits));
}

}  // namespace verdant
