// Writing dates by pictures.
#include "core/dates/date_picture.h"

#include <gtest/gtest.h>

#include "core/dates/local_time.h"

namespace {

using vidadi::FormatDatePicture;

// Month, day and second are single digits, so padding shows in the results. The casts are needed
// because braces refuse to narrow an int.
DateTimeRec At(int hour, int minute, std::int16_t offset) {
  return {.year = 2007,
          .month = 2,
          .day = 1,
          .hour = static_cast<std::int16_t>(hour),
          .minute = static_cast<std::int16_t>(minute),
          .second = 3,
          .offset = offset};
}

TEST(DatePicture, FieldsAndPadding) {
  // An offset no local zone has, so that "Z" always writes it.
  constexpr std::int16_t kFar = -10;
  const std::int16_t local = vidadi::LocalUTCOffset();
  struct Case {
    const char* picture;
    DateTimeRec date;
    const char* text;
  };
  // Offsets count half hours: -10 is -05'00' and 11 is +0530. "Z" writes nothing for the local
  // offset, which leaves a trailing space. A single H, M or s is padded with a space, but m and d
  // are not. "zz" is simply "z" twice, "yyy" writes nothing, and a backslash keeps the next
  // character as it is.
  const Case cases[] = {
      {"D:yyyymmddHHMMssZZ", At(9, 5, kFar), "D:20070201090503-05'00'"},
      {"yyyy.mm.dd HH:MM:ss Z", At(9, 5, local), "2007.02.01 09:05:03 "},
      {"yyyy.mm.dd HH:MM:ss Z", At(9, 5, kFar), "2007.02.01 09:05:03 -05'00'"},
      {"H:M:s", At(9, 5, kFar), " 9: 5: 3"},
      {"yy m/d yyy", At(9, 5, kFar), "07 2/1 "},
      {"ZZ yyyy", At(9, 5, 0), "Z 2007"},
      {"h:MM tt", At(0, 30, kFar), "0:30 am"},
      {"h:MM tt", At(13, 30, kFar), "1:30 pm"},
      {"hh:mm t", At(12, 0, kFar), "12:02 p"},  // "mm" is the month
      {"z", At(9, 5, 11), "+0530"},
      {"zz", At(9, 5, -1), "-0030-0030"},
      {"\\y\\\\y j", At(9, 5, kFar), "y\\ j"},  // a lone y writes nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDatePicture(c.date, std::string_view(c.picture)), c.text) << c.picture;
}

TEST(DatePicture, WidePicturesKeepTheirCharacters) {
  // The characters between the fields lie outside ASCII and must pass through unchanged.
  const std::u16string out =
      FormatDatePicture(At(9, 5, 0), std::u16string_view(u"yyyy\u5e74mm\u6708"));
  EXPECT_EQ(out, u"2007\u5e7402\u6708");
}

}  // namespace
