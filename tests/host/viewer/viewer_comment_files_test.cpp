// File > Export Comments and Import Comments in the real window: the
// comments go to an FDF file and come back into a fresh copy, and comments
// for pages the document lacks are reported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

// Counts the annotations of a page, numbered from 0. The page is held only for the count and
// released before returning.
std::int32_t CommentsOnPage(PDDoc doc, std::int32_t number) {
  const PDPage page = pdmodel::AcquirePage(doc, number);
  const std::int32_t count = pdmodel::PageAnnotCount(page);
  pdmodel::ReleasePage(page);
  return count;
}

TEST(ViewerCommentFiles, ExportedCommentsComeBackAndMissingPagesAreReported) {
  testing::SamplePdfs files;
  const std::string fdf = (files.folder() / "comments.fdf").string();
  ViewerDriver viewer;
  viewer.Open(files.WithPages(2));
  // The answer is set before the command, because the dialog opens and closes within it.
  viewer.AnswerFileDialog(fdf);
  viewer.Command("ExportComments");
  ASSERT_TRUE(viewer.failures().empty()) << viewer.failures().back().toStdString();
  std::ifstream written(fdf);
  std::string header;
  std::getline(written, header);
  EXPECT_EQ(header, "%FDF-1.2");

  // A fresh copy of the pages without the sample's square takes it back.
  ViewerDriver second;
  ViewerWindow& window = second.Open(files.WithPages(2));
  PDDoc doc = window.document()->doc();
  const PDPage page = pdmodel::AcquirePage(doc, 0);
  // Takes the square off page 0 in the open document, so that the import has something to bring
  // back.
  pdmodel::RemoveAnnotAt(page, 0);
  pdmodel::ReleasePage(page);
  second.AnswerFileDialog(fdf);
  second.Command("ImportComments");
  EXPECT_TRUE(second.failures().empty())
      << (second.failures().empty() ? "" : second.failures().back().toStdString());
  EXPECT_GE(CommentsOnPage(doc, 0), 1);

  const std::string far = (files.folder() / "far.fdf").string();
  // A small FDF written by hand with one square. FDF counts pages from 0, so /Page 9 is the tenth
  // page of a document that has two.
  std::ofstream(far) << "%FDF-1.2\n1 0 obj << /FDF << /Annots [2 0 R] >> >> endobj\n"
                        "2 0 obj << /Type /Annot /Subtype /Square /Page 9 /Rect [0 0 9 9] >> "
                        "endobj\ntrailer << /Root 1 0 R >>\n";
  // Both pages are summed, so a square put on either page by mistake would show in the count.
  const std::int32_t before = CommentsOnPage(doc, 0) + CommentsOnPage(doc, 1);
  second.AnswerFileDialog(far);
  second.AnswerMessageBox(QMessageBox::Ok);  // the report of the skipped entry
  second.Command("ImportComments");
  // A skipped entry is told in the message box and does not count as a failure.
  EXPECT_TRUE(second.failures().empty());
  EXPECT_EQ(CommentsOnPage(doc, 0) + CommentsOnPage(doc, 1), before);
}

/// Whether the dialog's chosen filter lets a file of this name show.
bool Shows(const QFileDialog& dialog, const QString& name) {
  // A filter reads like "PDF files (*.pdf *.fdf)". What stands between the brackets is split at
  // the spaces into "*.pdf" and "*.fdf", and a name shows when it matches one of them.
  const QString filter = dialog.selectedNameFilter();
  const QString patterns = filter.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
  return QDir::match(patterns.split(QLatin1Char(' ')), name);
}

TEST(ViewerCommentFiles, OpenShowsReturnedCommentFilesAndSaveAsOffersPdfOnly) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  viewer.Open(files.WithPages(1));
  // Both start false, so the test also fails if the dialog never comes up and the callback never
  // runs.
  bool fdfShown = false;
  bool pdfShown = false;
  // The callback looks at the dialog before it is answered, while its filter is still the one the
  // window chose.
  viewer.AnswerFileDialog(files.WithPages(2), [&](QFileDialog& dialog) {
    fdfShown = Shows(dialog, QStringLiteral("plan.fdf"));
    pdfShown = Shows(dialog, QStringLiteral("plan.pdf"));
  });
  viewer.Command("Open");
  EXPECT_TRUE(fdfShown);
  EXPECT_TRUE(pdfShown);

  // Starts true for the same reason: only a dialog that was really looked at can make it false.
  bool saveShowsFdf = true;
  const std::string copy = (files.folder() / "copy.pdf").string();
  viewer.AnswerFileDialog(
      copy, [&](QFileDialog& dialog) { saveShowsFdf = Shows(dialog, QStringLiteral("plan.fdf")); });
  viewer.Command("SaveAs");
  EXPECT_FALSE(saveShowsFdf);
  EXPECT_TRUE(std::filesystem::exists(copy));
  EXPECT_TRUE(viewer.failures().empty()) << viewer.failures().front().toStdString();
}

}  // namespace
}  // namespace verdant
