// Pages as forms: with and without comments, turned back from their
// rotation, clipped and given a background, placed on new pages of another
// document and rendered.
#include <gtest/gtest.h>

#include <regex>

#include "appearance/pageform/page_form_builder.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "core/text/scoped_pd_page.h"
#include "tests/appearance/writer/drawn_page.h"

namespace vidadi::content_tests {
namespace {

// Turns drawn pages into form XObjects with BuildAppearanceForPage and checks the forms by their
// entries and stream text and, where they are placed, by pixels. The source pages are in doc_; the
// forms are built into scratch_, a second document, so a form has to bring along what it needs.
// Place paints a form on a new scratch page, and SaveChecked and RenderPage turn that into a
// picture. Scratch pages are numbered from 1 in the order of the Place calls.
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Place paints a grey of 0.5, and 0.5 × 255 = 127.5 comes out as 128, or 0x80, in each channel.
constexpr std::uint32_t kGrey = 0x808080;  // the ground under placed forms

// Colours are 0xRRGGBB with a zero top byte; the bare shift by 16 relies on that, as anything
// above red would be read as part of it.
bool Reddish(std::uint32_t c) { return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) < 0x60; }
bool Bluish(std::uint32_t c) { return (c & 0xFF) > 0xC0 && (c >> 16) < 0x60; }

int Count(const std::string& text, const std::string& op) {
  // The space before an operator is consumed but the one after is only looked at, so "re re"
  // counts as two. op goes in as a regular expression, so one with a special character, such as
  // T*, would have to be escaped.
  const std::regex word("(^|\\s)" + op + "(?=\\s|$)");
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), word), {}));
}

class PageForms : public DrawnPageTest {
 protected:
  void SetUp() override {
    DrawnPageTest::SetUp();
    // Made after the base set-up and closed before the base tear-down, so that the scratch
    // document lives within the fixture's own lifetime.
    scratch_ = gHost.pdModel->NewScratchDoc();
  }
  void TearDown() override {
    gHost.pdModel->CloseDoc(scratch_);
    DrawnPageTest::TearDown();
  }
  ZilDoc Target() const { return gHost.pdModel->ZilDocOfDoc(scratch_); }

  /// A new page of the scratch document as large as the form's turned box,
  /// painting the form at its centre over a grey ground.
  void Place(ZilObj form, bool turned) {
    FixedRect box{};
    ReadRectEntry(form, A("BBox"), box);
    Fixed width = box.right - box.left, height = box.top - box.bottom;
    // A quarter turn swaps the sides: a box of 612 by 792 needs a page of 792 by 612.
    if (turned) std::swap(width, height);
    // The members of FixedRect run left, top, right, bottom, so the height comes second.
    const FixedRect media{F(0), height, width, F(0)};
    const ScopedPDPage page(gHost.pdModel->NewPage(scratch_, -1, &media));
    CContentStreamWriter writer;
    ColorValue grey;
    SetColorValue(grey, kColorGray, F(0.5), Fixed{}, Fixed{}, Fixed{});
    writer.SetFillColor(grey);
    writer.Rect(media);
    writer.Fill();
    writer.AddXObjectResource(A("Pg"), kNullAtom, form);
    writer.SaveGState();
    // The form's own Matrix already puts its centre at the origin, so a move by half the page's
    // width and height centres it. Halving the raw value stays in fixed point.
    writer.ConcatMatrix(
        {F(1), F(0), F(0), F(1), Fixed::FromRaw(width.raw / 2), Fixed::FromRaw(height.raw / 2)});
    writer.PaintXObject(A("Pg"), false);
    writer.RestoreGState();
    writer.WritePageContents(page.get());
  }

  PDDoc scratch_ = nullptr;
};

TEST_F(PageForms, WithAndWithoutComments) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  DrawPicture(page.get());
  // No count can be -1, so the zero below shows that drawn is written even when no annotations are
  // asked for.
  std::int32_t drawn = -1;
  const ZilObj plain = BuildAppearanceForPage(Target(), page.get(), PageFormRequest{}, &drawn);
  ASSERT_EQ(gHost.zil->ObjectType(plain), kZilStream);
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(gHost.zil->DocOfObject(plain), Target());
  const std::string text = StreamText(plain);
  EXPECT_EQ(text.rfind("q\nBT ET\n", 0), 0u) << text;  // the first stream had no line feed
  // The last Q pairs with the q at the front, which keeps the graphics state of the page's content
  // inside the form.
  EXPECT_EQ(text.substr(text.size() - 3), "\nQ\n");
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(plain, A("Name"))), A("FRM"));
  FixedMatrix matrix{};
  ReadMatrixEntry(plain, A("Matrix"), matrix);
  // The centre of a page of 612 by 792 moves to the origin: 612 / 2 = 306 and 792 / 2 = 396, with
  // no turn.
  EXPECT_EQ(matrix, (FixedMatrix{F(1), F(0), F(0), F(1), F(-306), F(-396)}));

  const ZilObj commented =
      BuildAppearanceForPage(Target(), page.get(), {.annotations = true, .allowAll = true}, &drawn);
  EXPECT_EQ(drawn, 1);
  EXPECT_NE(StreamText(commented).find(" Do"), std::string::npos);

  Place(plain, false);
  Place(commented, false);
  const std::string pdf = SaveChecked(scratch_, "comments");
  const Picture without = RenderPage(pdf, 1, Folder());
  const Picture with = RenderPage(pdf, 2, Folder());
  ASSERT_EQ(without.width, 612);
  ASSERT_EQ(with.height, 792);
  // Picture rows count down from the top and page points up from the bottom. At 612 by 792 pixels
  // one pixel is one point, so a height of 650 is row 792 - 650 = 142.
  for (const Picture* picture : {&without, &with}) {
    EXPECT_TRUE(Reddish(picture->At(150, 792 - 650)));
    EXPECT_TRUE(Bluish(picture->At(450, 792 - 150)));
    // Without a background the page is clear: the ground shows through.
    EXPECT_EQ(picture->At(300, 792 - 300), kGrey);
  }
  // The one annotation shows at (15, 15), near the lower left corner: bare ground without
  // comments, blue with them.
  EXPECT_EQ(without.At(15, 792 - 15), kGrey);
  EXPECT_TRUE(Bluish(with.At(15, 792 - 15)));
}

TEST_F(PageForms, TurnedPageIsTurnedBack) {
  // Pages count from 0 here and from 1 in RenderPage, so this is page 2 of the saved original.
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 1));
  gHost.zil->DictPut(gHost.pdModel->PageObject(page.get()), A("Rotate"),
                     gHost.zil->NewInteger(Zil(), false, 90));
  DrawPicture(page.get());
  const ZilObj form = BuildAppearanceForPage(Target(), page.get(), PageFormRequest{}, nullptr);
  FixedMatrix matrix{};
  ReadMatrixEntry(form, A("Matrix"), matrix);
  // In a turn matrix b is the sine of the angle and c its negative: sin 270 = -1 gives b = -1 and
  // c = 1, a quarter turn clockwise.
  EXPECT_NEAR(matrix.b.ToDouble(), -1, 1e-4);  // a turn of 270 degrees
  EXPECT_NEAR(matrix.c.ToDouble(), 1, 1e-4);
  Place(form, true);
  const std::string turned = SaveChecked(scratch_, "turned");
  const Picture placed = RenderPage(turned, 1, Folder());
  ASSERT_EQ(placed.width, 792);
  ASSERT_EQ(placed.height, 612);
  // As a viewer shows the turned page: the top-left red square at the top right.
  const std::string original = SaveChecked("original");
  const Picture shown = RenderPage(original, 2, Folder());
  ASSERT_EQ(shown.width, 792);
  // Turned clockwise, a page point (x, y) shows at column y and row x. The red spot at (150, 650)
  // goes to (650, 150) and the blue one at (450, 150) to (150, 450).
  for (const auto& [x, y] : {std::pair{650, 150}, std::pair{150, 450}}) {
    EXPECT_EQ(placed.At(x, y), shown.At(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(Reddish(placed.At(650, 150)));
  EXPECT_TRUE(Bluish(placed.At(150, 450)));
}

TEST_F(PageForms, ClippedWithBackground) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  DrawPicture(page.get());
  // The clip is 300 - 80 = 220 wide and 720 - 380 = 340 high, which is the picture size expected
  // further down. The red spot at (150, 650) is inside, the blue one at (450, 150) outside.
  const FixedRect clip{F(80), F(720), F(300), F(380)};
  const ZilObj form =
      BuildAppearanceForPage(Target(), page.get(), {.background = true, .clip = &clip}, nullptr);
  ASSERT_EQ(gHost.zil->ObjectType(form), kZilStream);
  FixedRect box{};
  ReadRectEntry(form, A("BBox"), box);
  EXPECT_EQ(box, (FixedRect{F(80), F(720), F(300), F(380)}));
  const std::string text = StreamText(form);
  // The background and the red square stay; the blue square, outside, is gone,
  // though the colour it set still stands for what follows.
  EXPECT_EQ(Count(text, "re"), 2) << text;
  EXPECT_EQ(Count(text, "rg"), 2) << text;
  EXPECT_NE(text.find("Tj"), std::string::npos);
  // The text that stays needs its font, so Helv must have come over into the other document.
  EXPECT_EQ(
      gHost.zil->ObjectType(gHost.zil->DictGet(
          gHost.zil->DictGet(gHost.zil->DictGet(form, A("Resources")), A("Font")), A("Helv"))),
      kZilDict);
  Place(form, false);
  const std::string pdf = SaveChecked(scratch_, "clipped");
  const Picture picture = RenderPage(pdf, 1, Folder());
  ASSERT_EQ(picture.width, 220);
  ASSERT_EQ(picture.height, 340);
  // Column 70 is 80 + 70 = 150 on the source page and row 70 is a height of 650, the same red spot
  // as in the tests above.
  EXPECT_TRUE(Reddish(picture.At(70, 720 - 650)));  // the square, 20 points in
  EXPECT_EQ(picture.At(200, 300), kWhite);          // the background, not the grey ground
}

TEST_F(PageForms, ShownCommentsAndInheritedResources) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 1));
  const ZilDoc doc = Zil();
  // Each call adds another annotation to the same page. Those of earlier cases stay there and are
  // counted again when the form is built at the end.
  const auto annot = [&](const char* extra, bool appearance) {
    const FixedRect rect{F(100), F(200), F(200), F(100)};
    const PDAnnot made =
        gHost.pdModel->CreateAnnotOnPage(page.get(), A("Square"), &rect, kPDAnnotAppend);
    const ZilObj dict = gHost.pdModel->AnnotObject(made);
    if (appearance) {
      CContentStreamWriter writer;
      writer.Rect(F(0), F(0), F(10), F(10));
      writer.Fill();
      const ZilObj ap = gHost.zil->NewDict(doc, false, 1);
      gHost.zil->DictPut(ap, A("N"), writer.MakeFormXObject(doc, 0));
      gHost.zil->DictPut(dict, A("AP"), ap);
    }
    // In PDF, IRT marks an annotation as a reply, and RT with the value Group makes it a member of
    // a group instead. The integer 1 merely makes the key present.
    if (std::string(extra) == "reply" || std::string(extra) == "grouped")
      gHost.zil->DictPut(dict, A("IRT"), gHost.zil->NewInteger(doc, false, 1));
    if (std::string(extra) == "grouped")
      gHost.zil->DictPut(dict, A("RT"), gHost.zil->NewName(doc, false, A("Group")));
    if (std::string(extra) == "noview") gHost.pdModel->SetAnnotFlags(made, kPDAnnotNoView);
    return made;
  };
  const struct {
    const char* kind;
    bool appearance;
    bool shown;
  } cases[] = {{"plain", true, true},
               {"reply", true, false},
               {"grouped", true, true},
               {"noview", true, false},
               {"plain", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(AnnotationShownInPageForm(page.get(), annot(c.kind, c.appearance), true), c.shown)
        << c.kind;
  }
  // Resources that the page takes from its parent node.
  const ZilObj dict = gHost.pdModel->PageObject(page.get());
  const ZilObj parent = gHost.zil->DictGet(dict, A("Parent"));
  const ZilObj resources = gHost.zil->NewDict(doc, false, 1);
  gHost.zil->DictPut(resources, A("Marker"), gHost.zil->NewInteger(doc, false, 7));
  gHost.zil->DictPut(parent, A("Resources"), resources);
  // With the page's own entry gone, Resources can only be found by going up to the parent node.
  gHost.zil->DictRemove(dict, A("Resources"));
  std::int32_t drawn = 0;
  const ZilObj form =
      BuildAppearanceForPage(Target(), page.get(), {.annotations = true, .allowAll = true}, &drawn);
  // Two of the five annotations can be drawn, the plain one with an appearance and the grouped
  // one. Each brings one XObject, and the parent's resources had none, so that dictionary ends
  // with exactly two.
  EXPECT_EQ(drawn, 2);
  const ZilObj copied = gHost.zil->DictGet(form, A("Resources"));
  EXPECT_EQ(gHost.zil->IntegerValue(gHost.zil->DictGet(copied, A("Marker"))), 7);
  EXPECT_EQ(gHost.zil->ElementCount(gHost.zil->DictGet(copied, A("XObject"))), 2);
  EXPECT_TRUE(PageFormAllowed(nullptr));
  EXPECT_TRUE(PageFormAllowed(doc_));
}

}  // namespace
}  // namespace vidadi::content_tests
