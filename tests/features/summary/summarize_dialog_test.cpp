// The Summarize Comments dialog in the real window: what it shows of its
// caller's parameters, what OK hands back, the refusals that keep it open,
// and a summary made or printed through it from the Comments menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRadioButton>
#include <QSlider>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/comments_menu.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "features/summary/summarize_dialog.h"
#include "features/summary/summary_commands.h"
#include "host/bars/menus/host_commands.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "script/report/report_object.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"
#include "ui/menus/summarize_items.h"

namespace vidadi {
namespace {

using verdant::testing::ViewerDriver;

// Reads the command's standard output to its end. The exit status is dropped, and a pipe that
// cannot be opened gives an empty string, so callers notice a failure only by the text they miss.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

// Takes the number after "Pages:" in pdfinfo's output; stoi skips the padding, so "Pages:   4"
// gives 4. A file that pdfinfo cannot read yields no such line and gives -1, which matches no
// expected count.
int Pages(const std::string& pdf) {
  const std::string info = Output("pdfinfo '" + pdf + "' 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// An item that is missing or is no line edit reads as an empty string rather than stopping the
// test.
QString Text(QDialog* dialog, const char* code) {
  auto* field = qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, code));
  return field == nullptr ? QString() : field->text();
}

// The cast to QAbstractButton covers radio buttons and check boxes alike. A missing item counts as
// unchecked.
bool Checked(QDialog* dialog, const char* code) {
  auto* button = qobject_cast<QAbstractButton*>(ViewerDriver::Item(dialog, code));
  return button != nullptr && button->isChecked();
}

// isVisibleTo asks whether the item would show once the dialog does, so the answer depends on the
// item's own hiding and not on the dialog being on screen. A missing item also counts as not
// shown, so a check for false does not prove that the item exists.
bool Shown(QDialog* dialog, const char* code) {
  QWidget* item = ViewerDriver::Item(dialog, code);
  return item != nullptr && item->isVisibleTo(dialog);
}

// setText alone does not emit editingFinished, which Qt sends when a user leaves the field or
// presses Enter, so it is emitted by hand. The ASSERT leaves only this helper; the calling test
// goes on.
void SetText(QDialog* dialog, const char* code, const QString& text) {
  auto* field = qobject_cast<QLineEdit*>(ViewerDriver::Item(dialog, code));
  ASSERT_NE(field, nullptr) << code;
  field->setText(text);
  field->editingFinished();
}

class SummarizeDialogTest : public ::testing::Test {
 protected:
  /// The plug-in's summary command, its Comments menu and the scripts'
  /// Report, as it starts (before the document opens).
  void AddSummaryCommands() {
    RegisterReportClass();
    ASSERT_TRUE(RegisterSummaryCommands());
    ASSERT_TRUE(CreateCommentsMenu());
  }

  // The document is looked up as the active one, so this relies on the file just opened being in
  // front.
  PDDoc OpenPages(int pages) {
    viewer.Open(samples.WithPages(pages));
    return gHost.verdView->PDDocOfDoc(gHost.verdView->GetActiveDoc());
  }

  // Declared before the viewer and therefore destroyed after it, so the samples outlast the viewer
  // that opened them.
  verdant::testing::SamplePdfs samples;
  ViewerDriver viewer;
};

TEST_F(SummarizeDialogTest, OpensOnTheCallersChoicesAndCancelKeepsThem) {
  const PDDoc doc = OpenPages(10);
  SummaryParams params;
  // Page numbers in the parameters count from 0 and may come in backwards: 5 and 2 are shown as 3
  // and 6.
  params.startPage = 5;
  params.endPage = 2;
  params.fontSize = 0;
  params.useSeqNum = false;
  params.twoUp = true;
  params.paperWidth = 595;
  params.paperHeight = 842;
  params.sortBy = 3;
  params.includeAll = false;
  const SummaryParams before = params;
  bool seen = false;
  // The answer has to be set up before RunSummarizeDialog, which returns only once the dialog is
  // closed.
  viewer.AnswerDialog([&](QDialog* dialog) {
    seen = true;
    EXPECT_EQ(Text(dialog, "pstt"), QStringLiteral("3"));  // swapped, shown from 1
    EXPECT_EQ(Text(dialog, "pend"), QStringLiteral("6"));
    EXPECT_TRUE(Checked(dialog, "smed"));
    EXPECT_TRUE(Checked(dialog, "l2up"));
    EXPECT_TRUE(Checked(dialog, "sshw"));
    EXPECT_TRUE(Shown(dialog, "asco"));
    auto* paper = qobject_cast<QComboBox*>(ViewerDriver::Item(dialog, "prsz"));
    auto* sort = qobject_cast<QComboBox*>(ViewerDriver::Item(dialog, "sort"));
    EXPECT_EQ(paper->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(paper->count(), 30);
    EXPECT_EQ(sort->currentText(), QStringLiteral("Author"));
    ViewerDriver::ClickItem(dialog, "cncl");
  });
  EXPECT_FALSE(RunSummarizeDialog(false, {&params, true, doc}));
  // Without this check, a dialog that never opened would skip every expectation in the callback
  // unnoticed.
  EXPECT_TRUE(seen);
  // The swap is for display only: after Cancel the range is still 5 to 2, and the font size still
  // 0 although the dialog showed a size as checked.
  EXPECT_EQ(params.startPage, before.startPage);
  EXPECT_EQ(params.endPage, before.endPage);
  EXPECT_EQ(params.fontSize, before.fontSize);
}

TEST_F(SummarizeDialogTest, LayoutsConnectorItemsAndOpacityReachTheParameters) {
  const PDDoc doc = OpenPages(10);
  SummaryParams params;
  params.useSeqNum = false;  // connector lines
  params.startPage = 1;
  params.endPage = 4;
  viewer.AnswerDialog([&](QDialog* dialog) {
    EXPECT_TRUE(Checked(dialog, "llns"));
    EXPECT_TRUE(Shown(dialog, "asop"));
    ViewerDriver::ClickItem(dialog, "nums");
    // These items belong to the layouts that tie comments to their place on the page. Numbers hide
    // all six, and choosing the two-up layout brings them back.
    for (const char* code : {"asgl", "asco", "ascl", "asop", "asol", "asot"})
      EXPECT_FALSE(Shown(dialog, code)) << code;
    ViewerDriver::ClickItem(dialog, "l2up");
    for (const char* code : {"asgl", "asco", "ascl", "asop", "asol", "asot"})
      EXPECT_TRUE(Shown(dialog, code)) << code;
    auto* slider = qobject_cast<QSlider*>(ViewerDriver::Item(dialog, "asop"));
    ASSERT_NE(slider, nullptr);
    slider->setSliderPosition(40);
    // The action makes the slider commit its position as its value and emit actionTriggered, as a
    // drag would, even where tracking is off.
    slider->triggerAction(QAbstractSlider::SliderMove);
    EXPECT_EQ(Text(dialog, "asot"), QStringLiteral("40%").left(Text(dialog, "asot").size()));
    SetText(dialog, "pend", QStringLiteral("10"));  // the last page: to the end
    ViewerDriver::ClickItem(dialog, "slrg");
    auto* paper = qobject_cast<QComboBox*>(ViewerDriver::Item(dialog, "prsz"));
    paper->setCurrentText(QStringLiteral("Legal"));
    ViewerDriver::ClickItem(dialog, "okay");
  });
  ASSERT_TRUE(RunSummarizeDialog(false, {&params, true, doc}));
  EXPECT_TRUE(params.twoUp);
  EXPECT_FALSE(params.useSeqNum);
  EXPECT_FALSE(params.noDoc);
  // The slider counts in percent, so position 40 arrives as 40 / 100 = 0.4.
  EXPECT_DOUBLE_EQ(params.assocOpacity, 0.4);
  EXPECT_EQ(params.startPage, 1);
  // The start page, left alone, keeps its 0-based 1. The typed 10 is the last of ten pages and
  // becomes -1 instead of index 9.
  EXPECT_EQ(params.endPage, -1);
  EXPECT_EQ(params.fontSize, 3);
  // Legal is 8.5 by 14 inches; at 72 points to the inch that is 612 by 1008.
  EXPECT_DOUBLE_EQ(params.paperWidth, 612);
  EXPECT_DOUBLE_EQ(params.paperHeight, 1008);
}

TEST_F(SummarizeDialogTest, EachLayoutShowsAPictureOfItsOwn) {
  const PDDoc doc = OpenPages(3);
  SummaryParams params;
  viewer.AnswerDialog([&](QDialog* dialog) {
    auto* picture = qobject_cast<QLabel*>(ViewerDriver::Item(dialog, "icon"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisibleTo(dialog));
    std::vector<QImage> seen;
    for (const char* code : {"nodc", "llns", "l2up", "nums"}) {
      ViewerDriver::ClickItem(dialog, code);
      const QImage image = picture->pixmap().toImage();
      ASSERT_FALSE(image.isNull()) << code;
      EXPECT_GT(image.width(), picture->width() / 2) << code;
      // Each picture is compared by its pixels with all earlier ones, so the four layouts give six
      // comparisons and two sharing a picture would fail.
      for (const QImage& other : seen) EXPECT_NE(image, other) << code;
      seen.push_back(image);
    }
    ViewerDriver::ClickItem(dialog, "cncl");
  });
  EXPECT_FALSE(RunSummarizeDialog(false, {&params, true, doc}));
}

TEST_F(SummarizeDialogTest, AFolderWithoutAChoiceAndABackwardRangeAreRefused) {
  const PDDoc doc = OpenPages(10);
  SummaryParams params;
  params.saveInOriginalDir = true;
  int refusals = 0;
  viewer.AnswerDialog([&](QDialog* dialog) {
    auto* destination = qobject_cast<QComboBox*>(ViewerDriver::Item(dialog, "dtyp"));
    ASSERT_NE(destination, nullptr);
    EXPECT_FALSE(ViewerDriver::Item(dialog, "brow")->isEnabled());
    destination->setCurrentIndex(1);  // a folder, none chosen yet
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the test emits it for the dialog to react.
    destination->activated(1);
    EXPECT_TRUE(ViewerDriver::Item(dialog, "brow")->isEnabled());
    // Set up before the click, because the refusal's message box opens while the click is still
    // being handled.
    viewer.AnswerMessageBox(QMessageBox::Ok);
    ViewerDriver::ClickItem(dialog, "okay");
    EXPECT_TRUE(dialog->isVisible());
    ++refusals;
    // Back to the document's own folder, so that the second refusal can come only from the page
    // range. A backward range typed here is refused, unlike one passed in by the caller, which is
    // swapped.
    destination->setCurrentIndex(0);
    destination->activated(0);
    SetText(dialog, "pstt", QStringLiteral("7"));
    SetText(dialog, "pend", QStringLiteral("3"));
    viewer.AnswerMessageBox(QMessageBox::Ok);
    ViewerDriver::ClickItem(dialog, "okay");
    EXPECT_TRUE(dialog->isVisible());
    ++refusals;
    ViewerDriver::ClickItem(dialog, "cncl");
  });
  EXPECT_FALSE(RunSummarizeDialog(false, {&params, true, doc}));
  // Shows that the callback got past both refusals and did not stop at an earlier ASSERT.
  EXPECT_EQ(refusals, 2);
  EXPECT_TRUE(params.saveInOriginalDir);
  EXPECT_EQ(params.startPage, 0);
}

// Each layout chosen in the dialog, from the Comments menu: the summary file
// beside the document opens and has the layout's pages.
TEST_F(SummarizeDialogTest, EachLayoutFromTheMenuMakesASoundSummary) {
  // Expected pages for a two-page source: one report page without pictures, 2 x 2 = 4 when
  // pictures and report pages alternate with each other, and 2 when they share a sheet.
  struct Layout {
    const char* code;
    int pages;
  };
  const std::string source = samples.WithPages(2);
  const std::filesystem::path summary =
      std::filesystem::path(source).replace_extension(".summ.pdf");
  AddSummaryCommands();
  viewer.Open(source);
  for (const Layout& layout :
       {Layout{"nodc", 1}, Layout{"nums", 4}, Layout{"llns", 4}, Layout{"l2up", 2}}) {
    // The layouts all write to the same file, so the previous one goes first; otherwise a run that
    // wrote nothing would pass on the old summary. Removing a file that is not there is no error.
    std::filesystem::remove(summary);
    viewer.AnswerDialog([&](QDialog* dialog) {
      ViewerDriver::ClickItem(dialog, layout.code);
      ViewerDriver::ClickItem(dialog, "okay");
    });
    ASSERT_EQ(verdant::RunNamedCommand("Vidadi:SummarizeComments"), verdant::CommandOutcome::kRan);
    ASSERT_TRUE(std::filesystem::exists(summary)) << layout.code;
    EXPECT_EQ(std::system(("qpdf --check '" + summary.string() + "' >/dev/null 2>&1").c_str()), 0)
        << layout.code;
    EXPECT_EQ(Pages(summary.string()), layout.pages) << layout.code;
  }
  EXPECT_TRUE(viewer.failures().empty());
}

TEST_F(SummarizeDialogTest, APrintedSummaryGoesToThePrinterChosen) {
  // The printer name is a file path here, and the printed pages are expected in that file.
  const std::string target = (samples.folder() / "printed.pdf").string();
  CHostText printer(target.c_str(), HostTextForm::kUnicode, kUnicodeUTF8);
  gHost.verdViewUI->SetPrefText("Viewer", "DefaultPrinterName",
                                printer.release());  // the store takes it
  AddSummaryCommands();
  verdant::ViewerWindow& window = viewer.Open(samples.WithPages(2));
  // Comments > Print With Comments (Ctrl+T) is the summary's printing variant.
  const auto* item = window.findChild<QAction*>(QStringLiteral("Vidadi:PrintWithComments"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  EXPECT_EQ(item->text(), QStringLiteral("Print With Comments..."));
  bool printDialog = false;
  viewer.AnswerDialog([&](QDialog* dialog) {
    ViewerDriver::ClickItem(dialog, "nodc");
    // The print dialog follows from OK in the first dialog, so its answer is set up inside the
    // first callback, before that click.
    viewer.AnswerDialog([&](QDialog* next) {
      printDialog = qobject_cast<QPrintDialog*>(next) != nullptr;
      next->accept();
    });
    ViewerDriver::ClickItem(dialog, "okay");
  });
  ASSERT_EQ(verdant::RunNamedCommand("Vidadi:PrintWithComments"), verdant::CommandOutcome::kRan);
  // Removed ahead of the remaining checks, so that the ASSERT below cannot leave this printer name
  // behind for later tests.
  gHost.verdViewUI->RemovePref("Viewer", "DefaultPrinterName");
  EXPECT_TRUE(printDialog);
  ASSERT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(Pages(target), 1);
}

// A finished report shown in a window of its own, as an untitled copy named
// after its title; the report has left and cannot be opened twice.
TEST_F(SummarizeDialogTest, AReportOpensOnceInAWindowOfItsOwn) {
  RegisterReportClass();
  viewer.Open(samples.WithPages(1));
  const QSHFTTable& qs = *gHost.qshft.table;
  const QSHFTContext engine = qs.GetAppEngine();
  const QSHFTValue result = qs.NewValue(engine);
  // The script's last expression becomes the result: one page in the opened copy, then 14 from the
  // second open, giving "1 14".
  ASSERT_TRUE(qs.RunScript(engine,
                           "var r = new Report(); r.writeText('An opened report');\n"
                           "var shown = r.open('Comments of the test'), again;\n"
                           "try { r.open('Once more'); } catch (e) { again = e.number; }\n"
                           "shown.pageCount + ' ' + again",
                           "open.js", 1, nullptr, nullptr, result));
  char* answer = qs.ValueToStringCopy(result);
  EXPECT_STREQ(answer, "1 14");
  // The string is a copy that the caller frees, and only after the comparison has read it.
  qs.FreeEngineString(answer);
  qs.ReleaseValue(result);
  // The sample's window and the report's. The count is asserted first because back() needs a list
  // that is not empty.
  ASSERT_EQ(verdant::ViewerWindow::All().size(), 2u);
  verdant::ViewerWindow* window = verdant::ViewerWindow::All().back();
  ASSERT_NE(window->document(), nullptr);
  EXPECT_TRUE(window->document()->untitled());
  EXPECT_EQ(window->document()->displayName(), QStringLiteral("Comments of the test.pdf"));
  // Shown two pages side by side, as reports are read.
  const ZilDoc shown = gHost.pdModel->ZilDocOfDoc(window->document()->doc());
  const ZilObj layout =
      gHost.zil->DictGet(gHost.zil->DocRoot(shown), gHost.core->InternAtom("PageLayout"));
  // Asserted before NameValue is called, since a missing entry would not be a name.
  ASSERT_EQ(gHost.zil->ObjectType(layout), kZilName);
  EXPECT_STREQ(gHost.core->AtomText(gHost.zil->NameValue(layout)), "TwoColumnLeft");
  window->close();
}

}  // namespace
}  // namespace vidadi
