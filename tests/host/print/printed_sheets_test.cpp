// Printing to a PDF file: sheets of the paper the printer was given, each
// page's text kept as text in its fonts with the comments drawn over it,
// copies, ranges and orientation as asked; a document that refuses copying
// prints as pictures. The files are judged by qpdf, Poppler's tools and MuPDF.
#include <gtest/gtest.h>

#include <QPrinter>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/print/print_defaults.h"
#include "host/print/print_job.h"
#include "host/print/printed_sheets.h"
#include "host/runtime/core/host_errors.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "tests/e2e/ppm_picture.h"
#include "tests/host/print/commented_text_pdf.h"
#include "tests/support/viewer_driver.h"

namespace {

namespace fs = std::filesystem;
using verdant::testing::CommandOutput;
using verdant::testing::DifferingShare;
using verdant::testing::PageSizeOf;

bool White(std::array<int, 3> pixel) { return pixel[0] > 245 && pixel[1] > 245 && pixel[2] > 245; }

struct Job {
  QPageSize paper{QPageSize::Letter};
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  verdant::PrintRange range;
  int copies = 1;
  bool collate = true;
  bool lastFirst = false;
  bool documentPaper = false;  // the paper the print dialog is offered
};

class PrintedSheetsTest : public ::testing::Test {
 protected:
  PrintedSheetsTest()
      : folder_(fs::temp_directory_path() / ("verdant-sheets-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    document_ = verdant::testing::WriteCommentedTextPdf(folder_.string());
  }
  ~PrintedSheetsTest() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  /// Prints the open document into a PDF file, checked by qpdf.
  std::string Print(const std::string& name, const Job& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(Path(name)));
    if (job.documentPaper) {
      verdant::OfferDocumentPaper(viewer_.window().document()->doc(), printer);
    } else {
      printer.setPageSize(job.paper);
      printer.setPageOrientation(job.orientation);
      printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }
    printer.setCopyCount(job.copies);
    printer.setCollateCopies(job.collate);
    printer.setPageOrder(job.lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    verdant::PrintDocument(viewer_.window().document()->doc(), printer, job.range);
    EXPECT_EQ(std::system(("qpdf --check '" + Path(name) + "' >/dev/null").c_str()), 0) << name;
    return Path(name);
  }

  /// Page `page` (from 1) drawn at 72 dpi by pdftoppm, or by MuPDF.
  std::string Drawn(const std::string& pdf, int page, bool mupdf = false) {
    const std::string n = std::to_string(page);
    const std::string out = pdf + (mupdf ? ".mu" : ".pp") + n + ".ppm";
    const std::string command =
        mupdf ? "mutool draw -q -r 72 -o '" + out + "' '" + pdf + "' " + n + " 2>/dev/null"
              : "pdftoppm -r 72 -f " + n + " -l " + n + " -singlefile '" + pdf + "' '" +
                    out.substr(0, out.size() - 4) + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
  }

  std::string PageText(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    return CommandOutput("pdftotext -f " + n + " -l " + n + " '" + pdf + "' - 2>/dev/null");
  }

  /// On A4 a Letter page is 595/612 of its size, 36 points above the foot:
  /// its blue rule (y 100 on the page) at y 133, the highlight's yellow at
  /// 728, and white beside them.
  static void ExpectShrunkOntoA4(const std::string& ppm) {
    const verdant::e2e::Picture shrunk(ppm);
    const std::array<int, 3> rule = shrunk.At(300, 133);
    EXPECT_LT(rule[0], 100) << ppm;
    EXPECT_GT(rule[2], 150) << ppm;
    EXPECT_TRUE(White(shrunk.At(300, 140))) << ppm;
    const std::array<int, 3> highlight = shrunk.At(250, 728);
    EXPECT_GT(highlight[0], 200) << ppm;
    EXPECT_LT(highlight[2], 100) << ppm;
    EXPECT_TRUE(White(shrunk.At(250, 740))) << ppm;
  }

  fs::path folder_;
  std::string document_;
  verdant::testing::ViewerDriver viewer_;
};

TEST(SheetOrder, CopiesCollationAndPageOrder) {
  struct Case {
    int first, last, copies;
    bool collate, lastFirst;
    std::vector<int> pages;
  };
  for (const Case& c : {
           Case{0, 2, 1, true, false, {0, 1, 2}},
           Case{1, 2, 2, true, false, {1, 2, 1, 2}},
           Case{1, 2, 2, false, false, {1, 1, 2, 2}},
           Case{0, 2, 1, true, true, {2, 1, 0}},
           Case{0, 1, 2, false, true, {1, 1, 0, 0}},
           Case{0, 0, 0, true, false, {0}},  // no copies asked for is one
           Case{2, 1, 1, true, false, {}},
       })
    EXPECT_EQ(verdant::SheetOrder(c.first, c.last, c.copies, c.collate, c.lastFirst), c.pages)
        << c.first << "-" << c.last << " x" << c.copies;
}

// Letter onto Letter is the document itself; onto A4 it shrinks to the
// width and sits in the middle. Either way text stays text in its font.
TEST_F(PrintedSheetsTest, APdfFileKeepsTextAndFontsOnThePaperChosen) {
  ASSERT_FALSE(document_.empty());
  viewer_.Open(document_);
  // Notes print with the preference for pop-ups; then every comment prints
  // as it shows.
  vidadi::AnnotFactory()->SetPrintCommentPopups(true);
  const std::string letter = Print("letter.pdf", Job{QPageSize(QPageSize::Letter)});
  const std::string a4 = Print("a4.pdf", Job{QPageSize(QPageSize::A4)});
  for (const auto& [pdf, size] :
       {std::pair{letter, std::array{612, 792}}, std::pair{a4, std::array{595, 842}}}) {
    EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("Pages:           3"), std::string::npos);
    for (int page = 1; page <= 3; ++page) EXPECT_EQ(PageSizeOf(pdf, page), size) << pdf;
    EXPECT_NE(CommandOutput("pdffonts '" + pdf + "'").find("Times-Roman"), std::string::npos);
    EXPECT_NE(PageText(pdf, 2).find("Page 2: The quarterly figures"), std::string::npos);
    // No picture of a page: pdfimages lists its two heading lines only.
    EXPECT_EQ(CommandOutput("pdfimages -list '" + pdf + "' | wc -l"), "2\n") << pdf;
    EXPECT_LT(fs::file_size(pdf), 64u * 1024) << pdf;
  }
  for (int page = 1; page <= 3; ++page)
    for (const bool mupdf : {false, true})
      EXPECT_LT(DifferingShare(Drawn(letter, page, mupdf), Drawn(document_, page, mupdf)), 1e-4)
          << "page " << page << (mupdf ? " by MuPDF" : " by Poppler");

  ExpectShrunkOntoA4(Drawn(a4, 1));
  // The half opaque square on page 3 lets the page show through.
  const std::array<int, 3> half = verdant::e2e::Picture(Drawn(letter, 3)).At(150, 250);
  EXPECT_GT(half[0], 90);
  EXPECT_LT(half[0], 170);
  vidadi::AnnotFactory()->SetPrintCommentPopups(false);
}

TEST_F(PrintedSheetsTest, RangeCopiesCollationOrderAndOrientationAreKept) {
  ASSERT_FALSE(document_.empty());
  viewer_.Open(document_);
  struct Case {
    const char* name;
    Job job;
    std::vector<int> pages;
  };
  const verdant::PrintRange secondAndThird{1, 2};
  for (const Case& c :
       {Case{"collated.pdf",
             Job{QPageSize(QPageSize::A4), QPageLayout::Landscape, secondAndThird, 2, true},
             {2, 3, 2, 3}},
        Case{"grouped.pdf",
             Job{QPageSize(QPageSize::A4), QPageLayout::Landscape, secondAndThird, 2, false, true},
             {3, 3, 2, 2}}}) {
    const std::string pdf = Print(c.name, c.job);
    for (std::size_t sheet = 0; sheet < c.pages.size(); ++sheet) {
      const int number = static_cast<int>(sheet) + 1;
      EXPECT_EQ(PageSizeOf(pdf, number), (std::array{842, 595})) << c.name;
      EXPECT_NE(PageText(pdf, number).find("Page " + std::to_string(c.pages[sheet]) + ":"),
                std::string::npos)
          << c.name << " sheet " << number;
    }
    EXPECT_EQ(PageSizeOf(pdf, static_cast<int>(c.pages.size()) + 1), (std::array{0, 0}))
        << c.name << " has more sheets";
  }
}

// A page turned a quarter lies on its side on paper that lies so too, as
// the screen shows it.
TEST_F(PrintedSheetsTest, ATurnedPageIsOfferedPaperOnItsSideAndPrintsAsItShows) {
  ASSERT_FALSE(document_.empty());
  const std::string turned = Path("turned.pdf");
  ASSERT_EQ(std::system(("qpdf --rotate=+90:1 '" + document_ + "' '" + turned + "'").c_str()), 0);
  viewer_.Open(turned);
  vidadi::AnnotFactory()->SetPrintCommentPopups(true);
  Job job;
  job.documentPaper = true;
  job.range = verdant::PrintRange{0, 0};
  const std::string pdf = Print("turned-printed.pdf", job);
  vidadi::AnnotFactory()->SetPrintCommentPopups(false);
  EXPECT_EQ(PageSizeOf(pdf), (std::array{792, 612}));
  for (const bool mupdf : {false, true})
    EXPECT_LT(DifferingShare(Drawn(pdf, 1, mupdf), Drawn(turned, 1, mupdf)), 1e-4)
        << (mupdf ? "MuPDF" : "Poppler");
}

TEST_F(PrintedSheetsTest, ADocumentThatRefusesCopyingPrintsPictures) {
  ASSERT_FALSE(document_.empty());
  const std::string locked = Path("locked.pdf");
  ASSERT_EQ(std::system(
                ("qpdf --encrypt '' owner 256 --extract=n -- '" + document_ + "' '" + locked + "'")
                    .c_str()),
            0);
  viewer_.Open(locked);
  Job job{QPageSize(QPageSize::A4)};
  job.range = verdant::PrintRange{0, 1};
  job.copies = 2;
  const std::string pdf = Print("pictures.pdf", job);
  EXPECT_EQ(PageSizeOf(pdf), (std::array{595, 842}));
  EXPECT_EQ(CommandOutput("pdffonts '" + pdf + "' | wc -l"), "2\n") << "no fonts";
  EXPECT_EQ(PageText(pdf, 1).find("quarterly"), std::string::npos);
  // One picture a sheet, two copies of two pages, laid out as the file
  // written directly is.
  EXPECT_EQ(CommandOutput("pdfimages -list '" + pdf + "' | wc -l"), "6\n");
  ExpectShrunkOntoA4(Drawn(pdf, 1));
  ExpectShrunkOntoA4(Drawn(pdf, 3));
}

TEST_F(PrintedSheetsTest, ADocumentThatAllowsLowQualityOnlyPrintsPicturesAtThat) {
  ASSERT_FALSE(document_.empty());
  const std::string low = Path("low.pdf");
  ASSERT_EQ(
      std::system(
          ("qpdf --encrypt '' owner 256 --print=low -- '" + document_ + "' '" + low + "'").c_str()),
      0);
  viewer_.Open(low);
  Job job;
  job.range = verdant::PrintRange{0, 0};
  const std::string pdf = Print("low-printed.pdf", job);
  EXPECT_EQ(CommandOutput("pdffonts '" + pdf + "' | wc -l"), "2\n") << "no fonts";
  // pdfimages: a Letter page of 150 dpi is 1275 by 1650 pixels.
  const std::string images = CommandOutput("pdfimages -list '" + pdf + "'");
  EXPECT_NE(images.find(" 1275  1650 "), std::string::npos) << images;
}

TEST_F(PrintedSheetsTest, ADocumentThatRefusesPrintingIsNotPrinted) {
  ASSERT_FALSE(document_.empty());
  const std::string locked = Path("no-print.pdf");
  ASSERT_EQ(std::system(
                ("qpdf --encrypt '' owner 256 --print=none -- '" + document_ + "' '" + locked + "'")
                    .c_str()),
            0);
  viewer_.Open(locked);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(Path("refused.pdf")));
  try {
    verdant::PrintDocument(viewer_.window().document()->doc(), printer);
    ADD_FAILURE() << "printed";
  } catch (const verdant::HostError& error) {
    EXPECT_NE(error.detail().find("no-print.pdf: the document does not allow printing"),
              std::string::npos)
        << error.detail();
  }
  EXPECT_FALSE(fs::exists(Path("refused.pdf")));
}

}  // namespace
