// The record a merge decides on, read from a comment's dictionary as a
// returned file carries it: texts in either PDF encoding, the reply link by
// the parent's name, dates that parse; entries of another type are no value.
#include <gtest/gtest.h>

#include <string>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "model/pd_annot_factory.h"
#include "review/fdf/fdf_comment_record.h"
#include "review/fdf/reviewer_filters.h"
#include "review/workflow/utf8_texts.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }

class FdfCommentRecord : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    file_ = gHost.zil->NewDoc(0);
  }
  void TearDown() override { gHost.zil->CloseDoc(file_); }
  ZilObj Dict() { return gHost.zil->NewDict(file_, false, 8); }
  void Put(ZilObj dict, const char* key, const std::string& bytes) {
    gHost.zil->DictPut(dict, A(key),
                       gHost.zil->NewString(file_, false, bytes.data(), bytes.size()));
  }

  std::string BytesOf(ZilObj dict, const char* key) {
    const ZilObj value = gHost.zil->DictGet(dict, A(key));
    if (gHost.zil->ObjectType(value) != kZilString) return {};
    std::string bytes(gHost.zil->StringValue(value, nullptr, 0), '\0');
    gHost.zil->StringValue(value, bytes.data(), bytes.size());
    return bytes;
  }

  ZilDoc file_ = nullptr;
};

TEST_F(FdfCommentRecord, ReadsTheFieldsAMergeDecidesOn) {
  const ZilObj parent = Dict();
  Put(parent, "NM", "parent-1");
  const ZilObj reply = Dict();
  Put(reply, "NM", "reply-1");
  gHost.zil->DictPut(reply, A("Page"), gHost.zil->NewInteger(file_, false, 3));
  gHost.zil->DictPut(reply, A("Subtype"), gHost.zil->NewName(file_, false, A("Text")));
  Put(reply, "T", std::string("\xFE\xFF\x00J\x00\xF6", 6));  // "Jö" in UTF-16
  gHost.zil->DictPut(reply, A("IRT"), parent);
  Put(reply, "M", "D:20261230100000Z");
  Put(reply, "State", "Accepted");
  Put(reply, "StateModel", "Review");

  const CommentRecord record = RecordOfCommentDictionary(reply);
  EXPECT_TRUE(record.placed);
  EXPECT_EQ(record.page(), 3);
  EXPECT_EQ(record.name(), "reply-1");
  EXPECT_EQ(record.subtype, A("Text"));
  EXPECT_EQ(record.author, "J\xC3\xB6");
  EXPECT_EQ(record.inReplyTo, "parent-1");
  ASSERT_TRUE(record.modified);
  EXPECT_EQ(record.modified->year, 2026);
  EXPECT_EQ(record.modified->day, 30);
  EXPECT_FALSE(record.created);
  EXPECT_EQ(record.state, "Accepted");
  EXPECT_EQ(record.stateModel, "Review");
}

TEST_F(FdfCommentRecord, EntriesOfAnotherTypeLeaveTheirFieldsEmpty) {
  const ZilObj odd = Dict();
  Put(odd, "Page", "3");  // a string, not a page number
  gHost.zil->DictPut(odd, A("NM"), gHost.zil->NewInteger(file_, false, 7));
  gHost.zil->DictPut(odd, A("T"), gHost.zil->NewName(file_, false, A("Ann")));
  Put(odd, "IRT", "parent-1");  // a name where the parent's dictionary belongs
  Put(odd, "M", "last Tuesday");
  const CommentRecord record = RecordOfCommentDictionary(odd);
  EXPECT_FALSE(record.placed);
  EXPECT_FALSE(record.key.hasName);
  EXPECT_TRUE(record.author.empty());
  EXPECT_TRUE(record.inReplyTo.empty());
  EXPECT_FALSE(record.modified);
  EXPECT_FALSE(RecordOfCommentDictionary(gHost.zil->NewInteger(file_, false, 1)).placed);
}

// A returned file whose comments are all signed with the initiator's name
// changes none of the initiator's comments, whatever letters the name has:
// the comment it names comes in beside it, renamed.
TEST_F(FdfCommentRecord, AFileInTheInitiatorsNameReplacesNoneOfTheInitiatorsComments) {
  verdant::testing::SamplePdfs samples;
  const PDDoc doc = verdant::OpenDocument(samples.WithPages(1));
  for (const std::string initiator : {"Ann", "Ann \xC3\xB6", "\xC5\x81ukasz \xE5\xBC\xA0"}) {
    SCOPED_TRACE(initiator);
    const std::string name = "ann-" + std::to_string(initiator.size());
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("type")) = CAgg(A("Text"));
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A("name")) = CAgg(ReviewText(name));
    props.EntryByAtom(A("author")) = CAgg(ReviewText(initiator));
    ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChangeOf(false, true)), nullptr);
    const PDAnnot held = gHost.pdModel->FindAnnotByName(doc, 0, name.data(), name.size());
    ASSERT_NE(held, nullptr);
    const std::string signature = BytesOf(gHost.pdModel->AnnotObject(held), "T");
    ASSERT_FALSE(signature.empty());
    const ReturnedComments file{signature, initiator};

    const ZilObj incoming = Dict();
    Put(incoming, "NM", name);
    gHost.zil->DictPut(incoming, A("Page"), gHost.zil->NewInteger(file_, false, 0));
    Put(incoming, "T", signature);
    EXPECT_TRUE(ReturnedCommentFilter(doc, incoming, const_cast<ReturnedComments*>(&file)));
    EXPECT_NE(BytesOf(incoming, "NM"), name) << "it would replace the initiator's comment";
  }
  gHost.pdModel->CloseDoc(doc);
}

// What a returned file's comment meets decides whether it comes in and
// under which name: a new name or no page lets it in as it is, the same
// comment again stays out, another's comment of its name makes it new.
TEST_F(FdfCommentRecord, AReturnedCommentComesInByWhatItsNameMeetsOnItsPage) {
  verdant::testing::SamplePdfs samples;
  const PDDoc doc = verdant::OpenDocument(samples.WithPages(2));
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Text"));
  props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
  props.EntryByAtom(A("name")) = CAgg(ReviewText("held"));
  props.EntryByAtom(A("author")) = CAgg(ReviewText("Ann"));
  ASSERT_NE(AnnotFactory()->CreateAnnot(doc, props, AnnotChangeOf(false, true)), nullptr);
  const PDAnnot held = gHost.pdModel->FindAnnotByName(doc, 0, "held", 4);
  ASSERT_NE(held, nullptr);
  const ZilObj heldDict = gHost.pdModel->AnnotObject(held);
  const std::string signature = BytesOf(heldDict, "T");
  const std::string date = BytesOf(heldDict, "M");
  ASSERT_FALSE(date.empty());
  const ReturnedComments file{"Ben", "Ann"};
  const struct {
    const char* what;
    const char* name;
    int page;  // -1: none given
    const char* author;
    bool sameDate;
    bool comesIn;
    bool renamed;
  } cases[] = {
      {"a name the page does not have", "fresh", 0, "Ben", false, true, false},
      {"the held name on another page", "held", 1, "Ben", false, true, false},
      {"no page", "held", -1, "Ben", false, true, false},
      {"the held comment again, not changed", "held", 0, nullptr, true, false, false},
      {"another's comment of that name", "held", 0, "Ben", false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ZilObj incoming = Dict();
    Put(incoming, "NM", c.name);
    if (c.page >= 0)
      gHost.zil->DictPut(incoming, A("Page"), gHost.zil->NewInteger(file_, false, c.page));
    Put(incoming, "T", c.author != nullptr ? c.author : signature);
    if (c.sameDate) Put(incoming, "M", date);
    EXPECT_EQ(ReturnedCommentFilter(doc, incoming, const_cast<ReturnedComments*>(&file)),
              c.comesIn);
    EXPECT_EQ(BytesOf(incoming, "NM") != c.name, c.renamed) << BytesOf(incoming, "NM");
  }
  gHost.pdModel->CloseDoc(doc);
}

}  // namespace
}  // namespace vidadi
