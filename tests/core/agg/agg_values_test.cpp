/*
 * Checks the value type by itself, with no PDF behind it: defaults, deep copies, equality, and how
 * long shared objects and streams live. Reading a value as another kind converts it in place, so a
 * test that still needs the original reads a copy or a temporary; BytesOf makes such a copy
 * through its by-value parameter. The stream tests compare with the number of streams open at
 * their start, because other streams may be open in the host.
 */
#include <gtest/gtest.h>

#include "host/runtime/files/host_stream.h"
#include "tests/core/agg/agg_test_support.h"

namespace vidadi {
namespace {

using namespace agg_testing;

class AggValues : public ::testing::Test {
 protected:
  void SetUp() override { StartHost(); }
};

TEST_F(AggValues, EmptyValueGivesDefaults) {
  EXPECT_EQ(CAgg().GetKind(), kAggEmpty);
  EXPECT_EQ(CAgg().AsInt(), 0);
  EXPECT_EQ(CAgg().AsAtom(), kNullAtom);
  EXPECT_FALSE(CAgg().AsBool());
  EXPECT_EQ(CAgg().AsFixedMatrix(), kIdentityFixedMatrix);
  EXPECT_GE(CAgg().AsDateTime().year, 2024);  // the current date
  EXPECT_EQ(BytesOf(CAgg()), "");
}

TEST_F(AggValues, CopiesAreDeepAndEqual) {
  CAgg dict;
  dict.EntryByName("name") = TextValue("Ann");
  dict.EntryByName("list") = ArrayOf({CAgg(1), CAgg(2.5)});
  CAgg copy = dict;
  EXPECT_TRUE(copy == dict);
  copy.EntryByName("list").ElementAt(0) = CAgg(7);
  EXPECT_FALSE(copy == dict);
  // Still 1 and not 7: the nested list was copied along with the dictionary.
  EXPECT_EQ(dict.EntryByName("list").ElementAt(0).AsInt(), 1);
  // Assigning a value its own entry keeps the entry alive while copying.
  dict = dict.EntryByName("list");
  EXPECT_EQ(dict.AsArray().size(), 2u);
}

TEST_F(AggValues, EqualityByKind) {
  ColorValue a{};
  ColorValue b{};
  SetColorValue(a, kColorCMYK, Fixed::FromInt(1), {}, {}, Fixed::FromInt(1));
  SetColorValue(b, kColorCMYK, Fixed::FromInt(1), {}, {}, Fixed::FromInt(0));
  EXPECT_FALSE(CAgg(a) == CAgg(b));  // differ only in the fourth component
  SetColorValue(b, kColorCMYK, Fixed::FromInt(1), {}, {}, Fixed::FromInt(1));
  EXPECT_TRUE(CAgg(a) == CAgg(b));
  // Without a colour space the components do not count, so a first component of 1 equals one of 0.
  ColorValue none1{kColorNone, {Fixed::FromInt(1)}};
  ColorValue none2{kColorNone, {}};
  EXPECT_TRUE(ColorValuesEqual(&none1, &none2));
  ColorValue odd{9, {}};
  EXPECT_FALSE(ColorValuesEqual(&odd, &none2));
  EXPECT_FALSE(ColorValuesEqual(&odd, nullptr));
  EXPECT_FALSE(CAgg(1) == CAgg(1.0));  // different kinds
  EXPECT_TRUE(TextValue("x") == TextValue("x"));
}

TEST_F(AggValues, SharedObjectIsCountedByItsValues) {
  // Kind 23 values made by conversion hold a fresh object each; copies share it.
  CAgg value;
  // The pointer is borrowed: value owns the object, which stays alive as long as value or a copy
  // holds it.
  CVoidStarRefCnt* object = value.AsShared();
  EXPECT_EQ(object->count(), 1);
  {
    CAgg copy1 = value;
    CAgg copy2 = copy1;
    // One for value and one for each copy. Both copies end with the block, which brings the count
    // back to 1.
    EXPECT_EQ(object->count(), 3);
    EXPECT_TRUE(copy2 == value);
  }
  EXPECT_EQ(object->count(), 1);
}

TEST_F(AggValues, CopiedClosingStreamClosesOnce) {
  const std::size_t openBefore = verdant::OpenStreamCount();
  {
    CAgg value;
    // Kind 1 marks the stream to be closed by the values that hold it, when the last of them lets
    // go.
    value.SetStreamKind(1) = gHost.support->OpenMemoryStream("abc", 3);
    CAgg copy = value;
    value.Clear();  // the copy still holds the stream open
    EXPECT_EQ(verdant::OpenStreamCount(), openBefore + 1);
    EXPECT_EQ(BytesOf(copy), "abc");
  }
  EXPECT_EQ(verdant::OpenStreamCount(), openBefore);
}

TEST_F(AggValues, StreamWithoutCloseFlagIsReadAndLeftOpen) {
  // The marker at the end makes 10003 bytes and would be missing if the last, partly filled block
  // were lost.
  std::string big(10000, 'x');
  big += "end";
  SXStream stream = gHost.support->OpenMemoryStream(big.data(), big.size());
  CAgg value;
  value.AsStream() = stream;
  EXPECT_EQ(BytesOf(value), big);                                 // read in several blocks
  EXPECT_EQ(gHost.support->ReadFile(nullptr, 1, 0, stream), 0u);  // still open
  // Without the close flag the value does not own the stream, so the test closes what it opened.
  gHost.support->CloseStream(stream);
}

}  // namespace
}  // namespace vidadi
