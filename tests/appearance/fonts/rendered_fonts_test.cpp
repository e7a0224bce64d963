// Text drawn with every kind of font this layer makes, saved, checked by
// qpdf, read back by pdftotext and rendered by two independent renderers.
// The pictures stay in the test output folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "appearance/fonts/font_resources.h"
#include "core/files/owned_host_stream.h"
#include "core/text/scoped_pd_page.h"
#include "host/document/model/model_document.h"
#include "tests/appearance/fonts/font_test_support.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"
#include "tests/support/look_folder.h"

namespace vidadi::font_tests {
namespace {

// The redirection of stderr is added last, after any "> file" the caller wrote, so error output
// lands in that same file and can be searched there. A result of 0 means the command succeeded.
int RunTool(const std::string& command) { return std::system((command + " 2>&1").c_str()); }

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text goes into the content stream as it stands, so it must be a complete PDF string with its
// own brackets and escapes. In the WinCP1251 row the bytes CF F0 E8 E2 E5 F2 spell Привет; the
// CIDF row has two bytes to a code, 0043 for C. A null expected text means the line is drawn but
// not looked for in the extracted text.
struct Line {
  const char* font;
  const char* text;      // a literal string (...) or hex codes <...>
  const char* expected;  // what a reader extracts, UTF-8
};

// Each line in its font; code-page lines are written in their code page's bytes.
constexpr Line kLines[] = {
    {"Helv", "(Helvetica: Sphinx of black quartz, judge my vow.)", "Sphinx of black quartz"},
    {"HeBO", "(Helvetica Bold Oblique 0123456789)", "Helvetica Bold Oblique"},
    {"TiRo", "(Times Roman: caf\\351 na\\357ve \\(PDFDoc\\))", "café naïve"},
    {"TiBo", "(Times Bold)", "Times Bold"},
    {"CoBO", "(Courier Bold Oblique {x = 1;})", "Courier Bold Oblique"},
    {"Symb", "(abgdpS)", nullptr},
    {"ZaDb", "(3456n)", nullptr},
    {"WinCP1251+DejaVuSans", "<CFF0E8E2E5F22C20ECE8F02120DDF2EE20EAE8F0E8EBEBE8F6E0>",
     "Привет, мир! Это кириллица"},
    {"WinCP1253+DejaVuSerif", "<CAE1EBDE20EDFDF7F4E120E1F0FC20C1E8DEEDE1>", "Καλή νύχτα από Αθήνα"},
    {"WinCP1250+DejaVuSans", "<50F8656A6D65209E6C759D6F75E86BFD206BF9F220FA70EC6C>",
     "Přejme žluťoučký kůň úpěl"},
    {"WinCP1252+NimbusRoman-Regular", "<D3646520E020E76120F76480>", "Óde à ça ÷d€"},
    {"DejaVuSansMono-Bold", "(Mono Bold: if \\(a != b\\) return;)", "Mono Bold"},
    {"CIDF", "<0043004900440020041C043804400020039A03B103BB03AE002003C3>", "CID Мир Καλή σ"},
};

TEST(RenderedFonts, EveryKindOfFontDrawsAndReadsBack) {
  verdant::testing::LiveHost();
  verdant::testing::SamplePdfs samples;
  const PDDoc doc = verdant::OpenDocument(samples.WithPages(1));
  const ZilDoc zilDoc = gHost.pdModel->ZilDocOfDoc(doc);
  const ZilObj resources = GetFormDefaultResources(zilDoc);
  for (const Line& line : kLines) {
    // CIDF is no resource name to resolve: its entry is put into the font dictionary by hand
    // further down.
    if (std::string(line.font) == "CIDF") continue;
    ASSERT_EQ(gHost.zil->ObjectType(GetFontResource(resources, A(line.font))), kZilDict)
        << line.font;
  }
  // A CID font straight from the page-content layer.
  struct Search {
    PDSysFont found = nullptr;
  } search;
  // The callback captures nothing, so the result travels through the data pointer. It returns
  // false at the match to end the search, and found stays null when no font has the name.
  gHost.pdSysFont->EnumerateFonts(
      [](PDSysFont font, void* data) {
        if (gHost.pdSysFont->NameAtom(font) != A("DejaVuSerif")) return true;
        static_cast<Search*>(data)->found = font;
        return false;
      },
      &search);
  ASSERT_NE(search.found, nullptr);
  const PDEFont cid = gHost.pdfEditWrite->CreateCIDFontFromSysFont(search.found, nullptr, kNullAtom,
                                                                   kCreateFontEmbed);
  gHost.pdfEditWrite->FinishFont(cid, 0);
  const ZilObj fonts = Get(resources, "Font");
  // The font object is copied into this document before cid is released, so the entry does not
  // depend on cid afterwards.
  gHost.zil->DictPut(fonts, A("CIDF"),
                     gHost.zil->CopyObject(gHost.pdfEditRead->FontObject(cid), zilDoc, true));
  gHost.pdfEditRead->ReleaseFont(cid);

  std::string content = "BT\n";
  // Thirteen lines, 30 apart, run from 740 down to 380, so nothing drops off the bottom of the
  // page.
  double y = 740;
  for (const Line& line : kLines) {
    // Tm sets an absolute position, so no line depends on the width or place of the one before.
    // The first becomes /Helv 18 Tf 1 0 0 1 40 740.000000 Tm (...) Tj.
    content += "/" + std::string(line.font) + " 18 Tf 1 0 0 1 40 " + std::to_string(y) + " Tm " +
               line.text + " Tj\n";
    y -= 30;
  }
  content += "ET\n";
  const CHostStream source(gHost.support->OpenMemoryStream(content.data(), content.size()));
  const ZilObj stream =
      gHost.zil->NewStream(zilDoc, source.get(), 0, false, gHost.zil->NewNull(),
                           gHost.zil->NewNull(), static_cast<std::int64_t>(content.size()));
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, 0));
  const ZilObj pageDict = gHost.pdModel->PageObject(page.get());
  gHost.zil->DictPut(pageDict, A("Contents"), stream);
  // A new dictionary replaces whatever resources the page had; its Font entry is the form's own
  // font dictionary, now with CIDF in it.
  const ZilObj pageResources = gHost.zil->NewDict(zilDoc, false, 1);
  gHost.zil->DictPut(pageResources, A("Font"), fonts);
  gHost.zil->DictPut(pageDict, A("Resources"), pageResources);

  const std::filesystem::path out = verdant::testing::LookFolder("vidadi_rendered_fonts");
  const std::string pdf = (out / "fonts.pdf").string();
  verdant::SaveDocument(doc, pdf);
  gHost.pdModel->CloseDoc(doc);

  EXPECT_EQ(RunTool("qpdf --check '" + pdf + "' > '" + (out / "check.txt").string() + "'"), 0);
  EXPECT_EQ(ReadFile(out / "check.txt").find("WARNING"), std::string::npos);
  EXPECT_EQ(RunTool("pdftotext '" + pdf + "' '" + (out / "text.txt").string() + "'"), 0);
  const std::string text = ReadFile(out / "text.txt");
  for (const Line& line : kLines) {
    if (line.expected != nullptr) {
      EXPECT_NE(text.find(line.expected), std::string::npos) << line.font << "\n" << text;
    }
  }
  EXPECT_EQ(RunTool("pdftoppm -r 72 -png '" + pdf + "' '" + (out / "poppler").string() + "' > '" +
                    (out / "poppler.txt").string() + "'"),
            0);
  EXPECT_EQ(RunTool("mutool draw -q -r 72 -o '" + (out / "mupdf-%d.png").string() + "' '" + pdf +
                    "' > '" + (out / "mupdf.txt").string() + "'"),
            0);
  // Neither renderer may complain about a font.
  for (const char* log : {"poppler.txt", "mupdf.txt"}) {
    // Leaving off the first letter matches both Font and font.
    EXPECT_EQ(ReadFile(out / log).find("ont"), std::string::npos) << ReadFile(out / log);
  }
  // Both tools number the picture by page: pdftoppm adds -1 to the prefix, mutool fills in %d.
  EXPECT_TRUE(std::filesystem::exists(out / "poppler-1.png"));
  EXPECT_TRUE(std::filesystem::exists(out / "mupdf-1.png"));
  std::cout << "pictures in " << out << "\n";
}

}  // namespace
}  // namespace vidadi::font_tests
