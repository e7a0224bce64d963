// Undoing a deletion gives the comments back as they were: a file saved after
// deleting every comment and Edit > Undo holds the same comment dictionaries
// as one saved before, for comments written by another program (plain contents, no dates,
// a note without a pop-up, a reply). Read back with qpdf.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "model/pd_annot_factory.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

// One page; every comment is told apart by its contents.
constexpr const char* kLoose =
    "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
    "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
    "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300]\n"
    "  /Annots [4 0 R 5 0 R 6 0 R 7 0 R] >> endobj\n"
    "4 0 obj << /Type /Annot /Subtype /Text /Rect [20 250 40 270] /P 3 0 R\n"
    "  /Contents (A plain note) /T (Ana) /Name /Comment /C [1 1 0] /F 4 >> endobj\n"
    "5 0 obj << /Type /Annot /Subtype /Square /Rect [60 60 160 140] /P 3 0 R\n"
    "  /Contents (A square with its pop-up) /T (Bo) /C [1 0 0] /F 4\n"
    "  /M (D:20200102030405Z) /Popup 6 0 R >> endobj\n"
    "6 0 obj << /Type /Annot /Subtype /Popup /Rect [170 60 270 140] /Parent 5 0 R\n"
    "  /Open false >> endobj\n"
    "7 0 obj << /Type /Annot /Subtype /Text /Rect [60 150 80 170] /P 3 0 R\n"
    "  /Contents (A reply to Bo) /T (Cy) /IRT 5 0 R /F 4 >> endobj\n"
    "trailer << /Size 8 /Root 1 0 R >>\n%%EOF\n";

/// How a reference reads when the object numbers may change.
std::string Described(QPDFObjectHandle value) {
  if (!value.isIndirect()) return value.unparse();
  if (value.isPageObject()) return "page";
  if (!value.isDictionary()) return "object";
  const std::string subtype = value.getKey("/Subtype").unparse();
  if (subtype == "/Popup")
    return "pop-up of " + value.getKey("/Parent").getKey("/Contents").unparse();
  return "comment " + value.getKey("/Contents").unparse();
}

/// Each comment's keys and values, by contents; pop-ups by their parent's
/// contents, with what places them. Appearances count by presence.
using Entries = std::map<std::string, std::string>;
std::map<std::string, Entries> Comments(const std::string& path) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  std::map<std::string, Entries> out;
  for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
    for (auto& annot : page.getAnnotations()) {
      QPDFObjectHandle dict = annot.getObjectHandle();
      const std::string key =
          dict.getKey("/Subtype").unparse() == "/Popup"
              ? "pop-up of " + dict.getKey("/Parent").getKey("/Contents").unparse()
              : dict.getKey("/Contents").unparse();
      Entries& entries = out[key];
      const bool popup = key.starts_with("pop-up");
      for (const std::string& name : dict.getKeys()) {
        // A pop-up made again takes its page and the comment's flags.
        if (popup && (name == "/F" || name == "/P")) continue;
        entries[name] = name == "/AP" ? "an appearance" : Described(dict.getKey(name));
      }
    }
  }
  return out;
}

class UndoRestoreWindowTest : public ::testing::Test {
 protected:
  UndoRestoreWindowTest()
      : folder_(fs::temp_directory_path() / ("verdant-undorestore-" + std::to_string(getpid()))) {
    fs::create_directories(folder_);
    std::ofstream(Path("loose.pdf"), std::ios::binary) << kLoose;
    const std::string make =
        "qpdf '" + Path("loose.pdf") + "' '" + Path("comments.pdf") + "' 2>/dev/null";
    const int status = std::system(make.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "qpdf made no input";
  }
  ~UndoRestoreWindowTest() override { fs::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  PDDoc Doc() { return viewer.window().document()->doc(); }
  std::size_t CommentCount() {
    CPDAnnotFactory::AnnotList all;
    AnnotFactory()->ListVidadi(Doc(), all, 0, false, kFilterAll);
    return all.size();
  }

  fs::path folder_;
  verdant::testing::ViewerDriver viewer;
};

/// Each comment of `before` is in `after` with the same entries, no more.
void ExpectSameComments(const std::map<std::string, Entries>& before,
                        const std::map<std::string, Entries>& after) {
  for (const auto& [comment, entries] : before) {
    const auto found = after.find(comment);
    if (found == after.end()) {
      ADD_FAILURE() << comment << " did not come back";
      continue;
    }
    for (const auto& [key, value] : entries) {
      const auto restored = found->second.find(key);
      if (restored == found->second.end()) {
        ADD_FAILURE() << comment << " lost " << key;
      } else {
        EXPECT_EQ(restored->second, value) << comment << " " << key;
      }
    }
    for (const auto& [key, value] : found->second)
      EXPECT_TRUE(entries.contains(key)) << comment << " gained " << key << " " << value;
  }
  EXPECT_EQ(after.size(), before.size());
}

TEST_F(UndoRestoreWindowTest, UndoingDeleteAllRestoresEachCommentsEntries) {
  viewer.Open(Path("comments.pdf"));
  viewer.window().document()->SaveAs(Path("kept.pdf"));
  CPDAnnotFactory::AnnotList all;
  AnnotFactory()->ListVidadi(Doc(), all, 0, false, kFilterAll);
  ASSERT_EQ(all.size(), 3u);
  AnnotFactory()->DeleteVidadi(all, true);
  ASSERT_EQ(CommentCount(), 0u);
  viewer.Command("Undo");
  ASSERT_EQ(CommentCount(), 3u);
  viewer.window().document()->SaveAs(Path("undone.pdf"));
  EXPECT_TRUE(viewer.failures().empty());

  const auto before = Comments(Path("kept.pdf"));
  ASSERT_EQ(before.size(), 4u);  // three comments and the square's pop-up
  ExpectSameComments(before, Comments(Path("undone.pdf")));
}

TEST_F(UndoRestoreWindowTest, ANewCommentHasItsDefaultsAndRedoKeepsThem) {
  viewer.Open(Path("comments.pdf"));
  CAgg props;
  props.EntryByAtom(gHost.core->InternAtom("type")) = CAgg(gHost.core->InternAtom("Text"));
  props.EntryByAtom(gHost.core->InternAtom("page")) = CAgg(std::int32_t{0});
  props.EntryByAtom(gHost.core->InternAtom("rect")) = CAgg(DoubleRect{200, 200, 220, 220});
  ASSERT_NE(AnnotFactory()->CreateAnnot(Doc(), props, AnnotChange::kRecordAndStamp), nullptr);
  viewer.window().document()->SaveAs(Path("made.pdf"));
  const auto made = Comments(Path("made.pdf"));
  const auto added = made.find("null");  // the new note has no contents yet
  ASSERT_NE(added, made.end());
  for (const char* key : {"/CreationDate", "/M", "/Popup", "/NM"})
    EXPECT_TRUE(added->second.contains(key)) << "a new note lacks " << key;

  viewer.Command("Undo");
  ASSERT_EQ(CommentCount(), 3u);
  viewer.Command("Redo");
  ASSERT_EQ(CommentCount(), 4u);
  viewer.window().document()->SaveAs(Path("redone.pdf"));
  EXPECT_TRUE(viewer.failures().empty());
  ExpectSameComments(made, Comments(Path("redone.pdf")));
}

}  // namespace
}  // namespace vidadi
