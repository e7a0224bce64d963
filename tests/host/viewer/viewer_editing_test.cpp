// The window over a document that changes: drawing again, saving, closing,
// undo and redo.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_ops.h"
#include "host/render/page_pictures.h"
#include "host/runtime/core/host_errors.h"
#include "host/undo/undo_stack.h"
#include "host/viewer/pages/page_canvas.h"
#include "host/window/viewer_app.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "pdmodel_table.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::ViewerDriver;

/// Moves the square on page 0 of a sample file through the model, which
/// tells the change like any other edit.
void MoveSquare(PDDoc doc, int left, int bottom) {
  const StHostFrame frame;
  const PDPage page = pdmodel::AcquirePage(doc, 0);
  const PDAnnot square = pdmodel::PageAnnotAt(page, 0);
  const FixedRect rect{Fixed::FromInt(left), Fixed::FromInt(bottom + 100),
                       Fixed::FromInt(left + 100), Fixed::FromInt(bottom)};
  pdmodel::SetAnnotRect(square, &rect);
  pdmodel::ReleasePage(page);
}

/// The colour of a point of a page, in the grabbed view.
QColor ColourAt(ViewerDriver& viewer, int page, double x, double y) {
  const PageCanvas& canvas = viewer.canvas();
  const auto at = canvas.layout().PageToContent(page).Map(x, y);
  const QPointF view = QPointF(at[0], at[1]) - canvas.ContentOffset();
  const QImage shot = viewer.Grab();
  return shot.pixelColor((view * shot.devicePixelRatio()).toPoint());
}

std::string RectOfSquare(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  return page.getKey("/Annots").getArrayItem(0).getKey("/Rect").unparse();
}

TEST(ViewerEditing, AChangedCommentRedrawsItsThumbnailAloneAndNoPagePicture) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(3));
  PagePictures& pictures = window.document()->pictures();
  viewer.canvas().SetZoom(0.15);  // all three pages in view, none waiting beyond
  ASSERT_TRUE(viewer.WaitUntilDrawn());
  EXPECT_NE(ColourAt(viewer, 0, 350, 450), QColor(Qt::blue));
  // Pictures asked for at the first zoom may still come in on a busy machine.
  const auto drawnCounts = [&] {
    return std::pair(pictures.drawnCount(PagePictures::Kind::kPage),
                     pictures.drawnCount(PagePictures::Kind::kThumbnail));
  };
  auto drawn = drawnCounts();
  for (int quiet = 0; quiet < 3;) {
    QTest::qWait(100);
    const auto now = drawnCounts();
    quiet = now == drawn ? quiet + 1 : 0;
    drawn = now;
  }

  // The page pictures leave the comments out; the thumbnails show them.
  MoveSquare(window.document()->doc(), 300, 400);
  ASSERT_TRUE(QTest::qWaitFor([&] { return drawnCounts().second > drawn.second; }));
  ASSERT_TRUE(viewer.WaitUntilDrawn());
  EXPECT_EQ(ColourAt(viewer, 0, 350, 450), QColor(Qt::blue));
  QTest::qWait(200);
  EXPECT_EQ(drawnCounts(), std::pair(drawn.first, drawn.second + 1));  // page 0's thumbnail alone
  EXPECT_TRUE(window.windowTitle().contains('*'));
}

TEST(ViewerEditing, SaveAsWritesTheChangesAndSaveWritesThereAgain) {
  testing::SamplePdfs files;
  const std::string input = files.WithPages(2);
  const std::string output = (files.folder() / "saved.pdf").string();
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(input);
  MoveSquare(window.document()->doc(), 300, 400);
  QApplication::processEvents();

  viewer.AnswerFileDialog(output);
  viewer.Command("SaveAs");
  ASSERT_TRUE(std::filesystem::exists(output))
      << (viewer.failures().empty() ? "" : viewer.failures().back().toStdString());
  EXPECT_EQ(RectOfSquare(output), "[ 300 400 400 500 ]");
  EXPECT_EQ(RectOfSquare(input), "[ 10 10 20 20 ]");
  EXPECT_EQ(window.windowTitle(), QStringLiteral("saved.pdf \u2014 verdant"));

  MoveSquare(window.document()->doc(), 100, 200);
  viewer.Keys(QKeySequence::Save);
  EXPECT_EQ(RectOfSquare(output), "[ 100 200 200 300 ]");
  EXPECT_FALSE(window.document()->modified());
  // Nothing half-written is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files.folder()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST(ViewerEditing, ASaveOverAFileChangedOnDiskAsksFirst) {
  testing::SamplePdfs files;
  const std::string input = files.WithPages(1);
  const std::string other = files.WithPages(2);  // what someone else wrote there
  const std::string elsewhere = (files.folder() / "mine.pdf").string();
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(input);
  // As programs save (this one too): a new file that takes the old one's name.
  const auto someoneWrites = [&](const std::string& path) {
    const std::string written = path + ".theirs";
    std::filesystem::copy_file(other, written, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::rename(written, path);
  };
  const auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };

  // Unchanged on disk: saved without a question.
  MoveSquare(window.document()->doc(), 300, 400);
  viewer.Keys(QKeySequence::Save);
  EXPECT_EQ(RectOfSquare(input), "[ 300 400 400 500 ]");

  // Changed on disk: keeping theirs writes nothing and leaves the changes.
  someoneWrites(input);
  const std::string theirs = bytes(input);
  MoveSquare(window.document()->doc(), 100, 200);
  viewer.AnswerMessageBox(QMessageBox::Cancel);
  viewer.Keys(QKeySequence::Save);
  EXPECT_EQ(bytes(input), theirs);
  EXPECT_TRUE(window.document()->modified());

  // Save As writes elsewhere and leaves theirs.
  viewer.AnswerMessageBox(QMessageBox::SaveAll);
  viewer.AnswerFileDialog(elsewhere);
  viewer.Keys(QKeySequence::Save);
  EXPECT_EQ(bytes(input), theirs);
  EXPECT_EQ(RectOfSquare(elsewhere), "[ 100 200 200 300 ]");

  // The window's file is that one now; what the window wrote itself is no
  // change of someone else's.
  MoveSquare(window.document()->doc(), 50, 60);
  viewer.Keys(QKeySequence::Save);
  EXPECT_EQ(RectOfSquare(elsewhere), "[ 50 60 150 160 ]");
  // Changed there too: overwriting writes ours.
  someoneWrites(elsewhere);
  MoveSquare(window.document()->doc(), 70, 80);
  viewer.AnswerMessageBox(QMessageBox::Save);
  viewer.Keys(QKeySequence::Save);
  EXPECT_EQ(RectOfSquare(elsewhere), "[ 70 80 170 180 ]");
  EXPECT_FALSE(window.document()->modified());
  EXPECT_TRUE(viewer.failures().empty())
      << (viewer.failures().empty() ? "" : viewer.failures().back().toStdString());

  // Written over in place, shorter: the bytes to append to are gone, and the
  // save says so rather than read on forever or write half a file.
  std::ofstream(elsewhere, std::ios::binary | std::ios::trunc) << "%PDF-1.4\n";
  MoveSquare(window.document()->doc(), 90, 90);
  viewer.AnswerMessageBox(QMessageBox::Save);
  viewer.Keys(QKeySequence::Save);
  EXPECT_EQ(bytes(elsewhere), "%PDF-1.4\n");
  EXPECT_FALSE(viewer.failures().empty()) << "the failed save was not said";
  EXPECT_TRUE(window.document()->modified());
}

TEST(ViewerEditing, ClosingAsksAboutUnsavedChanges) {
  testing::SamplePdfs files;
  const std::string input = files.WithPages(1);
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(input);
  MoveSquare(window.document()->doc(), 300, 400);

  viewer.AnswerMessageBox(QMessageBox::Cancel);
  viewer.Command("Close");
  EXPECT_NE(window.document(), nullptr);

  viewer.AnswerMessageBox(QMessageBox::Discard);
  viewer.Keys(QKeySequence::Close);
  EXPECT_EQ(window.document(), nullptr);
  EXPECT_EQ(window.canvas(), nullptr);
  EXPECT_EQ(RectOfSquare(input), "[ 10 10 20 20 ]");
  EXPECT_FALSE(window.command("Save")->isEnabled());
}

TEST(ViewerEditing, AnEncryptedFileOpensWithItsPasswordAndSavesEncrypted) {
  testing::SamplePdfs files;
  const std::filesystem::path locked = files.folder() / "locked.pdf";
  const std::string command =
      "qpdf --encrypt secret owner 256 -- " + files.WithPages(2) + " " + locked.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  ViewerDriver viewer;
  viewer.AnswerTextDialogs({QStringLiteral("wrong"), QStringLiteral("secret")});
  ViewerWindow& window = viewer.Open(locked.string());
  EXPECT_EQ(window.canvas()->layout().pageCount(), 2);
  EXPECT_FALSE(window.document()->pictures().failed(0));  // drawn, not refused

  const std::string output = (files.folder() / "still-locked.pdf").string();
  viewer.AnswerFileDialog(output);
  viewer.Command("SaveAs");
  QPDF saved;
  EXPECT_THROW(saved.processFile(output.c_str()), QPDFExc);
  QPDF opened;
  opened.processFile(output.c_str(), "secret");
  EXPECT_TRUE(opened.isEncrypted());

  // Giving up on the password opens nothing and reports nothing.
  const std::size_t reported = viewer.failures().size();
  viewer.RejectDialog();
  EXPECT_EQ(viewer.app().OpenWindow(locked.string(), false), nullptr);
  EXPECT_EQ(viewer.failures().size(), reported);
}

/// An edit of a count, for the Edit menu.
class CountStep : public UndoStep {
 public:
  CountStep(int& count, bool fails) : count_(count), fails_(fails) {}
  void Undo() override {
    if (fails_) RaiseError(kErrGeneral, "the comment is gone");
    --count_;
  }
  void Redo() override { ++count_; }
  std::string label() const override { return "Move"; }

 private:
  int& count_;
  bool fails_;
};

TEST(ViewerEditing, UndoAndRedoFollowTheStackAndReportFailures) {
  testing::SamplePdfs files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.WithPages(1));
  UndoStack& undo = window.document()->undo();
  QAction* undoItem = window.command("Undo");
  QAction* redoItem = window.command("Redo");
  EXPECT_FALSE(undoItem->isEnabled());
  EXPECT_FALSE(redoItem->isEnabled());

  int count = 1;
  undo.Push(std::make_unique<CountStep>(count, false));
  EXPECT_TRUE(undoItem->isEnabled());
  EXPECT_EQ(undoItem->text(), QStringLiteral("&Undo Move"));
  viewer.Keys(QKeySequence::Undo);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(undoItem->isEnabled());
  EXPECT_TRUE(redoItem->isEnabled());
  viewer.Keys(QKeySequence::Redo);
  EXPECT_EQ(count, 1);

  const std::size_t reported = viewer.failures().size();
  undo.Push(std::make_unique<CountStep>(count, true));
  viewer.Command("Undo");
  ASSERT_EQ(viewer.failures().size(), reported + 1);
  EXPECT_TRUE(viewer.failures().back().contains("the comment is gone"));
  EXPECT_TRUE(undoItem->isEnabled());  // the step stays
}

}  // namespace
}  // namespace verdant
