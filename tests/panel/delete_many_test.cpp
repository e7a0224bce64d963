// Deleting many comments from the comments list in the real window: the
// pages' lists are written once, nothing is left answering a deleted
// comment, and one Undo brings every comment back with its thread and group.
// Delete All tells how many went, as news rather than as a failure.
#include <gtest/gtest.h>

#include <QTreeView>

#include <qpdf/QPDF.hh>

#include <map>
#include <string>
#include <vector>

#include "host/runtime/alerts/alert_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "tests/panel/comment_files.h"
#include "tests/panel/panel_driver.h"
#include "tests/support/viewer_driver.h"

namespace verdant {
namespace {

using testing::CommentEntry;
using testing::CommentFiles;
using testing::PanelDriver;
using testing::ViewerDriver;

constexpr int kSquares = 600;

/// Squares s0, s1, ... on the first page; "reply" (listed before the square
/// it answers, s0) and a group: "head" with its members "m1" and "m2".
std::vector<CommentEntry> ManyComments() {
  std::vector<CommentEntry> comments{
      {0, "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /T (Bo) /NM (reply) >>", 2},
      {0, "<< /Type /Annot /Subtype /Square /Rect [300 500 340 540] /NM (head) >>"},
  };
  for (int i = 0; i < kSquares; ++i) {
    const std::string x = std::to_string(20 + i % 500);
    comments.push_back({0, "<< /Type /Annot /Subtype /Square /Rect [" + x + " 100 " + x +
                               " 140] /T (Ann) /NM (s" + std::to_string(i) + ") >>"});
  }
  for (const char* member : {"m1", "m2"})
    comments.push_back({0,
                        std::string("<< /Type /Annot /Subtype /Circle /Rect [300 400 340 440]"
                                    " /RT /Group /NM (") +
                            member + ") >>",
                        1});
  return comments;
}

/// The saved file's comments (pop-ups aside) by /NM: the /NM they answer
/// (/IRT) and how (/RT); "?" for an /IRT to an object no page lists.
struct Saved {
  std::map<std::string, std::string> answers;
  int listed = 0;
};
Saved Read(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  Saved saved;
  std::map<QPDFObjGen, std::string> names;
  std::vector<QPDFObjectHandle> comments;
  for (QPDFObjectHandle page : pdf.getAllPages()) {
    QPDFObjectHandle list = page.getKey("/Annots");
    if (!list.isArray()) continue;
    for (QPDFObjectHandle annot : list.aitems()) {
      ++saved.listed;
      if (annot.getKey("/Subtype").getName() == "/Popup") continue;
      names[annot.getObjGen()] = annot.getKey("/NM").getUTF8Value();
      comments.push_back(annot);
    }
  }
  for (QPDFObjectHandle annot : comments) {
    std::string answer;
    QPDFObjectHandle parent = annot.getKey("/IRT");
    if (parent.isIndirect()) {
      const auto found = names.find(parent.getObjGen());
      answer = found == names.end() ? "?" : found->second;
      QPDFObjectHandle type = annot.getKey("/RT");
      answer += type.isName() ? " " + type.getName() : "";
    }
    saved.answers[annot.getKey("/NM").getUTF8Value()] = answer;
  }
  return saved;
}

TEST(DeletingMany, TheListsWholeSelectionGoesAsOneStepAndComesBackWhole) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("many.pdf", 2, ManyComments()));
  PanelDriver panel(window);
  const std::string path = files.Write("unused.pdf", 1, {}) + ".saved.pdf";
  window.document()->SaveAs(path);
  const Saved before = Read(path);
  ASSERT_EQ(before.answers.size(), kSquares + 4U);
  EXPECT_EQ(before.answers.at("reply"), "s0");
  EXPECT_EQ(before.answers.at("m2"), "head /Group");

  panel.list().selectAll();
  panel.Button("Vidadi:Delete");
  window.document()->SaveAs(path);
  EXPECT_EQ(Read(path).listed, 0);

  viewer.Command("Undo");
  window.document()->SaveAs(path);
  EXPECT_EQ(Read(path).answers, before.answers);
}

TEST(DeletingMany, DeleteAllTellsHowManyWentAsANotice) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("few.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  std::vector<AlertRequest> told;
  SetAlertPresenter([&](AlertRequest& request) {
    told.push_back(request);
    return 1;
  });
  panel.Script("app.runCommand('DeleteAll');");
  panel.Script("app.runCommand('DeleteAll');");
  SetAlertPresenter(nullptr);
  ASSERT_EQ(told.size(), 2U);
  EXPECT_EQ(told[0].message, "Deleted 5 comments.");
  EXPECT_EQ(told[1].message, "The document has no comments to delete.");
  for (const AlertRequest& alert : told) EXPECT_EQ(alert.iconType, kVerdAlertNote) << alert.message;
  EXPECT_TRUE(panel.CommentRows().empty());
}

// Each step undoes after those that came later were undone: an added
// comment, Delete All, an import of a file holding it too, and the deletion
// of its imported copy from the list.
TEST(DeletingMany, AnAddedCommentUndoesAfterDeleteAllAnImportAndADeletion) {
  CommentFiles files;
  ViewerDriver viewer;
  ViewerWindow& window = viewer.Open(files.Write("few.pdf", 2, testing::ReviewedComments()));
  PanelDriver panel(window);
  SetAlertPresenter([](AlertRequest&) { return 1; });
  const std::string fdf = files.Write("unused.pdf", 1, {}) + ".fdf";
  const std::size_t before = panel.CommentRows().size();
  ASSERT_GT(before, 1U);
  const auto rowsAre = [&](std::size_t count) {
    return testing::PumpUntil([&] { return panel.CommentRows().size() == count; }, 5);
  };
  panel.Script("app.selectTool('Square');");
  viewer.QueueDrag({200, 200}, {260, 260});
  ASSERT_TRUE(rowsAre(before + 1));
  panel.Script(
      "this.getVidadi().forEach(function (a) { if (a.type == 'Square') a.author = 'New'; });");
  panel.Script("this.exportComments('" + fdf + "');");
  panel.Script("app.runCommand('DeleteAll');");
  ASSERT_TRUE(rowsAre(0));
  panel.Script("this.importComments('" + fdf + "');");
  ASSERT_TRUE(rowsAre(before + 1));
  panel.Click(panel.Find("New", true));
  panel.Button("Vidadi:Delete");
  ASSERT_TRUE(rowsAre(before));
  // A script's change of the author is no step of its own.
  int step = 0;
  for (const std::size_t rows : {before + 1, std::size_t{0}, before + 1, before}) {
    viewer.Command("Undo");
    ++step;
    EXPECT_TRUE(rowsAre(rows)) << "undo " << step << ": " << panel.CommentRows().size()
                               << " rows, not " << rows;
    EXPECT_TRUE(viewer.failures().empty()) << viewer.failures().front().toStdString();
  }
  SetAlertPresenter(nullptr);
}

}  // namespace
}  // namespace verdant
