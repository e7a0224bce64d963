// Every icon painted at 20 points and magnified, in a light, a dark and no
// colour, saved, checked by qpdf and rendered by two independent renderers;
// each shows in its colour where it was painted, on bare paper between
// them. The pictures stay in the test output folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "appearance/icons/icon_catalog.h"
#include "appearance/icons/icon_templates.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "host/document/model/model_document.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"
#include "tests/support/look_folder.h"
#include "tests/support/rendered_page.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

int RunTool(const std::string& command) { return std::system((command + " 2>&1").c_str()); }

ColorValue Rgb(double r, double g, double b) {
  ColorValue color;
  SetColorValue(color, kColorRGB, Fixed::FromDouble(r), Fixed::FromDouble(g), Fixed::FromDouble(b),
                Fixed{});
  return color;
}

/// Paints the forms, scaled, one after the other in rows across the page.
class PagePainter {
 public:
  PagePainter(PDDoc doc, std::int32_t number, double scale)
      : doc_(gHost.pdModel->ZilDocOfDoc(doc)),
        page_(gHost.pdModel->AcquirePage(doc, number)),
        scale_(scale),
        xobjects_(gHost.zil->NewDict(doc_, false, 32)) {}

  void Paint(ZilObj form) {
    const double cell = 24 * scale_;
    if (x_ + cell > kRight) {
      x_ = kLeft;
      y_ -= cell;
    }
    const std::string name = "I" + std::to_string(count_++);
    gHost.zil->DictPut(xobjects_, A(name.c_str()), form);
    content_ += "q " + std::to_string(scale_) + " 0 0 " + std::to_string(scale_) + " " +
                std::to_string(x_) + " " + std::to_string(y_ - 20 * scale_) + " cm /" + name +
                " Do Q\n";
    x_ += cell;
  }
  void NextRow() {
    x_ = kLeft;
    y_ -= 24 * scale_;
  }
  void Finish() {
    const SXStream source = gHost.support->OpenMemoryStream(content_.data(), content_.size());
    const ZilObj stream =
        gHost.zil->NewStream(doc_, source, 0, true, gHost.zil->NewNull(), gHost.zil->NewNull(), -1);
    gHost.support->CloseStream(source);
    const ZilObj page = gHost.pdModel->PageObject(page_.get());
    gHost.zil->DictPut(page, A("Contents"), stream);
    const ZilObj resources = gHost.zil->NewDict(doc_, false, 1);
    gHost.zil->DictPut(resources, A("XObject"), xobjects_);
    gHost.zil->DictPut(page, A("Resources"), resources);
  }

 private:
  static constexpr double kLeft = 20;
  static constexpr double kRight = 592;
  ZilDoc doc_;
  ScopedPDPage page_;
  double scale_;
  ZilObj xobjects_;
  std::string content_;
  double x_ = kLeft;
  double y_ = 772;
  int count_ = 0;
};

TEST(RenderedIcons, EveryIconAtTwentyPointsAndMagnified) {
  verdant::testing::LiveHost();
  verdant::testing::SamplePdfs samples;
  const PDDoc doc = verdant::OpenDocument(samples.WithPages(3));
  const ZilDoc zdoc = gHost.pdModel->ZilDocOfDoc(doc);
  CIconCatalog& catalog = CIconCatalog::CreateInstance();
  ColorValue none;
  SetColorValue(none, kColorNone, Fixed{}, Fixed{}, Fixed{}, Fixed{});
  const ColorValue colors[] = {Rgb(1, 1, 0), Rgb(0.2, 0.2, 0.45), Rgb(0.3, 0.6, 1), none};

  PagePainter small(doc, 0, 1.0);
  for (const ColorValue& color : colors) {
    for (const BuiltInIcon& icon : BuiltInIcons())
      small.Paint(
          catalog.MakeIconAppearance(zdoc, CIconCatalog::NameText(icon.name).get(), color, true));
    small.NextRow();
  }
  small.Finish();
  // Magnified ten times: eleven icons on each of two pages.
  for (std::int32_t page = 1; page <= 2; ++page) {
    PagePainter large(doc, page, 7.5);
    const auto icons = BuiltInIcons().subspan(page == 1 ? 0 : 11, 11);
    for (const BuiltInIcon& icon : icons)
      large.Paint(catalog.MakeIconAppearance(zdoc, CIconCatalog::NameText(icon.name).get(),
                                             colors[0], true));
    large.Finish();
  }

  const std::filesystem::path out = verdant::testing::LookFolder("vidadi_rendered_icons");
  const std::string pdf = (out / "icons.pdf").string();
  verdant::SaveDocument(doc, pdf);
  gHost.pdModel->CloseDoc(doc);

  EXPECT_EQ(RunTool("qpdf --check '" + pdf + "' > '" + (out / "check.txt").string() + "'"), 0);
  EXPECT_EQ(RunTool("pdftoppm -r 72 -png '" + pdf + "' '" + (out / "poppler").string() + "'"), 0);
  EXPECT_EQ(
      RunTool("mutool draw -q -r 72 -o '" + (out / "mupdf-%d.png").string() + "' '" + pdf + "'"),
      0);
  EXPECT_TRUE(std::filesystem::exists(out / "mupdf-3.png"));
  std::cout << "pictures in " << out << "\n";

  using verdant::testing::Rgb;
  const Rgb paper{255, 255, 255};
  // At 20 points: each coloured row shows its colour in its first icon
  // (the note) and its eleventh (the star).
  const auto rows = verdant::testing::RenderedPage::Render(pdf, 1, 72);
  ASSERT_TRUE(rows);
  const Rgb shown[] = {{255, 255, 0}, {51, 51, 115}, {77, 153, 255}};
  ASSERT_LE(BuiltInIcons().size(), 23u) << "one row of 24-point cells holds them all";
  constexpr double kStarLeft = 20 + 24.0 * 10;
  for (int row = 0; row < 3; ++row) {
    const double top = 772 - 24.0 * row;
    EXPECT_TRUE(rows->AnyIn(20, top - 20, 40, top, shown[row], 40)) << "row " << row << ", note";
    EXPECT_TRUE(rows->AnyIn(kStarLeft, top - 20, kStarLeft + 20, top, shown[row], 40))
        << "row " << row << ", star";
    EXPECT_TRUE(rows->Near(kStarLeft + 22, top - 10, paper)) << "row " << row << ", after the star";
  }
  // Magnified: three cells of 180 points to a row, each icon 150 points
  // across in its cell, yellow, and paper in the 30 points between cells.
  for (int number = 2; number <= 3; ++number) {
    const auto large = verdant::testing::RenderedPage::Render(pdf, number, 36);
    ASSERT_TRUE(large);
    for (int cell = 0; cell < 11; ++cell) {
      SCOPED_TRACE("page " + std::to_string(number) + ", icon " + std::to_string(cell));
      const double left = 20 + 180.0 * (cell % 3);
      const double top = 772 - 180.0 * (cell / 3);
      EXPECT_TRUE(large->AnyIn(left, top - 150, left + 150, top, shown[0], 40));
      EXPECT_TRUE(large->Near(left + 165, top - 75, paper)) << "beside it";
    }
  }
}

}  // namespace
}  // namespace vidadi
