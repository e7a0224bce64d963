/*
 * Checks how CAgg changes a value from one kind to another: texts, numbers, rectangles, colours,
 * dictionaries, arrays and low-level objects. The As... calls convert the value in place and
 * return the result, so the order of calls on one variable matters, and many checks use a fresh
 * temporary instead. Text that does not parse reads as zero or false, whereas a kind with no
 * conversion to the one asked for raises a host error and leaves the value alone.
 * StDefaultOnWrongKind turns that error into a default for the length of a scope. Large indexes
 * and deep nesting are refused with an error.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "core/agg/agg_default_on_wrong_kind.h"
#include "core/host/host_error.h"
#include "tests/core/agg/agg_test_support.h"

namespace vidadi {
namespace {

using namespace agg_testing;

class AggConversions : public ::testing::Test {
 protected:
  void SetUp() override { StartHost(); }
};

TEST_F(AggConversions, TextsToNumbersAndBooleans) {
  struct Case {
    const char* text;
    std::int32_t asInt;
    double asDouble;
    bool asBool;
  };
  // Leading spaces are skipped and reading stops at the first character that does not fit, so
  // "-7.5x" gives -7 and -7.5. "1e-400" is 1 as an integer, which stops at the e, and 0 as a
  // double, which underflows. Too large an integer sticks at 2147483647. As a boolean only "true"
  // in either case and "1" count; " 42" is false although it is a number.
  const Case cases[] = {
      {" 42", 42, 42.0, false},
      {"abc", 0, 0.0, false},
      {"TRUE", 0, 0.0, true},
      {"yes", 0, 0.0, false},
      {"1", 1, 1.0, true},
      {"-7.5x", -7, -7.5, false},
      {"99999999999", 2147483647, 99999999999.0, false},
      {"1e-400", 1, 0.0, false},
  };
  for (const Case& c : cases) {
    // Each check makes its own value, because the conversion before it would have replaced the
    // text.
    EXPECT_EQ(TextValue(c.text).AsInt(), c.asInt) << c.text;
    EXPECT_EQ(TextValue(c.text).AsDouble(), c.asDouble) << c.text;
    EXPECT_EQ(TextValue(c.text).AsBool(), c.asBool) << c.text;
  }
}

TEST_F(AggConversions, NumbersToTextsIgnoreTheLocale) {
  // A locale with a decimal comma (from the packages the project installs).
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // The old name was copied into a string because a later setlocale call may overwrite the buffer
  // it came in.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  // C formatting under this locale would write "0,500000".
  EXPECT_EQ(BytesOf(CAgg(0.5)), "0.500000");
  // C parsing under this locale would stop at the point and give 2.
  EXPECT_EQ(TextValue("2.5").AsDouble(), 2.5);
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, saved.c_str());

  EXPECT_EQ(BytesOf(CAgg(-12)), "-12");
  EXPECT_EQ(BytesOf(CAgg(true)), "true");
  // Fractions are cut towards zero, so 3.9 and -3.9 give 3 and -3, not 4 or -4.
  EXPECT_EQ(CAgg(3.9).AsInt(), 3);
  EXPECT_EQ(CAgg(-3.9).AsInt(), -3);
  EXPECT_EQ(CAgg(1e300).AsInt(), 2147483647);  // saturates instead of overflowing
  EXPECT_EQ(CAgg(std::nan("")).AsInt(), 0);
  // NaN is unequal to zero and so counts as true, even though it reads as the integer 0.
  EXPECT_TRUE(CAgg(std::nan("")).AsBool());
}

TEST_F(AggConversions, EachKindPicksItsFirstChoice) {
  CAgg n(5);
  n.ConvertToOneOf({kAggDouble, kAggBool, kAggText});
  EXPECT_EQ(n.GetKind(), kAggDouble);
  CAgg atom(gHost.core->InternAtom("Square"));
  EXPECT_EQ(BytesOf(atom), "Square");
  EXPECT_EQ(TextValue("Square").AsAtom(), gHost.core->InternAtom("Square"));
  // A double prefers its text form to an integer.
  CAgg d(1.0);
  d.ConvertToOneOf({kAggInt, kAggText});
  // The kind of the source decides, not the order of the list: the integer stood first and text
  // was still chosen.
  EXPECT_EQ(d.GetKind(), kAggText);
}

TEST_F(AggConversions, AWrongKindRaisesNamingTheKeyUnlessADefaultIsAsked) {
  CAgg props;
  props.EntryByName("rect") = CAgg(5);
  // CatchHostError runs the function and returns the code it raised, or 0 if there was none.
  std::int32_t code = CatchHostError([&] { props.EntryByName("rect").AsFixedRect(); });
  EXPECT_EQ(code, kErrBadParameter);
  // The entry was reached through its key, so the message can name it; `title` below stands alone
  // and is called "a value".
  EXPECT_EQ(HostErrorText(code), "\"rect\" holds integer where rectangle was asked for");
  // The host has the reason too: its alert for the error shows it, not the code's meaning.
  EXPECT_EQ(gHost.core->CurrentErrorCode(), kErrBadParameter);
  EXPECT_STREQ(gHost.core->CurrentErrorDetail(),
               "\"rect\" holds integer where rectangle was asked for");
  EXPECT_EQ(props.EntryByName("rect").AsInt(), 5);  // left as it was
  CAgg title(TextValue("Notes"));
  code = CatchHostError([&] { title.AsFixedQuad(); });
  EXPECT_EQ(HostErrorText(code), "a value holds text where quadrilateral was asked for");
  EXPECT_EQ(BytesOf(title), "Notes");
  CAgg icon(Icon{});
  // An icon converts to neither kind on the list, so the call raises instead of settling for one.
  EXPECT_EQ(CatchHostError([&] {
              icon.ConvertToOneOf({kAggDouble, kAggArray});
            }),
            kErrBadParameter);
  EXPECT_EQ(CatchHostError([&] { props.AsFixedRect(); }), kErrBadParameter);

  // A missing value still reads as the kind's default.
  CAgg empty;
  EXPECT_EQ(empty.AsFixedRect(), FixedRect{});
  // Where a default is wanted, the caller says so.
  {
    // Works for as long as the object lives, that is, to the end of this block.
    const StDefaultOnWrongKind lenient;
    icon.ConvertToOneOf({kAggDouble, kAggArray});
    // The conversion that raised above now goes through and leaves 0.0 in place of the icon.
    EXPECT_EQ(icon.GetKind(), kAggDouble);
    EXPECT_EQ(icon.AsDouble(), 0.0);
  }
  CAgg nothing, twelve(TextValue("12")), dict;
  dict.EntryByName("x") = CAgg(1);
  // The fallback serves a missing value and a kind that cannot convert, such as the dictionary;
  // the text "12" converts and wins over it.
  EXPECT_EQ(IntOr(nothing, 7), 7);
  EXPECT_EQ(IntOr(twelve, 7), 12);
  EXPECT_EQ(IntOr(dict, 7), 7);
  EXPECT_TRUE(BoolOr(nothing, true));
  // The fallback depends on the kind, not on the content: "Notes" is a text, so it gives 0.0 and
  // not 2.5.
  EXPECT_EQ(DoubleOr(title, 2.5), 0.0);  // a text reads as a number
  EXPECT_EQ(CatchHostError([&] { props.EntryByName("rect").AsFixedRect(); }), kErrBadParameter)
      << "the scopes above have ended";
}

TEST_F(AggConversions, RectanglesAndArrays) {
  CAgg value = ArrayOf({CAgg(1.0), CAgg(2.0), CAgg(3.0), CAgg(4.0)});
  const FixedRect rect = value.AsFixedRect();
  // Arrays run left, bottom, right, top, but FixedRect is built as left, top, right, bottom. So [1
  // 2 3 4] has its top at 4 and its bottom at 2.
  EXPECT_EQ(rect, (FixedRect{Fixed::FromInt(1), Fixed::FromInt(4), Fixed::FromInt(3),
                             Fixed::FromInt(2)}));
  // The value is a rectangle by now, so this converts it back and must restore the array's order.
  CAggArray& back = value.AsArray();
  ASSERT_EQ(back.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(back[i].AsDouble(), i + 1.0);

  const FixedQuad quad{{Fixed::FromInt(5), Fixed::FromInt(1)},
                       {Fixed::FromInt(-2), Fixed::FromInt(3)},
                       {Fixed::FromInt(4), Fixed::FromInt(9)},
                       {Fixed::FromInt(0), Fixed::FromInt(-6)}};
  // The result is the box around the four corners: x runs over 5, -2, 4, 0 and y over 1, 3, 9, -6,
  // giving left -2, top 9, right 5, bottom -6.
  EXPECT_EQ(CAgg(quad).AsFixedRect(), (FixedRect{Fixed::FromInt(-2), Fixed::FromInt(9),
                                                 Fixed::FromInt(5), Fixed::FromInt(-6)}));
  const IntRect ints{1, 2, 3, 4};
  CAgg intValue(ints);
  CAggArray& intArray = intValue.AsArray();
  // The third member comes out as element 1, so arrays do not follow the order of IntRect's
  // members either; the next check goes back the same way.
  EXPECT_EQ(intArray[1].AsInt(), 3);
  EXPECT_EQ(intValue.AsIntRect(), ints);
  // Entries the array lacks come from the identity matrix: [1 2] leaves c at 0 and d at 1.
  EXPECT_EQ(ArrayOf({CAgg(1.0), CAgg(2.0)}).AsFixedMatrix().c, Fixed{});
  EXPECT_EQ(ArrayOf({CAgg(1.0), CAgg(2.0)}).AsFixedMatrix().d, Fixed::FromInt(1));
}

TEST_F(AggConversions, ColoursFromArrays) {
  const ColorValue rgb = ArrayOf({TextValue("rgb"), CAgg(1), CAgg(0), CAgg(0)}).AsColor();
  EXPECT_EQ(rgb.space, kColorRGB);
  EXPECT_EQ(rgb.components[0], Fixed::FromInt(1));
  // A lone integer is no colour, while a lone double is a gray level: the element's kind decides.
  EXPECT_EQ(ArrayOf({CAgg(5)}).AsColor().space, kColorNone);
  EXPECT_EQ(ArrayOf({CAgg(1.0)}).AsColor().space, kColorGray);
  ColorValue cmyk{};
  SetColorValue(cmyk, kColorCMYK, Fixed::FromInt(1), {}, {}, Fixed::FromRaw(0x8000));
  CAgg colour(cmyk);
  // Written out, the space's name leads the array in capitals; reading took "rgb" in small letters
  // above.
  EXPECT_EQ(BytesOf(colour.AsArray()[0]), "CMYK");
  EXPECT_TRUE(ColorValuesEqual(&colour.AsColor(), &cmyk));  // and back
}

TEST_F(AggConversions, DictionaryKeysBecomeIndexes) {
  CAgg dict;
  dict.EntryByName("0") = CAgg(10);
  dict.EntryByName("2") = CAgg(12);
  dict.EntryByName("x") = CAgg(99);
  dict.EntryByName("-3") = CAgg(5);  // below the array's start: skipped
  CAggArray& array = dict.AsArray();
  // The highest index, 2, sets the size. Index 1 has no key and is filled with an empty value.
  ASSERT_EQ(array.size(), 3u);
  EXPECT_EQ(array[0].AsInt(), 99);  // "x" reads as 0 and comes last
  EXPECT_EQ(array[1].GetKind(), kAggEmpty);
  EXPECT_EQ(array[2].AsInt(), 12);
}

TEST_F(AggConversions, HugeIndexesAreRefused) {
  CAgg dict;
  dict.EntryByName("2000000000") = CAgg(1);
  // 2000000000 fits a 32-bit integer, so it is refused for the array it would call for and not as
  // an overflow.
  EXPECT_EQ(CatchHostError([&] { dict.ConvertTo(kAggArray); }), kErrBadIndex);
  CAgg array;
  // ElementAt grows the array to reach an index, so it needs limits at both ends.
  EXPECT_EQ(CatchHostError([&] { array.ElementAt(-1); }), kErrBadIndex);
  EXPECT_EQ(CatchHostError([&] { array.ElementAt(2000000000); }), kErrBadIndex);
}

TEST_F(AggConversions, LowLevelObjectsNeedATargetDocument) {
  // A low-level object has to live in some document; with none given, the result is null.
  EXPECT_EQ(gHost.zil->ObjectType(CAgg(0.1).AsZilObj()), kZilNull);
  ScratchZilDoc scratch;
  const ZilObj real = CAgg(0.1).AsZilObj(scratch.doc);
  // The real is kept in single precision, so it equals 0.1f widened to double and not 0.1 itself.
  EXPECT_EQ(gHost.zil->RealValue(real), static_cast<double>(0.1f));
  EXPECT_EQ(gHost.zil->ObjectType(TextValue("hi").AsZilObj(scratch.doc)), kZilString);
  DateTimeRec date{2007, 5, 6, 7, 8, 9, 0, 0, 0};
  const ZilObj dateObject = CAgg(date).AsZilObj(scratch.doc);
  EXPECT_EQ(gHost.zil->ObjectType(dateObject), kZilString);
  // The sixteen characters compared are "D:" and the fourteen digits from year to second; whatever
  // follows is left open.
  EXPECT_EQ(BytesOf(CAgg(dateObject)).substr(0, 16), "D:20070506070809");
}

TEST_F(AggConversions, ObjectsRoundTripThroughDictionaries) {
  ScratchZilDoc scratch;
  CAgg dict;
  dict.EntryByName("Type") = CAgg(gHost.core->InternAtom("Annot"));
  dict.EntryByName("Rect") =
      CAgg(FixedRect{Fixed::FromInt(1), Fixed::FromInt(4), Fixed::FromInt(3), Fixed::FromInt(2)});
  dict.EntryByName("Contents") = TextValue("note");
  dict.EntryByName("F") = CAgg(4);
  const ZilObj object = dict.AsZilObj(scratch.doc);
  ASSERT_EQ(gHost.zil->ObjectType(object), kZilDict);
  EXPECT_EQ(gHost.zil->ElementCount(object), 4);

  CAgg back(object);
  EXPECT_EQ(back.EntryByName("F").AsInt(), 4);
  EXPECT_EQ(BytesOf(back.EntryByName("Contents")), "note");
  EXPECT_EQ(back.EntryByName("Type").AsAtom(), gHost.core->InternAtom("Annot"));
  // Top is still 4 after passing through the low-level object, so the change of order for
  // rectangles is undone on the way back.
  EXPECT_EQ(back.EntryByName("Rect").AsFixedRect().top, Fixed::FromInt(4));
}

TEST_F(AggConversions, NestingIsBounded) {
  ScratchZilDoc scratch;
  CAgg deep;
  CAgg* level = &deep;
  // Each step turns the current empty value into an array of one and moves on to its element,
  // giving 1000 arrays inside one another.
  for (int i = 0; i < 1000; ++i) level = &level->ElementAt(0);
  *level = CAgg(1);
  // The conversion gives up with an error at such a depth instead of descending to the end.
  EXPECT_EQ(CatchHostError([&] { deep.AsZilObj(scratch.doc); }), kErrBadParameter);
}

}  // namespace
}  // namespace vidadi
