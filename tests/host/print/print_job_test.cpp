// Printing to a PDF file through Qt's printer: the pages with their
// comments, and open pop-up notes when the commenting preferences ask for
// them, moved inside the printable area of the page.
#include <gtest/gtest.h>

#include <QPrinter>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "features/summary/popup_note_form.h"
#include "host/print/print_job.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "tests/e2e/ppm_picture.h"
#include "tests/e2e/program_run.h"
#include "tests/support/viewer_driver.h"

namespace {

namespace fs = std::filesystem;

class PrintJobTest : public ::testing::Test {
 protected:
  PrintJobTest()
      : folder_(fs::temp_directory_path() / ("verdant-print-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
  }
  ~PrintJobTest() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  /// A 300-point page with a yellow note whose open pop-up sticks out of
  /// the page by 50 points on the right. Notes print with their pop-ups.
  std::string NoteDocument() {
    const std::string loose = Path("loose.pdf");
    std::FILE* file = std::fopen(loose.c_str(), "w");
    std::fputs(
        "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
        "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
        "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >> endobj\n"
        "trailer << /Size 4 /Root 1 0 R >>\n%%EOF\n",
        file);
    std::fclose(file);
    // qpdf repairs the loose file (with a warning, status 3).
    std::system(("qpdf " + loose + " " + Path("in.pdf") + " 2>/dev/null").c_str());
    std::FILE* script = std::fopen(Path("note.js").c_str(), "w");
    std::fputs(
        "this.addAnnot({ type: 'Text', page: 0, point: [40, 260], author: 'Ana',\n"
        "  contents: 'Print me', strokeColor: ['RGB', 1, 1, 0], popupOpen: true,\n"
        "  popupRect: [150, 100, 350, 200] });\n",
        script);
    std::fclose(script);
    const auto run = verdant::e2e::RunProgram(
        verdant::e2e::VerdantProgram(),
        {"--batch", Path("note.js"), Path("in.pdf"), "-o", Path("note.pdf")});
    EXPECT_EQ(run.status, 0) << run.err;
    return Path("note.pdf");
  }

  /// Prints the open document into a PDF file and draws its page at 72 dpi.
  verdant::e2e::Picture Printed(verdant::testing::ViewerDriver& viewer, const std::string& name) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(Path(name + ".pdf")));
    printer.setPageSize(QPageSize(QSizeF(300, 300), QPageSize::Point));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    verdant::PrintDocument(viewer.window().document()->doc(), printer);
    EXPECT_EQ(std::system(("qpdf --check " + Path(name + ".pdf") + " >/dev/null").c_str()), 0);
    EXPECT_EQ(std::system(
                  ("pdftoppm -r 72 -singlefile " + Path(name + ".pdf") + " " + Path(name)).c_str()),
              0);
    return verdant::e2e::Picture(Path(name + ".ppm"));
  }

  fs::path folder_;
};

bool White(std::array<int, 3> pixel) { return pixel[0] > 245 && pixel[1] > 245 && pixel[2] > 245; }

TEST_F(PrintJobTest, PopUpsPrintWhenAskedForInsideThePage) {
  verdant::testing::ViewerDriver viewer;
  viewer.Open(NoteDocument());
  vidadi::CPDAnnotFactory& factory = *vidadi::AnnotFactory();

  factory.SetPrintCommentPopups(false);
  const verdant::e2e::Picture without = Printed(viewer, "without");
  EXPECT_TRUE(White(without.At(200, 150))) << "no pop-up without the preference";

  factory.SetPrintCommentPopups(true);
  const verdant::e2e::Picture with = Printed(viewer, "with");
  EXPECT_FALSE(White(with.At(50, 250)));
  // The pop-up (200 wide) ends 36 points inside the right edge: its frame
  // runs at x 64 and 264, and nothing of it lies beyond.
  const auto frameNear = [&](int x) {
    for (int at = x - 2; at <= x + 2; ++at)
      if (!White(with.At(at, 150))) return true;
    return false;
  };
  EXPECT_TRUE(frameNear(64));
  EXPECT_TRUE(frameNear(264));
  EXPECT_TRUE(White(with.At(280, 150)));
  // Its title bar takes the note's yellow.
  const std::array<int, 3> bar = with.At(160, 195);
  EXPECT_GT(bar[0], 200);
  EXPECT_GT(bar[1], 200);
  EXPECT_LT(bar[2], 80);
  factory.SetPrintCommentPopups(false);
}

TEST(PopupNotePlacement, ARectangleMovesInsideTheArea) {
  const auto R = [](double l, double t, double r, double b) {
    return FixedRect{Fixed::FromDouble(l), Fixed::FromDouble(t), Fixed::FromDouble(r),
                     Fixed::FromDouble(b)};
  };
  const FixedRect area = R(36, 264, 264, 36);
  EXPECT_EQ(vidadi::MovedInside(R(150, 200, 350, 100), area), R(64, 200, 264, 100));
  EXPECT_EQ(vidadi::MovedInside(R(0, 300, 100, 250), area), R(36, 264, 136, 214));
  EXPECT_EQ(vidadi::MovedInside(R(40, 200, 100, 100), area), R(40, 200, 100, 100));
}

}  // namespace
