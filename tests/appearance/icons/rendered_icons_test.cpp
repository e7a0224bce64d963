// Every icon painted at 20 points and magnified, in a light, a dark and no
// colour, saved, checked by qpdf and rendered by two independent renderers.
// The pictures stay in the test output folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "host_tables.h"
#include "icon_catalog.h"
#include "icon_templates.h"
#include "live_host.h"
#include "model_document.h"
#include "sample_pdfs.h"
#include "scoped_pd_page.h"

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

  const std::filesystem::path out =
      std::filesystem::path(::testing::TempDir()) / "vidadi_rendered_icons";
  std::filesystem::create_directories(out);
  const std::string pdf = (out / "icons.pdf").string();
  verdant::SaveDocument(doc, pdf);
  gHost.pdModel->CloseDoc(doc);

  EXPECT_EQ(RunTool("qpdf --check '" + pdf + "' > '" + (out / "check.txt").string() + "'"), 0);
  EXPECT_EQ(RunTool("pdftoppm -r 72 -png '" + pdf + "' '" + (out / "poppler").string() + "'"), 0);
  EXPECT_EQ(
      RunTool("mutool draw -q -r 72 -o '" + (out / "mupdf-%d.png").string() + "' '" + pdf + "'"),
      0);
  EXPECT_TRUE(std::filesystem::exists(out / "poppler-1.png"));
  EXPECT_TRUE(std::filesystem::exists(out / "mupdf-3.png"));
  std::cout << "pictures in " << out << "\n";
}

}  // namespace
}  // namespace vidadi
