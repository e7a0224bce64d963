/*
 * Checks that CAgg values can be stored in host cabinets and read back unchanged. ToCabinet writes
 * a dictionary or an array out under escaped keys, and AssignCabinet rebuilds the value, choosing
 * between array and dictionary by looking at the keys. AssignAtomCabinet reads the same kind of
 * cabinet into a dictionary keyed by atoms. The tests look into the cabinet itself through the
 * host's table as well, so the stored form is pinned along with the round trip. StartHost has to
 * run before any of this, since texts, atoms and cabinets all go through gHost.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/cabinet/cabinet_key_escape.h"
#include "tests/core/agg/agg_test_support.h"

namespace vidadi {
namespace {

using namespace agg_testing;

class AggCabinets : public ::testing::Test {
 protected:
  void SetUp() override { StartHost(); }
  const SXExtraTable& Sx() { return *gHost.sxExtra.table; }
};

// Owns one cabinet handle and destroys it at the end of the scope, on a failed ASSERT too.
// ToCabinet and NewCabinet leave that duty to the caller, so each handle belongs in exactly one of
// these.
struct Cabinet {
  SXCabinet handle;
  ~Cabinet() { gHost.sxExtra->DestroyCabinet(handle); }
};

// EscapeCabinetKey hands back a new text, which the smart pointer releases once its bytes are
// copied.
std::string Escaped(const TextString* text) {
  const CTextStringPtr escaped(EscapeCabinetKey(text));
  return TextString::GetBytes(escaped.get());
}

TEST_F(AggCabinets, KeysEscapeAndComeBack) {
  struct Case {
    const char* key;
    const char* escaped;
  };
  // A character that may not stand in a key becomes an underscore and four hex digits: the space
  // is _0020 and the dot _002e, so "Doc 1.pdf" gives Doc, _0020, 1, _002e, pdf.
  for (const Case& c :
       {Case{"Doc 1.pdf", "Doc_00201_002epdf"}, Case{"", "_sSs_"}, Case{"plain", "plain"}}) {
    const CTextStringPtr key = Text(c.key);
    EXPECT_EQ(Escaped(key.get()), c.escaped);
    CTextStringPtr back = Text("");
    // The result is written into the text passed second, so one has to exist beforehand.
    UnescapeCabinetKey(Text(c.escaped).get(), back.get());
    EXPECT_EQ(TextString::Compare(back.get(), key.get()), 0) << c.key;
  }
}

TEST_F(AggCabinets, UnicodeKeysKeepTheirCharacters) {
  // Two keys that share their low bytes must stay two keys.
  const CTextStringPtr a(TextString::FromUnicodeZ(u"\u0410b"));
  // U+0410 and U+4410 both end in the byte 0x10; keys cut to bytes would collide.
  const CTextStringPtr b(TextString::FromUnicodeZ(u"\u4410b"));
  EXPECT_EQ(Escaped(a.get()), "_0410b");
  CAgg dict;
  dict.EntryByTextKey(a.get()) = CAgg(1);
  dict.EntryByTextKey(b.get()) = CAgg(2);
  const Cabinet cabinet{dict.ToCabinet()};
  // One entry here would mean that the second key had overwritten the first.
  EXPECT_EQ(Sx().CabinetCount(cabinet.handle), 2);
  CAgg back;
  back.AssignCabinet(cabinet.handle);
  EXPECT_EQ(back.EntryByTextKey(a.get()).AsInt(), 1);
  EXPECT_EQ(back.EntryByTextKey(b.get()).AsInt(), 2);
}

TEST_F(AggCabinets, ArraysBecomeIndexedCabinets) {
  CAgg array = ArrayOf({CAgg(1), CAgg(2), CAgg(3)});
  const Cabinet cabinet{array.ToCabinet()};
  // Each element is stored under its index as text, so key "2" holds the third one.
  EXPECT_EQ(Sx().CabinetGetInt(cabinet.handle, "2", 0), 3);
  CAgg back;
  back.AssignCabinet(cabinet.handle);
  ASSERT_EQ(back.GetKind(), kAggArray);
  EXPECT_EQ(back.AsArray()[1].AsInt(), 2);

  // Keys 0 and 2 without a 1 do not make a full run of indexes, so the cabinet is read as a
  // dictionary and no element is invented.
  const Cabinet gap{Sx().NewCabinet()};
  Sx().CabinetPutInt(gap.handle, "0", 1);
  Sx().CabinetPutInt(gap.handle, "2", 1);
  CAgg dict;
  dict.AssignCabinet(gap.handle);
  EXPECT_EQ(dict.GetKind(), kAggStringDict);

  CAgg empty(5);
  // A null cabinet replaces the old value, here 5, with an array of no elements.
  empty.AssignCabinet(nullptr);
  EXPECT_EQ(empty.GetKind(), kAggArray);
  EXPECT_TRUE(empty.AsArray().empty());
}

TEST_F(AggCabinets, EntriesOfEveryKindRoundTrip) {
  SXStream stream = gHost.support->OpenMemoryStream("s", 1);
  CAgg dict;
  dict.EntryByName("a b") = TextValue("text");
  dict.EntryByName("flag") = CAgg(true);
  dict.EntryByName("n") = CAgg(-4);
  dict.EntryByName("d") = CAgg(0.25);
  dict.EntryByName("atom") = CAgg(gHost.core->InternAtom("Name"));
  // Naming an entry is enough to create it, with no value in it.
  dict.EntryByName("null");
  dict.EntryByName("nested").EntryByName("x") = CAgg(1);
  dict.EntryByName("stream").AsStream() = stream;
  dict.EntryByName("rect") = CAgg(FixedRect{{}, Fixed::FromInt(2), Fixed::FromInt(3), {}});
  const Cabinet cabinet{dict.ToCabinet()};
  EXPECT_EQ(Sx().CabinetGetInt(cabinet.handle, "n", 0), -4);
  // The host's table knows nothing of the escaping, so the stored key must be spelled out.
  SXText stored = Sx().CabinetGetText(cabinet.handle, "a_0020b");
  EXPECT_NE(stored, nullptr);
  // The text returned belongs to the caller.
  Sx().DestroyText(stored);

  CAgg back;
  back.AssignCabinet(cabinet.handle);
  EXPECT_EQ(BytesOf(back.EntryByName("a b")), "text");
  EXPECT_TRUE(back.EntryByName("flag").AsBool());
  // 0.25 is exact in binary, so equality is a fair test.
  EXPECT_EQ(back.EntryByName("d").AsDouble(), 0.25);
  EXPECT_EQ(back.EntryByName("atom").AsAtom(), gHost.core->InternAtom("Name"));
  EXPECT_EQ(back.EntryByName("null").GetKind(), kAggEmpty);
  EXPECT_EQ(back.EntryByName("nested").EntryByName("x").AsInt(), 1);
  EXPECT_EQ(back.EntryByName("stream").GetKind(), kAggStream);
  // The very same handle comes back. The values do not own it, and the test closes it once, at the
  // end.
  EXPECT_EQ(back.EntryByName("stream").AsStream(), stream);
  EXPECT_EQ(back.EntryByName("rect").AsFixedRect().right, Fixed::FromInt(3));
  gHost.support->CloseStream(stream);
}

TEST_F(AggCabinets, AtomKeyedReadingAndColours) {
  ColorValue rgb{};
  SetColorValue(rgb, kColorRGB, Fixed::FromInt(1), {}, Fixed::FromInt(1), {});
  const Cabinet colour{ColorToCabinet(rgb)};
  // An RGB colour takes one entry more than its three components.
  EXPECT_EQ(Sx().CabinetCount(colour.handle), 4);
  const Cabinet cabinet{Sx().NewCabinet()};
  Sx().CabinetPutInt(cabinet.handle, "Width", 2);
  CAgg value;
  // The keys are interned on reading, so the entry is found by atom afterwards.
  value.AssignAtomCabinet(cabinet.handle);
  EXPECT_EQ(value.GetKind(), kAggAtomDict);
  EXPECT_EQ(value.EntryByAtom(gHost.core->InternAtom("Width")).AsInt(), 2);
}

}  // namespace
}  // namespace vidadi
