// Reals made from 16.16 values read as the PDF library's own five-decimal form would.
#include "host/document/objects/fixed_real.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

namespace verdant::testing {
namespace {

// Asks the library for at most five decimals with trailing zeros trimmed, so a half reads "0.5".
std::string LibraryText(Fixed value) {
  return QPDFObjectHandle::newReal(value.ToDouble(), 5, true).unparse();
}

TEST(FixedReal, WritesWhatTheLibraryWould) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  // Raw 1 is 1/65536, about 0.0000153, which rounds to 0.00002. The largest value is that much
  // below 32768 and so reads 32767.99998.
  const struct {
    std::int32_t raw;
    const char* text;
  } cases[] = {{0, "0"},
               {Fixed::kOne, "1"},
               {-Fixed::kOne, "-1"},
               {Fixed::kOne / 2, "0.5"},
               {1, "0.00002"},
               {-1, "-0.00002"},
               {kMax, "32767.99998"},
               {kMin, "-32768"},
               {Fixed::kOne * 100 + 1, "100.00002"}};
  for (const auto& row : cases) {
    const Fixed value = Fixed::FromRaw(row.raw);
    EXPECT_EQ(FixedRealObject(value).unparse(), row.text) << row.raw;
    EXPECT_EQ(FixedRealObject(value).unparse(), LibraryText(value)) << row.raw;
  }
  // The constant seed gives the same sequence on each run, so a failing value can be met again.
  // The range covers every raw value, negative ones included.
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> any(kMin, kMax);
  for (int i = 0; i < 20000; ++i) {
    const Fixed value = Fixed::FromRaw(any(random));
    // Stops at the first difference and reports its raw value, instead of repeating the failure
    // for thousands of others.
    ASSERT_EQ(FixedRealObject(value).unparse(), LibraryText(value)) << value.raw;
  }
}

}  // namespace
}  // namespace verdant::testing
