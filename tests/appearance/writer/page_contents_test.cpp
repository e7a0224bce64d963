// The writer's output on pages: appended to existing contents, given to a
// page without any, and pages made from forms; rendered and checked.
#include <gtest/gtest.h>

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/page_from_form.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"
#include "core/text/scoped_pd_page.h"
#include "tests/appearance/writer/drawn_page.h"

namespace vidadi::content_tests {
namespace {

// What the renderer gives where nothing was drawn, in the 0xRRGGBB form of Picture::At.
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Tests red and green alone: 0xFF0000 passes, while white fails through its green.
bool Reddish(std::uint32_t c) { return (c >> 16) > 0xC0 && ((c >> 8) & 0xFF) < 0x60; }
// The fill of 0.1, 0.7, 0.2 used below is about 0x1AB333, which passes on both channels.
bool Greenish(std::uint32_t c) { return ((c >> 8) & 0xFF) > 0x80 && (c >> 16) < 0x60; }

using PageContents = DrawnPageTest;

TEST_F(PageContents, AppendsToEveryShapeOfContents) {
  const ScopedPDPage first(gHost.pdModel->AcquirePage(doc_, 0));
  const ZilObj dict = gHost.pdModel->PageObject(first.get());
  // The first case needs a page whose contents are one stream, so that appending has to turn them
  // into an array.
  ASSERT_EQ(gHost.zil->ObjectType(gHost.zil->DictGet(dict, A("Contents"))), kZilStream);
  DrawPicture(first.get());
  const ZilObj contents = gHost.zil->DictGet(dict, A("Contents"));
  ASSERT_EQ(gHost.zil->ObjectType(contents), kZilArray);
  EXPECT_EQ(gHost.zil->ElementCount(contents), 2);
  // The old stream keeps its place at the front, so the new drawing is painted after it.
  EXPECT_EQ(StreamText(gHost.zil->ArrayGet(contents, 0)), "BT ET");
  // The text drawn needs its font, so the writer's resources must have been merged into the page's
  // own.
  EXPECT_EQ(
      gHost.zil->ObjectType(gHost.zil->DictGet(
          gHost.zil->DictGet(gHost.zil->DictGet(dict, A("Resources")), A("Font")), A("Helv"))),
      kZilDict);
  CContentStreamWriter more;
  more.Rect(F(0), F(0), F(10), F(10));
  more.Fill();
  more.WritePageContents(first.get());
  // `contents` was fetched before this write and still shows the new element: an existing array is
  // extended in place, not replaced.
  EXPECT_EQ(gHost.zil->ElementCount(contents), 3);
  // Nothing drawn leaves the page alone.
  CContentStreamWriter empty;
  empty.WritePageContents(first.get());
  EXPECT_EQ(gHost.zil->ElementCount(contents), 3);

  // The order is left, top, right, bottom, which makes a page 400 wide and 300 high.
  const FixedRect box{F(0), F(300), F(400), F(0)};
  const ScopedPDPage fresh(gHost.pdModel->NewPage(doc_, -1, &box));
  ASSERT_EQ(gHost.pdModel->PageCount(doc_), 3);
  DrawPicture(fresh.get());
  // A page without contents gets the stream itself, not an array of one.
  EXPECT_EQ(gHost.zil->ObjectType(
                gHost.zil->DictGet(gHost.pdModel->PageObject(fresh.get()), A("Contents"))),
            kZilStream);

  const std::string pdf = SaveChecked("appended");
  const Picture page = RenderPage(pdf, 1, Folder());
  ASSERT_EQ(page.height, 792);
  // (150, 650) is the middle of the red square; (300, 300) lies clear of both squares and of the
  // text line.
  EXPECT_TRUE(Reddish(page.At(150, 792 - 650)));
  EXPECT_EQ(page.At(300, 792 - 300), kWhite);
}

TEST_F(PageContents, NewPageFromFormDrawsTheForm) {
  CContentStreamWriter writer;
  ColorValue green;
  SetColorValue(green, kColorRGB, F(0.1), F(0.7), F(0.2), Fixed{});
  writer.SetFillColor(green);
  writer.Ellipse(F(0), F(0), F(200), F(100));
  writer.Fill();
  // The box fits the ellipse exactly and is what the new page takes as its media box.
  writer.SetBBox({F(0), F(100), F(200), F(0)});
  const ZilObj form = writer.MakeFormXObject(Zil(), 0);
  PDPage made = NewPageFromForm(doc_, 0, form);
  ASSERT_NE(made, nullptr);
  const ScopedPDPage page(made);
  // Inserted at index 0, it is page 1 of the file rendered below.
  EXPECT_EQ(gHost.pdModel->PageNumberOfPage(page.get()), 0);
  FixedRect media{};
  gHost.pdModel->GetPageBox(page.get(), &media);
  EXPECT_EQ(media, (FixedRect{F(0), F(100), F(200), F(0)}));
  // The page carries the form's own operators rather than a call to the form as an XObject.
  EXPECT_EQ(StreamText(gHost.zil->DictGet(gHost.pdModel->PageObject(page.get()), A("Contents"))),
            writer.Text());

  const std::string pdf = SaveChecked("from_form");
  const Picture picture = RenderPage(pdf, 1, Folder());
  ASSERT_EQ(picture.width, 200);
  // (100, 50) is the ellipse's centre. For (3, 3) the ellipse equation gives 0.94 + 0.88, more
  // than 1, so the corner lies outside.
  EXPECT_TRUE(Greenish(picture.At(100, 50)));
  EXPECT_EQ(picture.At(3, 3), kWhite);
}

TEST_F(PageContents, NewPagesRefuseEmptyBoxes) {
  // Right is less than left, and top less than bottom.
  const FixedRect inverted{F(100), F(0), F(0), F(100)};
  EXPECT_EQ(CatchHostError([&] { gHost.pdModel->NewPage(doc_, 0, &inverted); }), kErrBadParameter);
  // The refusal comes before any change: the sample still has its two pages.
  EXPECT_EQ(gHost.pdModel->PageCount(doc_), 2);
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  // An integer is neither a stream nor an array of streams, so it cannot be page contents.
  EXPECT_EQ(CatchHostError([&] {
              gHost.pdModel->SetPageContents(page.get(), gHost.zil->NewInteger(Zil(), false, 3));
            }),
            kErrBadParameter);
}

}  // namespace
}  // namespace vidadi::content_tests
