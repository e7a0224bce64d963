// Comments > Print With Comments to a PDF file in the real window: the
// paper chosen in the summary dialog is the paper the print dialog offers
// and the sheets' size; the sheets keep the pages' and the summary's text in
// their fonts, and look as the same summary saved to a file does. A report
// printed without the dialog keeps its paper too.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>

#include "commands/comments_menu.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "features/summary/summary_commands.h"
#include "host/bars/menus/host_commands.h"
#include "script/report/report_object.h"
#include "tests/host/print/commented_text_pdf.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::testing::CommandOutput;
using verdant::testing::DifferingShare;
using verdant::testing::PageSizeOf;
using verdant::testing::ViewerDriver;

void SetText(QDialog* dialog, const char* code, const QString& text) {
  auto* field = qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, code));
  ASSERT_NE(field, nullptr) << code;
  field->setText(text);
  field->editingFinished();
}

class PrintWithCommentsTest : public ::testing::Test {
 protected:
  PrintWithCommentsTest()
      : folder_(fs::temp_directory_path() / ("verdant-printsumm-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    document_ = verdant::testing::WriteCommentedTextPdf(folder_.string());
    RegisterReportClass();
    EXPECT_TRUE(RegisterSummaryCommands());
    EXPECT_TRUE(CreateCommentsMenu());
  }
  ~PrintWithCommentsTest() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  /// Answers the summary dialog: connector lines, pages 2 to 3, `paper`.
  void AnswerSummaryDialog(const QString& paper, std::function<void()> then = {}) {
    viewer_.AnswerDialog([paper, then](QDialog* dialog) {
      ViewerDriver::ClickItem(dialog, "llns");
      auto* sizes = qobject_cast<QComboBox*>(ViewerDriver::Item(dialog, "prsz"));
      ASSERT_NE(sizes, nullptr);
      sizes->setCurrentText(paper);
      SetText(dialog, "pstt", QStringLiteral("2"));
      SetText(dialog, "pend", QStringLiteral("3"));
      if (then) then();
      ViewerDriver::ClickItem(dialog, "okay");
    });
  }

  /// Prints the summary to `target` through both dialogs; answers the
  /// paper (in points, as it lies) that the print dialog offered, and the
  /// last page its range may choose.
  QSizeF PrintSummary(const QString& paper, const std::string& target, int& lastPage) {
    CHostText printer(target.c_str(), HostTextForm::kUnicode, kUnicodeUTF8);
    gHost.verdViewUI->SetPrefText("Viewer", "DefaultPrinterName", printer.release());
    QSizeF offered;
    AnswerSummaryDialog(paper, [&] {
      viewer_.AnswerDialog([&](QDialog* next) {
        auto* print = qobject_cast<QPrintDialog*>(next);
        if (print != nullptr) {
          offered = print->printer()->pageLayout().fullRect(QPageLayout::Point).size();
          lastPage = print->maxPage();
        }
        next->accept();
      });
    });
    EXPECT_EQ(verdant::RunNamedCommand("Vidadi:PrintWithComments"), verdant::CommandOutcome::kRan);
    gHost.verdViewUI->RemovePref("Viewer", "DefaultPrinterName");
    return offered;
  }

  std::string Drawn(const std::string& pdf, int page, bool mupdf) {
    const std::string n = std::to_string(page);
    const std::string out = pdf + (mupdf ? ".mu" : ".pp") + n + ".ppm";
    const std::string command =
        mupdf ? "mutool draw -q -r 72 -o '" + out + "' '" + pdf + "' " + n + " 2>/dev/null"
              : "pdftoppm -r 72 -f " + n + " -l " + n + " -singlefile '" + pdf + "' '" +
                    out.substr(0, out.size() - 4) + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
  }

  fs::path folder_;
  std::string document_;
  ViewerDriver viewer_;
};

TEST_F(PrintWithCommentsTest, TheSummarysPaperIsTheSheetsAndTheirTextStaysText) {
  ASSERT_FALSE(document_.empty());
  viewer_.Open(document_);
  // The same summary saved beside the document, to compare with.
  const std::string saved = Path("commented.summ.pdf");
  AnswerSummaryDialog(QStringLiteral("Letter"));
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:SummarizeComments"), verdant::CommandOutcome::kRan);
  ASSERT_TRUE(fs::exists(saved));

  struct Paper {
    const char* name;
    std::array<int, 2> points;
  };
  for (const Paper& paper : {Paper{"Letter", {612, 792}}, Paper{"A4", {595, 842}}}) {
    const std::string pdf = Path(std::string(paper.name) + ".pdf");
    int lastPage = 0;
    const QSizeF offered = PrintSummary(QString::fromLatin1(paper.name), pdf, lastPage);
    EXPECT_EQ((std::array{qRound(offered.width()), qRound(offered.height())}), paper.points)
        << paper.name << ": the print dialog offers the summary's paper";
    EXPECT_EQ(lastPage, 4) << "the dialog's range covers the summary";
    ASSERT_TRUE(fs::exists(pdf)) << paper.name;
    EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' >/dev/null").c_str()), 0) << paper.name;
    // Pages 2 and 3, each a page's picture and then its comments.
    EXPECT_NE(CommandOutput("pdfinfo '" + pdf + "'").find("Pages:           4"), std::string::npos)
        << paper.name;
    for (int sheet = 1; sheet <= 4; ++sheet)
      EXPECT_EQ(PageSizeOf(pdf, sheet), paper.points) << paper.name << " sheet " << sheet;
    const std::string fonts = CommandOutput("pdffonts '" + pdf + "'");
    EXPECT_NE(fonts.find("Times-Roman"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    const std::string text = CommandOutput("pdftotext '" + pdf + "' - 2>/dev/null");
    EXPECT_NE(text.find("Page 2: The quarterly figures"), std::string::npos) << paper.name;
    EXPECT_EQ(text.find("Page 1: The quarterly figures"), std::string::npos) << paper.name;
    EXPECT_NE(text.find("Cross this out"), std::string::npos) << paper.name;
    const int shown = verdant::testing::kCommentsOnPage[1] + verdant::testing::kCommentsOnPage[2];
    EXPECT_NE(text.find("Summary of " + std::to_string(shown) + " comments"), std::string::npos)
        << text;
    EXPECT_EQ(CommandOutput("pdfimages -list '" + pdf + "' | wc -l"), "2\n") << paper.name;
    EXPECT_LT(fs::file_size(pdf), 100u * 1024) << paper.name;
  }
  for (int sheet = 1; sheet <= 4; ++sheet)
    for (const bool mupdf : {false, true})
      EXPECT_LT(DifferingShare(Drawn(Path("Letter.pdf"), sheet, mupdf), Drawn(saved, sheet, mupdf)),
                1e-4)
          << "sheet " << sheet << (mupdf ? " by MuPDF" : " by Poppler");
  EXPECT_TRUE(viewer_.failures().empty());
}

// A report printed without the dialog goes to the default printer on its
// own paper (Legal here; the printer's own default is A4).
TEST_F(PrintWithCommentsTest, AReportPrintedWithoutTheDialogKeepsItsPaper) {
  ASSERT_FALSE(document_.empty());
  viewer_.Open(document_);
  const std::string target = Path("report.pdf");
  CHostText printer(target.c_str(), HostTextForm::kUnicode, kUnicodeUTF8);
  gHost.verdViewUI->SetPrefText("Viewer", "DefaultPrinterName", printer.release());
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetAppEngine();
  const QSHFTValue result = qs.NewValue(engine);
  EXPECT_TRUE(qs.RunScript(engine,
                           "var r = new Report([0, 0, 612, 1008]);\n"
                           "r.writeText('Printed without a dialog'); r.print(false);",
                           "report.js", 1, nullptr, nullptr, result));
  qs.ReleaseValue(result);
  gHost.verdViewUI->RemovePref("Viewer", "DefaultPrinterName");
  ASSERT_TRUE(fs::exists(target));
  EXPECT_EQ(PageSizeOf(target), (std::array{612, 1008}));
  EXPECT_NE(CommandOutput("pdftotext '" + target + "' -").find("Printed without a dialog"),
            std::string::npos);
}

}  // namespace
}  // namespace vidadi
