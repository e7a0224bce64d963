// Icons of the plug-in's images through the live host: pictures from our
// resources and the icon theme, the state names asked for, the cache, and
// streams that are always closed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/image_table.h"
#include "core/icons/state_icons.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/host_stream.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

class StateIconsTest : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }

  static std::array<std::int32_t, 2> SizeOf(VerdIcon icon) {
    std::array<std::int32_t, 2> size{};
    gHost.verdView->IconSize(icon, &size[0], &size[1]);
    return size;
  }
};

TEST_F(StateIconsTest, ImageNumbersFollowTheTable) {
  EXPECT_EQ(ImageIdOfName("A_Accept_Sm_N.png"), 1);
  EXPECT_EQ(ImageIdOfName("A_NoteToolDyn_Sm_N.bundle"), 101);
  EXPECT_EQ(ImageIdOfName("A_RedactionAnnotation_83x83_N.png"), 324);
  EXPECT_EQ(ImageIdOfName("A_Accept_Sm_D.png"), 0);
  EXPECT_STREQ(ImageNameOfId(324), "A_RedactionAnnotation_83x83_N.png");
  EXPECT_EQ(ImageNameOfId(340), nullptr);  // past the last row, 339
}

TEST_F(StateIconsTest, EveryPictureTheImageListNamesHasANumberAndLoads) {
  std::ifstream list(verdant::testing::BuildFolder() / "share/vidadi/images/images.txt");
  ASSERT_TRUE(list.good());
  int named = 0;
  for (std::string line; std::getline(list, line);) {
    if (line.empty() || line.front() == '#') continue;
    const std::string name = line.substr(0, line.find(' '));
    ++named;
    EXPECT_GT(ImageIdOfName(name.c_str()), 0) << name << " has no number: nothing can show it";
    const VerdIcon icon = GetCachedIcon(name.c_str());
    ASSERT_NE(icon, nullptr) << name;
    // Pictures decode when first measured or drawn: each must have one.
    EXPECT_GT(SizeOf(icon)[0], 0) << name << " holds no picture";
  }
  EXPECT_GT(named, 100);
}

TEST_F(StateIconsTest, AnIconLoadsFromOurResourcesOnceAndClosesItsStreams) {
  const std::size_t open = verdant::OpenStreamCount();
  const VerdIcon note = GetCachedIcon("A_NoteToolDyn_Sm_N.bundle");
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(SizeOf(note), (std::array<std::int32_t, 2>{48, 48}));  // a scalable picture
  EXPECT_EQ(GetCachedIcon("A_NoteToolDyn_Sm_N.bundle"), note);
  // A picture that is not square keeps its shape and its own size.
  EXPECT_EQ(SizeOf(GetCachedIcon("A_DocAndComments_140x85_N.png")),
            (std::array<std::int32_t, 2>{280, 170}));
  // One from the installed icon theme.
  EXPECT_NE(GetCachedIcon("A_RectangleDyn_Sm_N.bundle"), nullptr);
  EXPECT_EQ(verdant::OpenStreamCount(), open);
}

TEST_F(StateIconsTest, NamesWithoutAPictureGiveNoIconAndAreNotAskedAgain) {
  const std::size_t open = verdant::OpenStreamCount();
  for (const std::string& name :
       {std::string("C_Arrow_Md_N.png"),    // in the table, no picture installed
        std::string("Z_Nothing_Sm_N.png"),  // not in the table
        std::string(256, 'A') + ".png"}) {  // too long to be a name
    EXPECT_EQ(GetCachedIcon(name.c_str()), nullptr) << name;
    EXPECT_EQ(GetCachedIcon(name.c_str()), nullptr) << name;
  }
  EXPECT_EQ(GetCachedIcon(nullptr), nullptr);
  EXPECT_EQ(verdant::OpenStreamCount(), open);
}

TEST_F(StateIconsTest, TheHostRefusesStreamsWithoutAPictureAndStillClosesThem) {
  const std::size_t open = verdant::OpenStreamCount();
  const char words[] = "no picture here";
  VerdIconStream stream{gHost.support->OpenMemoryStream(words, sizeof words), kVerdIconNormal, 0};
  EXPECT_EQ(CatchHostError([&] { gHost.verdView->NewIconFromStreams(kVerdIconImage, &stream, 1); }),
            kErrGeneral);
  EXPECT_EQ(verdant::OpenStreamCount(), open);
}

TEST_F(StateIconsTest, PicturesDecodedWhenFirstUsedKeepTheFallbackToAnotherState) {
  // Icons are decoded when first measured or drawn; a normal state without a
  // picture, or with one that does not decode, takes the highlighted one's.
  std::ifstream file(verdant::testing::BuildFolder() / "share/vidadi/images/note.svg",
                     std::ios::binary);
  const std::string picture((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
  ASSERT_FALSE(picture.empty());
  const std::string broken = "\x89PNG\r\n\x1a\n" + std::string(40, '\0');
  const struct {
    const char* what;
    std::string normal;
  } cases[] = {{"a picture in each state", picture},
               {"no normal picture", ""},
               {"a normal one that does not decode", broken}};
  for (const auto& c : cases) {
    const std::size_t open = verdant::OpenStreamCount();
    VerdIconStream streams[] = {
        {gHost.support->OpenMemoryStream(c.normal.data(), c.normal.size()), kVerdIconNormal, 0},
        {gHost.support->OpenMemoryStream(picture.data(), picture.size()), kVerdIconHighlighted, 0}};
    const VerdIcon icon = gHost.verdView->NewIconFromStreams(kVerdIconImage, streams, 2);
    ASSERT_NE(icon, nullptr) << c.what;
    EXPECT_EQ(verdant::OpenStreamCount(), open) << c.what;
    EXPECT_EQ(SizeOf(icon), (std::array<std::int32_t, 2>{48, 48})) << c.what;
  }
}

}  // namespace
}  // namespace vidadi
