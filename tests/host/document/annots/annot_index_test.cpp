// Annotations found by name and by the annotation they answer, as they are
// added, renamed, re-parented and removed.
#include <gtest/gtest.h>

#include <cstring>

#include "host/document/model/model_document.h"
#include "host/document/objects/zil_ops.h"
#include "tests/host/document/annots/annot_test_support.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant::testing {
namespace {

class AnnotIndexTest : public ::testing::Test {
 protected:
  AnnotIndexTest() : open_(files_.WithPages(2)) {}

  // The name and the parent link are written before the annotation is added and no notice is sent
  // for them, so the model has to pick both up from the dictionary.
  PDAnnot Note(int page, const char* name, PDAnnot parent = nullptr) {
    const FixedRect where = Rect(0, 0, 20, 20);
    const PDAnnot annot = Model().CreateAnnot(open_.page(page), Atom("Text"), &where);
    const ZilObj dict = Model().AnnotObject(annot);
    const ZilDoc zil = Model().ZilDocOfDoc(open_.doc());
    zil::DictPut(dict, Atom("NM"), zil::NewString(zil, false, name, std::strlen(name)));
    if (parent != nullptr) zil::DictPut(dict, Atom("IRT"), Model().AnnotObject(parent));
    Model().AddAnnot(open_.page(page), kPDAnnotAppend, annot);
    return annot;
  }
  // Page -1 searches the whole document; 0 and up limit the search to that page.
  PDAnnot Find(const char* name, int page = -1) {
    return Model().FindAnnotByName(open_.doc(), page, name, std::strlen(name));
  }
  std::vector<PDAnnot> Replies(PDAnnot annot) {
    std::vector<PDAnnot> replies;
    for (int i = 0; i < Model().AnnotReplyCount(annot); ++i)
      replies.push_back(Model().AnnotReplyAt(annot, i));
    return replies;
  }
  // With tell false the dictionary changes without the model hearing of it.
  void Rename(PDAnnot annot, const char* name, bool tell) {
    const ZilDoc zil = Model().ZilDocOfDoc(open_.doc());
    zil::DictPut(Model().AnnotObject(annot), Atom("NM"),
                 zil::NewString(zil, false, name, std::strlen(name)));
    if (tell) Model().NotifyAnnotDidChange(annot, Atom("NM"), 0);
  }

  // Declared before open_, whose construction in the initialiser list already uses it; the reverse
  // order of destruction also ends open_ first.
  SamplePdfs files_;
  OpenDoc open_;
};

TEST_F(AnnotIndexTest, FindsByNameOnAPageOrAnywhere) {
  const PDAnnot first = Note(0, "note-1");
  const PDAnnot second = Note(1, "note-2");
  const PDAnnot twin = Note(1, "note-1");  // names are unique per page only
  EXPECT_EQ(Find("note-2"), second);
  EXPECT_EQ(Find("note-1", 0), first);
  EXPECT_EQ(Find("note-1", 1), twin);
  EXPECT_EQ(Find("note-2", 0), nullptr);
  EXPECT_EQ(Find("nobody"), nullptr);

  Rename(second, "renamed", true);
  EXPECT_EQ(Find("note-2"), nullptr);
  EXPECT_EQ(Find("renamed"), second);
  // The model was last told of "renamed", so a lookup has to compare what it finds with the
  // annotation's current NM entry before returning it.
  Rename(second, "quietly", false);  // behind the model's back: the old name is not believed
  EXPECT_EQ(Find("renamed"), nullptr);

  // Removal takes a position on the page, not the annotation, so the position is looked up first.
  // Afterwards page 0 has no "note-1" left, and a search of the whole document finds the twin on
  // page 1.
  Model().RemoveAnnotAt(open_.page(0), Model().AnnotIndexOnPage(open_.page(0), first));
  EXPECT_EQ(Find("note-1", 0), nullptr);
  EXPECT_EQ(Find("note-1"), twin);
}

TEST_F(AnnotIndexTest, RepliesFollowTheirParent) {
  const PDAnnot parent = Note(0, "parent");
  const PDAnnot reply = Note(0, "reply", parent);
  const PDAnnot later = Note(1, "later", parent);  // replies may sit on other pages
  const PDAnnot nested = Note(0, "nested", reply);
  // Only direct replies count: nested answers reply, so it is listed there and not under parent.
  EXPECT_EQ(Replies(parent), (std::vector<PDAnnot>{reply, later}));
  EXPECT_EQ(Replies(reply), (std::vector<PDAnnot>{nested}));
  // With two replies the valid indexes are 0 and 1; an index equal to the count already raises an
  // error.
  EXPECT_EQ(ErrorOf([&] { Model().AnnotReplyAt(parent, 2); }).code(), kErrBadIndex);

  // Removing the entry directly tells the model nothing, so the notice after it is what takes the
  // reply off its parent's list.
  zil::DictRemove(Model().AnnotObject(later), Atom("IRT"));
  Model().NotifyAnnotDidChange(later, Atom("IRT"), 0);
  EXPECT_EQ(Replies(parent), (std::vector<PDAnnot>{reply}));

  // The other reply was detached above, so removing this one from its page leaves the parent with
  // none.
  Model().RemoveAnnotAt(open_.page(0), Model().AnnotIndexOnPage(open_.page(0), reply));
  EXPECT_TRUE(Replies(parent).empty());
}

TEST(AnnotIndex, ReadsWhatTheFileHolds) {
  SamplePdfs files;
  const std::string saved = (files.folder() / "named.pdf").string();
  {
    // The inner scope ends this OpenDoc before the saved file is opened, so the name found below
    // has to come from that file.
    OpenDoc open(files.WithPages(1));
    const PDAnnot square = Model().PageAnnotAt(open.page(0), 0);
    const ZilDoc zil = Model().ZilDocOfDoc(open.doc());
    zil::DictPut(Model().AnnotObject(square), Atom("NM"), zil::NewString(zil, false, "sq", 2));
    SaveDocument(open.doc(), saved);
  }
  OpenDoc reread(saved);
  // The result is compared with the reopened document's own annotation, since the earlier handle
  // belonged to the first document.
  EXPECT_EQ(Model().FindAnnotByName(reread.doc(), 0, "sq", 2),
            Model().PageAnnotAt(reread.page(0), 0));
}

}  // namespace
}  // namespace verdant::testing
