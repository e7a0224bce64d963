/*
 * Checks the cabinet, an ordered map from text keys to typed values, through the function table
 * that Sx() returns. Values go in with a put call for their type and come back with the matching
 * getter, which answers a default or null when the key or type does not fit. Other tests walk the
 * entries with a callback and follow ownership: texts, nested cabinets and pointers with a release
 * function pass to the cabinet that holds them. Misuse is expected to throw HostError.
 * OwnedCabinet holds the outermost cabinets, while handles from NewCabinet must be adopted or
 * destroyed by the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/runtime/cabinet/cabinet_test_support.h"

namespace verdant {
namespace {

using cabinet_testing::OwnedCabinet;
using cabinet_testing::Sx;

// Collects the keys in the order of enumeration. The callback captures nothing, so that it
// converts to a plain function pointer, and reaches the vector through the data argument. Each key
// is copied into a string and stays valid after the walk.
std::vector<std::string> KeysOf(SXCabinet cabinet) {
  std::vector<std::string> keys;
  Sx().EnumerateCabinet(
      cabinet,
      [](SXCabinet, const char* key, SXCabinetEntryType, void* data) {
        static_cast<std::vector<std::string>*>(data)->push_back(key);
        return true;
      },
      &keys);
  return keys;
}

TEST(HostCabinet, KeepsInsertionOrderAndReplacesInPlace) {
  OwnedCabinet cabinet;
  Sx().CabinetPutInt(cabinet, "zebra", 1);
  Sx().CabinetPutInt(cabinet, "apple", 2);
  Sx().CabinetPutInt(cabinet, "mango", 3);
  // Putting to an existing key keeps its place in the order, even though the value changes from an
  // integer to a double.
  Sx().CabinetPutDouble(cabinet, "apple", 2.5);
  EXPECT_EQ(KeysOf(cabinet), (std::vector<std::string>{"zebra", "apple", "mango"}));
  EXPECT_EQ(Sx().CabinetCount(cabinet), 3);
  EXPECT_EQ(Sx().CabinetGetDouble(cabinet, "apple", 0), 2.5);
  // The entry changed type: the integer getter answers its default.
  EXPECT_EQ(Sx().CabinetGetInt(cabinet, "apple", -7), -7);
  EXPECT_TRUE(Sx().CabinetRemove(cabinet, "zebra"));
  // The second removal finds nothing and says so with false, without throwing.
  EXPECT_FALSE(Sx().CabinetRemove(cabinet, "zebra"));
  EXPECT_EQ(KeysOf(cabinet), (std::vector<std::string>{"apple", "mango"}));
}

TEST(HostCabinet, UnicodeKeysStayApart) {
  // Keys that share their low bytes must not collide.
  OwnedCabinet cabinet;
  // The code points 0x0410, 0x4410 and 0x0010 all end in the byte 0x10. Keys cut down to one byte
  // per character would fall together and leave one entry instead of three.
  Sx().CabinetPutInt(cabinet, "\xd0\x90", 1);      // U+0410
  Sx().CabinetPutInt(cabinet, "\xe4\x90\x90", 2);  // U+4410
  Sx().CabinetPutInt(cabinet, "\x10", 3);
  EXPECT_EQ(Sx().CabinetCount(cabinet), 3);
  EXPECT_EQ(Sx().CabinetGetInt(cabinet, "\xd0\x90", 0), 1);
  EXPECT_EQ(Sx().CabinetGetInt(cabinet, "\xe4\x90\x90", 0), 2);
}

TEST(HostCabinet, EachTypeReadsBackAndReportsItsType) {
  OwnedCabinet cabinet;
  const SXAtom atom = CoreServed().table.InternAtom("Comment");
  Sx().CabinetPutBool(cabinet, "b", true);
  Sx().CabinetPutInt(cabinet, "i", -42);
  // Above the signed 32-bit maximum of 2147483647; passing through a signed integer would turn it
  // into -294967296.
  Sx().CabinetPutUns(cabinet, "u", 4000000000u);
  Sx().CabinetPutAtom(cabinet, "a", atom);
  Sx().CabinetPutDouble(cabinet, "d", 0.1);
  Sx().CabinetPutString(cabinet, "s", "plain");
  // The cabinet takes over the new text, so the test does not destroy it.
  Sx().CabinetPutText(cabinet, "t", Sx().TextFromString("note"));
  Sx().CabinetPutNull(cabinet, "n");
  int box = 5;
  // A pointer is stored under a type name, and the getter must give the same name: "Box" finds it,
  // "Other" answers null. The null last argument means that nothing is run when the entry goes.
  Sx().CabinetPutPointer(cabinet, "p", "Box", &box, nullptr);
  SXCabinet nested = Sx().NewCabinet();
  Sx().CabinetPutInt(nested, "inner", 9);
  Sx().CabinetPutCabinet(cabinet, "c", nested);

  EXPECT_TRUE(Sx().CabinetGetBool(cabinet, "b", false));
  EXPECT_EQ(Sx().CabinetGetInt(cabinet, "i", 0), -42);
  EXPECT_EQ(Sx().CabinetGetUns(cabinet, "u", 0), 4000000000u);
  EXPECT_EQ(Sx().CabinetGetAtom(cabinet, "a", kNullAtom), atom);
  EXPECT_EQ(Sx().CabinetGetDouble(cabinet, "d", 0), 0.1);
  EXPECT_STREQ(Sx().CabinetGetString(cabinet, "s"), "plain");
  SXText text = Sx().CabinetGetText(cabinet, "t");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::u16string(Sx().TextUnicode(text)), u"note");
  // The text getter hands out a text that the caller must destroy, unlike the nested cabinet
  // below, which stays with its parent.
  Sx().DestroyText(text);
  EXPECT_EQ(Sx().CabinetGetPointer(cabinet, "p", "Box"), &box);
  EXPECT_EQ(Sx().CabinetGetPointer(cabinet, "p", "Other"), nullptr);
  // The getter answers the very handle that was put in, so changes through either would reach the
  // same cabinet.
  EXPECT_EQ(Sx().CabinetGetCabinet(cabinet, "c"), nested);
  EXPECT_EQ(Sx().CabinetGetInt(nested, "inner", 0), 9);
  EXPECT_EQ(Sx().CabinetGetString(cabinet, "missing"), nullptr);

  std::vector<SXCabinetEntryType> types;
  Sx().EnumerateCabinet(
      cabinet,
      [](SXCabinet, const char*, SXCabinetEntryType type, void* data) {
        static_cast<std::vector<SXCabinetEntryType>*>(data)->push_back(type);
        return true;
      },
      &types);
  // The types come in insertion order, which also shows that null and pointer entries are reported
  // like the others.
  EXPECT_EQ(types,
            (std::vector<SXCabinetEntryType>{kCabinetBool, kCabinetInt, kCabinetUns, kCabinetAtom,
                                             kCabinetDouble, kCabinetString, kCabinetText,
                                             kCabinetNull, kCabinetPointer, kCabinetCabinet}));
}

TEST(HostCabinet, PointerReleaseRunsOnceWhenTheEntryGoes) {
  // Static, so that the lambda can count without a capture and still convert to a function
  // pointer. It is set to zero again because a static keeps its value when the test is repeated in
  // one process.
  static int released = 0;
  released = 0;
  const auto release = [](void*) { ++released; };
  {
    OwnedCabinet cabinet;
    Sx().CabinetPutPointer(cabinet, "p", "Box", &released, release);
    Sx().CabinetPutPointer(cabinet, "p", "Box", &released, release);  // replaces the first
    EXPECT_EQ(released, 1);
    Sx().CabinetPutPointer(cabinet, "q", "Box", &released, release);
  }
  // One release came from the replacement. The end of the scope destroys the cabinet with its
  // entries "p" and "q", which adds two more.
  EXPECT_EQ(released, 3);
}

TEST(HostCabinet, NestedCabinetsBelongToTheirParent) {
  OwnedCabinet parent;
  SXCabinet child = Sx().NewCabinet();
  Sx().CabinetPutCabinet(parent, "child", child);
  // The parent owns it now: no one else may destroy or adopt it.
  EXPECT_THROW(Sx().DestroyCabinet(child), HostError);
  OwnedCabinet other;
  EXPECT_THROW(Sx().CabinetPutCabinet(other, "again", child), HostError);
  // A cabinet cannot hold itself, directly or through a child.
  SXCabinet loose = Sx().NewCabinet();
  EXPECT_THROW(Sx().CabinetPutCabinet(loose, "me", loose), HostError);
  // The refused put did not take ownership, so the test still has to destroy this cabinet.
  Sx().DestroyCabinet(loose);
  // The parent already holds the child, so this would close a ring in which each cabinet owns the
  // other.
  EXPECT_THROW(Sx().CabinetPutCabinet(child, "up", parent), HostError);
  // Replacing the entry ends the child; its handle is no longer live.
  Sx().CabinetPutNull(parent, "child");
  EXPECT_THROW(Sx().CabinetCount(child), HostError);
}

TEST(HostCabinet, BadHandlesAndKeysAreRefused) {
  int notACabinet = 0;
  // A non-null address that NewCabinet never gave out, so a check for null alone would not be
  // enough to refuse it.
  auto* fake = reinterpret_cast<SXCabinet>(&notACabinet);
  EXPECT_THROW(Sx().CabinetCount(fake), HostError);
  EXPECT_THROW(Sx().CabinetPutInt(fake, "k", 1), HostError);
  OwnedCabinet cabinet;
  EXPECT_THROW(Sx().CabinetPutInt(cabinet, nullptr, 1), HostError);
  EXPECT_THROW(Sx().CabinetPutString(cabinet, "k", nullptr), HostError);
  EXPECT_NO_THROW(Sx().DestroyCabinet(nullptr));
}

TEST(HostCabinet, EqualityFollowsOrderTypesAndValues) {
  // Both integers are 1, so swapping the keys changes only their order. Each call also creates its
  // own text, so equal cabinets must compare the contents of texts and not their handles.
  const auto fill = [](SXCabinet c, bool swap, double ratio) {
    Sx().CabinetPutInt(c, swap ? "b" : "a", 1);
    Sx().CabinetPutInt(c, swap ? "a" : "b", 1);
    Sx().CabinetPutDouble(c, "r", ratio);
    Sx().CabinetPutText(c, "t", Sx().TextFromString("same"));
  };
  OwnedCabinet a, b, swapped, other;
  fill(a, false, 0.5);
  fill(b, false, 0.5);
  fill(swapped, true, 0.5);
  fill(other, false, 0.25);
  EXPECT_TRUE(Sx().CabinetsEqual(a, b));
  EXPECT_FALSE(Sx().CabinetsEqual(a, swapped));
  EXPECT_FALSE(Sx().CabinetsEqual(a, other));
  // The put replaces "a" in place, so order and number stay equal and only the type can make the
  // difference.
  Sx().CabinetPutUns(b, "a", 1);  // same number, other type
  EXPECT_FALSE(Sx().CabinetsEqual(a, b));
}

TEST(HostCabinet, EnumerationSurvivesChangesAndStops) {
  OwnedCabinet cabinet;
  for (const char* key : {"one", "two", "three"}) Sx().CabinetPutInt(cabinet, key, 1);
  struct Walk {
    std::vector<std::string> seen;
  } walk;
  Sx().EnumerateCabinet(
      cabinet,
      [](SXCabinet c, const char* key, SXCabinetEntryType, void* data) {
        auto& w = *static_cast<Walk*>(data);
        w.seen.push_back(key);
        // The walk goes "one", then "three". Removal happens during the first visit, before "two"
        // is reached; on the second visit it finds nothing, and the put below merely replaces
        // "four".
        Sx().CabinetRemove(c, "two");      // not reported once removed
        Sx().CabinetPutInt(c, "four", 4);  // added during the walk: not reported
        return true;
      },
      &walk);
  EXPECT_EQ(walk.seen, (std::vector<std::string>{"one", "three"}));

  int calls = 0;
  Sx().EnumerateCabinet(
      cabinet,
      [](SXCabinet, const char*, SXCabinetEntryType, void* data) {
        ++*static_cast<int*>(data);
        // Returning false ends the walk, so only the first of the three entries left is visited.
        return false;
      },
      &calls);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace verdant
