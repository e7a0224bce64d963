/*
 * Draws a known picture on a page, saves the document, checks it with outside tools and reads
 * rendered pages back as pixels. A test draws with DrawPicture, passes the document to SaveChecked
 * and can hand the path it returns to RenderPage, whose Picture answers single pixels. The fixture
 * opens a two-page sample for each test and closes it afterwards. The tools run through the shell,
 * so qpdf, pdftoppm and mutool must be installed.
 */
#include "tests/appearance/writer/drawn_page.h"

#include <cstdlib>
#include <fstream>

#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "tests/support/live_host.h"
#include "tests/support/look_folder.h"

namespace vidadi::content_tests {
namespace {

// The redirection goes last, so when a command already sends its output to a file, its error
// messages land in that file too. Zero means success.
int RunTool(const std::string& command) { return std::system((command + " 2>&1").c_str()); }

ColorValue Rgb(double r, double g, double b) {
  ColorValue color;
  SetColorValue(color, kColorRGB, F(r), F(g), F(b), Fixed{});
  return color;
}

}  // namespace

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
Fixed F(double value) { return Fixed::FromDouble(value); }

// Reads the stream with its filters undone. Only the bytes each read returned are appended, since
// the last block is usually short, and a read of 0 ends the loop.
std::string StreamText(ZilObj stream) {
  const SXStream data = gHost.zil->OpenStream(stream, kZilStreamDecoded);
  std::string text;
  char buffer[4096];
  for (;;) {
    const std::size_t got = gHost.support->ReadFile(buffer, 1, sizeof buffer, data);
    if (got == 0) break;
    text.append(buffer, got);
  }
  gHost.support->CloseStream(data);
  return text;
}

// Packs a pixel as 0xRRGGBB. Rows run from the top, three bytes a pixel: in a picture 612 wide,
// (150, 142) starts at byte (142 * 612 + 150) * 3 = 261162. x and y must lie inside the picture.
std::uint32_t Picture::At(int x, int y) const {
  const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                         3;
  return (std::uint32_t{rgb[at]} << 16) | (std::uint32_t{rgb[at + 1]} << 8) | rgb[at + 2];
}

// Pages count from 1, and at 72 dpi one pixel is one point. When the tool fails, the picture comes
// back without pixels, so check its size before calling At.
Picture RenderPage(const std::string& pdf, int page, const std::filesystem::path& folder) {
  const std::string stem = (folder / ("ppm-" + std::to_string(page))).string();
  const std::string number = std::to_string(page);
  Picture picture;
  if (RunTool("pdftoppm -r 72 -singlefile -f " + number + " -l " + number + " '" + pdf + "' '" +
              stem + "'") != 0)
    return picture;
  std::ifstream in(stem + ".ppm", std::ios::binary);
  std::string magic;
  int maxValue = 0;
  in >> magic >> picture.width >> picture.height >> maxValue;
  // Takes the single whitespace byte that ends the PPM header. Left in place, it would shift every
  // colour value by one byte.
  in.get();
  picture.rgb.resize(static_cast<std::size_t>(picture.width) *
                     static_cast<std::size_t>(picture.height) * 3);
  in.read(reinterpret_cast<char*>(picture.rgb.data()),
          static_cast<std::streamsize>(picture.rgb.size()));
  return picture;
}

void DrawnPageTest::SetUp() {
  verdant::testing::LiveHost();
  doc_ = verdant::OpenDocument(samples_.WithPages(2));
}

// This also runs after a SetUp that failed, when there may be no document to close.
void DrawnPageTest::TearDown() {
  if (doc_ != nullptr) gHost.pdModel->CloseDoc(doc_);
}

ZilDoc DrawnPageTest::Zil() const { return gHost.pdModel->ZilDocOfDoc(doc_); }

// The name is made from the running test, so tests don't overwrite each other's files; outside a
// running test there is no info to read.
std::filesystem::path DrawnPageTest::Folder() const {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return verdant::testing::LookFolder(std::string("vidadi_page_contents/") +
                                      info->test_suite_name() + "." + info->name());
}

// Page coordinates grow upwards and picture rows downwards, so the red square at y 600 to 700
// appears near the top and the blue one near the bottom.
void DrawnPageTest::DrawPicture(PDPage page) {
  CContentStreamWriter writer;
  writer.SetFillColor(Rgb(0.9, 0.1, 0.1));
  writer.Rect(F(100), F(600), F(100), F(100));
  writer.Fill();
  writer.SetFillColor(Rgb(0.1, 0.2, 0.9));
  writer.Rect(F(400), F(100), F(100), F(100));
  writer.Fill();
  const ZilDoc doc = Zil();
  const ZilObj font = gHost.zil->NewDict(doc, true, 3);
  gHost.zil->DictPut(font, A("Type"), gHost.zil->NewName(doc, false, A("Font")));
  gHost.zil->DictPut(font, A("Subtype"), gHost.zil->NewName(doc, false, A("Type1")));
  gHost.zil->DictPut(font, A("BaseFont"), gHost.zil->NewName(doc, false, A("Helvetica")));
  // Registers the font under the name that the Tf operator below selects.
  writer.AddFontResource(A("Helv"), kNullAtom, font);
  writer.SetFillColor(Rgb(0, 0, 0));
  writer.WriteOperator("BT");
  writer.WriteNameOperand(A("Helv"));
  writer.WriteInteger(24);
  writer.WriteOperator("Tf");
  writer.WriteInteger(100);
  writer.WriteInteger(400);
  writer.WriteOperator("Td");
  // Operand and operator go in as one ready-made string, so the parentheses around the text must
  // already be valid PDF syntax.
  writer.WriteOperator("(Page picture) Tj");
  writer.WriteOperator("ET");
  writer.WritePageContents(page);
}

std::string DrawnPageTest::SaveChecked(PDDoc doc, const std::string& name) {
  const std::filesystem::path folder = Folder();
  const std::string pdf = (folder / (name + ".pdf")).string();
  verdant::SaveDocument(doc, pdf);
  EXPECT_EQ(RunTool("qpdf --check '" + pdf + "' > '" + (folder / "check.txt").string() + "'"), 0)
      << pdf;
  EXPECT_EQ(RunTool("pdftoppm -r 72 -png '" + pdf + "' '" + (folder / "poppler").string() + "'"),
            0);
  EXPECT_EQ(
      RunTool("mutool draw -q -r 72 -o '" + (folder / "mupdf-%d.png").string() + "' '" + pdf + "'"),
      0);
  return pdf;
}

}  // namespace vidadi::content_tests
