// Sound comments: the speaker icon sizes the rectangle, a WAVE file given
// by its path becomes the comment's sound stream, and a file that is no
// sound changes nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "tests/types/note/icon_fixture.h"

namespace vidadi::icon_tests {
namespace {

using SoundTest = IconAnnotTest;

// No rectangle is given, so the icon's size decides it. The text reads left, bottom, right, top:
// the speaker takes 20 by 15 (100 to 120, 85 to 100) and the microphone 13 by 18 (100 to 113, 82
// to 100). The upper left corner (100, 100) stays fixed while the other two sides move.
TEST_F(SoundTest, TheSpeakerHangsFromItsPointAndTheMicRefitsIt) {
  CPDAnnot* sound = Create("Sound", Props({}));
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(RectText(DictOf(sound), "Rect"), "100 85 120 100");
  sound->SetProperty(A("soundIcon"), CAgg(A("Mic")), AnnotChange::kQuiet);
  EXPECT_EQ(RectText(DictOf(sound), "Rect"), "100 82 113 100");
  CAgg absent, open;
  sound->GetProperty(A("SZilObj"), absent);
  // Without a soundPath the comment has no sound object, and the property answers with a null
  // object.
  EXPECT_EQ(gHost.zil->ObjectType(absent.AsZilObj()), kZilNull);
  sound->GetProperty(A("popupOpen"), open);
  EXPECT_FALSE(open.AsBool());
}

// The header's numbers are stored low byte first: 0x11 0x2B is 0x2B11 = 11025 samples a second,
// and 0x22 0x56 is 22050 bytes a second, two for each sample.
TEST_F(SoundTest, AWaveFileBecomesTheSoundStream) {
  // 16-bit mono at 11025 samples a second: two samples.
  const unsigned char wave[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W',  'A',  'V',  'E',
                                'f',  'm',  't', ' ', 16,   0,    0, 0, 1,    0,    1,    0,
                                0x11, 0x2B, 0,   0,   0x22, 0x56, 0, 0, 2,    0,    16,   0,
                                'd',  'a',  't', 'a', 4,    0,    0, 0, 0x01, 0x02, 0x03, 0x04};
  const auto path = samples_.folder() / "note.wav";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Create reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(wave), sizeof wave);
  const CTextStringPtr text(path.string().c_str());
  CPDAnnot* sound = Create("Sound", Props({{"soundPath", CAgg(text.get())}}));
  ASSERT_NE(sound, nullptr);
  const ZilObj stream = gHost.zil->DictGet(DictOf(sound), A("Sound"));
  ASSERT_EQ(gHost.zil->ObjectType(stream), kZilStream);
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(stream, A("Type"))), A("Sound"));
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(stream, A("R"))), 11025);
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(stream, A("C"))), 1);
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(stream, A("B"))), 16);
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(stream, A("E"))), A("Signed"));
  // PDF sound streams want the high byte first, so each 16-bit sample is swapped: 01 02 03 04
  // becomes 02 01 04 03.
  EXPECT_EQ(StreamText(stream), "\x02\x01\x04\x03");

  // Not a sound: refused, and the one it has stays.
  const auto bogus = samples_.folder() / "bogus.wav";
  std::ofstream(bogus) << "not a wave";
  CAgg change = Props({{"soundPath", CAgg(CTextStringPtr(bogus.string().c_str()).get())}});
  // The refusal arrives as a host error, which CatchHostError turns into a nonzero code. The check
  // after it compares object identity, so even an equal copy of the old stream would fail.
  EXPECT_NE(CatchHostError([&] { sound->SetProperties(change, AnnotChange::kQuiet); }), 0);
  EXPECT_TRUE(SameObject(gHost.zil->DictGet(DictOf(sound), A("Sound")), stream));
}

}  // namespace
}  // namespace vidadi::icon_tests
