/*
 * Checks CAgg as a container: dictionaries with text or atom keys, and arrays that split into rows
 * or change hands whole. Access converts a value in place, so calling EntryByName or AsArrayRef on
 * an empty one turns it into a dictionary or an array, and the references returned point into the
 * value itself. The tests therefore watch the kind and the size after each access, and work on
 * copies where several operations start from the same data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/core/agg/agg_test_support.h"

namespace vidadi {
namespace {

using namespace agg_testing;

class AggContainers : public ::testing::Test {
 protected:
  void SetUp() override { StartHost(); }
};

// Gives the keys in the dictionary's own order, which the sorting test relies on. The parameter is
// not const because AsStringDict may convert the value.
std::vector<std::string> KeysOf(CAgg& value) {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : value.AsStringDict())
    keys.emplace_back(TextString::GetBytes(key.get()));
  return keys;
}

TEST_F(AggContainers, EntryAccessConvertsAndInserts) {
  CAgg value;
  // Two effects in one call: the empty value becomes a string dictionary, and an empty entry is
  // added to it.
  CAgg& entry = value.EntryByName("key");
  EXPECT_EQ(entry.GetKind(), kAggEmpty);
  EXPECT_EQ(value.GetKind(), kAggStringDict);
  EXPECT_EQ(value.AsStringDict().size(), 1u);
  EXPECT_FALSE(value.HasEntryByName("other"));  // asking inserts nothing
  EXPECT_EQ(value.AsStringDict().size(), 1u);
}

TEST_F(AggContainers, AtomDictionaryLookupsDoNotIntern) {
  CAgg value;
  value.EntryByAtom(gHost.core->InternAtom("Known")) = CAgg(1);
  EXPECT_EQ(value.GetKind(), kAggAtomDict);
  EXPECT_TRUE(value.HasEntryByName("Known"));
  EXPECT_FALSE(value.HasEntryByName("NeverInternedAnywhere42"));
  // The failed lookup above must not have created the atom. This holds only while nothing else in
  // the process interns that name, hence its odd spelling.
  EXPECT_EQ(gHost.core->FindAtom("NeverInternedAnywhere42"), kNullAtom);
  // Text keys on an atom dictionary go through atoms.
  EXPECT_EQ(value.EntryByName("Known").AsInt(), 1);
  value.RemoveEntryByAtom(gHost.core->InternAtom("Known"));
  EXPECT_TRUE(value.IsEmptyDict());
}

TEST_F(AggContainers, NumericKeysSortByValue) {
  CAgg value;
  for (const char* key : {"a", "10", "9", "007", "12345678901234567890"})
    value.EntryByName(key) = CAgg(1);
  // Numbers come first, by value: 7, 9, 10, where plain text order would put "10" before "9". The
  // 20-digit key is beyond a signed 64-bit integer and still sorts as a number, ahead of "a".
  EXPECT_EQ(KeysOf(value),
            (std::vector<std::string>{"007", "9", "10", "12345678901234567890", "a"}));
  value.EntryByName("7") = CAgg(2);  // the same key as "007"
  // "007" and "7" compare equal, so the write lands on the old entry and the count stays at 5.
  EXPECT_EQ(value.AsStringDict().size(), 5u);
}

TEST_F(AggContainers, MergeIntersectSubtract) {
  CAgg base;
  base.EntryByName("a") = CAgg(1);
  base.EntryByName("nested").EntryByName("x") = CAgg(1);
  base.EntryByName("nested").EntryByName("y") = CAgg(2);
  CAgg other;
  other.EntryByName("b") = CAgg(2);
  other.EntryByName("nested").EntryByName("y") = CAgg(3);

  CAgg deep = base;
  // A deep merge goes into "nested": x stays 1 from the base, and y becomes 3 from the other side.
  deep.MergeDict(other, true);
  EXPECT_EQ(deep.EntryByName("nested").EntryByName("x").AsInt(), 1);
  EXPECT_EQ(deep.EntryByName("nested").EntryByName("y").AsInt(), 3);
  CAgg shallow = base;
  shallow.MergeDict(other, false);
  // A shallow merge replaces "nested" as a whole, so x is lost with the old one.
  EXPECT_FALSE(shallow.EntryByName("nested").HasEntryByName("x"));

  CAgg common = deep;
  // An entry survives only if both sides hold it with an equal value: "a" is missing from `other`,
  // and "nested" there has no x.
  common.IntersectDict(other);
  EXPECT_EQ(KeysOf(common), (std::vector<std::string>{"b"}));  // "nested" differs

  CAgg rest = deep;
  CAgg remove;
  remove.EntryByName("a") = CAgg(1);
  remove.EntryByName("nested").EntryByName("x") = CAgg(1);
  remove.EntryByName("nested").EntryByName("y") = CAgg(3);
  // Both x and y match in value and go, which leaves "nested" with nothing in it.
  rest.SubtractDict(remove, true);
  EXPECT_EQ(KeysOf(rest), (std::vector<std::string>{"b"}));  // the emptied dictionary went too
}

TEST_F(AggContainers, RowsSplitAndFlatten) {
  CAgg value = ArrayOf({CAgg(1), CAgg(2), CAgg(3), CAgg(4), CAgg(5)});
  // Five elements in rows of two make 2, 2 and 1; the last row is not padded. The value itself is
  // changed, so `rows` is not used again after FlattenRows.
  CAggArray& rows = value.SplitIntoRows(2);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].AsArray().size(), 2u);
  EXPECT_EQ(rows[2].AsArray().size(), 1u);
  CAggArray& flat = value.FlattenRows();
  ASSERT_EQ(flat.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(flat[i].AsInt(), i + 1);
  EXPECT_EQ(CatchHostError([&] { value.SplitIntoRows(0); }), kErrBadParameter);
}

TEST_F(AggContainers, ArraysHandedInAndTakenOut) {
  CAgg value;
  std::unique_ptr<CAggArray>& owner = value.AsArrayRef();  // now an empty array
  EXPECT_EQ(value.GetKind(), kAggArray);
  // `owner` is the value's own pointer, so assigning to it swaps the contents without a copy.
  owner = std::make_unique<CAggArray>(std::vector<CAgg>{CAgg(1), TextValue("two")});
  EXPECT_EQ(BytesOf(value.ElementAt(1)), "two");

  // Moving out leaves a null pointer in a value whose kind is still array; the checks below run on
  // that state.
  const std::unique_ptr<CAggArray> taken = std::move(value.AsArrayRef());
  EXPECT_EQ(taken->size(), 2u);
  // What is left reads, copies and compares as an empty array.
  CAgg copy = value;
  EXPECT_TRUE(copy == ArrayOf({}));
  EXPECT_TRUE(value == copy);
  EXPECT_TRUE(value.AsArray().empty());
  // Puts the null pointer back, since the access before may have supplied a new array, and so
  // tests conversion from that state too.
  value.AsArrayRef().reset();
  value.ConvertTo(kAggStringDict);
  EXPECT_TRUE(value.IsEmptyDict());
}

TEST_F(AggContainers, LowLevelArraysSplitIntoRows) {
  ScratchZilDoc scratch;
  CAgg numbers = ArrayOf({CAgg(1), CAgg(2), CAgg(3)});
  // This value holds a low-level array object, not a CAgg array, so splitting has to convert it
  // first.
  CAgg object(numbers.AsZilObj(scratch.doc));
  CAggArray& rows = object.SplitIntoRows(2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].AsArray()[0].AsInt(), 3);
}

}  // namespace
}  // namespace vidadi
