// A shared-review store outlives the review registry that held its record
// (the registry ends before the stores at shutdown, and may be made again):
// it never reads the gone record, and finds it again by its ID in a new one.
// Records it brings in are made parents first, whatever order they come in.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"

#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/shared/shared_comment_store.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

TEST(SharedStoreRecord, IsLookedUpAgainOnceItsRegistryHasEnded) {
  verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  verdant::testing::ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  const PDDoc doc = viewer.window().document()->doc();
  CWorkflowInfo& made = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
  made.SetWorkflowType(WorkflowType::kShared);
  made.SetInt("direction", 1);
  const std::string id = made.GetIDString();
  ASSERT_FALSE(id.empty());

  CAsyncVidadItore store(doc, &made);
  ASSERT_EQ(store.record(), &made);
  CWorkflowMgr::DestroyInstance();  // the record goes with it (written first)
  EXPECT_EQ(store.record(), nullptr);
  // A new registry reads the records back: the store has its record again.
  CWorkflowInfo* again = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(store.record(), again);
  EXPECT_EQ(store.record()->GetIDString(), id);
  CWorkflowMgr::GetInstance().RemoveWorkflowForDoc(doc, false);
  EXPECT_EQ(store.record(), nullptr);  // removed: the store heard of it
}

std::string NameOf(CPDAnnot& comment) {
  CHostText name;
  comment.GetTextProperty(gHost.core->InternAtom("name"), name);
  std::size_t count = 0;
  const char* bytes = name.GetBytesWithEncodingArg(&count, HostTextForm::kUnicode, kUnicodeUTF8);
  return bytes == nullptr ? std::string() : std::string(bytes, count);
}

CommentRecord Record(const char* name, const char* inReplyTo) {
  CommentRecord record;
  record.key = {.page = 0, .hasName = true, .name = name};
  record.placed = true;
  record.subtype = gHost.core->InternAtom("Text");
  record.author = "Ann Lee <ann@example.org>";
  if (inReplyTo != nullptr) record.inReplyTo = inReplyTo;
  record.rest.AsAtomDict();
  record.rest.EntryByName("contents") = CAgg(CHostText(name, HostTextForm::kPDFText));
  return record;
}

TEST(SharedStoreRecord, RepliesThatComeBeforeTheirParentsAreLinkedToThem) {
  verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  verdant::testing::ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  const PDDoc doc = viewer.window().document()->doc();
  CWorkflowInfo& made = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
  made.SetWorkflowType(WorkflowType::kShared);
  CAsyncVidadItore store(doc, &made);
  // A thread three deep in reverse, a reply to a comment the batch lacks,
  // and two replies that answer each other.
  std::vector<CommentRecord> records = {Record("c", "b"),         Record("b", "a"),
                                        Record("orphan", "gone"), Record("a", nullptr),
                                        Record("x", "y"),         Record("y", "x")};
  store.CreateVidadi(records);
  std::vector<CPDAnnot*> comments;
  AnnotFactory()->ListVidadi(doc, comments, 0, false, kFilterEverything);
  std::map<std::string, std::string> parents;
  for (CPDAnnot* comment : comments) {
    CPDAnnot* up = comment->GetInReplyTo();
    parents[NameOf(*comment)] = up != nullptr ? NameOf(*up) : "-";
  }
  EXPECT_EQ(parents["a"], "-");
  EXPECT_EQ(parents["b"], "a");
  EXPECT_EQ(parents["c"], "b");
  EXPECT_EQ(parents.count("orphan"), 1u);
  EXPECT_EQ(parents.count("x") + parents.count("y"), 2u) << "a loop of replies is still made";
  CWorkflowMgr::GetInstance().RemoveWorkflowForDoc(doc, false);
}

}  // namespace
}  // namespace vidadi
