// The common script-facing properties of annotations, read and written as
// PDF keys on the live host.
#include <gtest/gtest.h>

#include <memory>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "tests/model/impl/zil_text.h"
#include "tests/model/model_fixture.h"
#include "types/shapes/pd_square.h"

namespace vidadi::model_tests {
namespace {

// Each test gets a fresh Square that belongs to the document but has not been put on a page. Tests
// that depend on a page set "page" first.
class AnnotProperties : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    impl_ = std::make_unique<CPDSquare>(
        doc_,
        FixedRect{Fixed::FromInt(10), Fixed::FromInt(60), Fixed::FromInt(60), Fixed::FromInt(10)},
        A("Square"));
    dict_ = impl_->GetObject();
  }
  void TearDown() override {
    // The annotation goes before the base fixture tears down, because it was built on that
    // fixture's document.
    impl_.reset();
    ModelTest::TearDown();
  }
  // With a single key the value is the property itself; with kAllKeys it is a dictionary of
  // properties. Both forms go through the same SetProperties.
  void Set(const char* key, CAgg value) { impl_->SetProperties(&value, A(key)); }
  CAgg Get(const char* key) {
    CAgg value;
    // The false lets the read fill in a value that the empty aggregate does not yet hold.
    impl_->GetProperties(&value, A(key), false);
    return value;
  }
  std::unique_ptr<CPDSquare> impl_;
  ZilObj dict_{};
};

TEST_F(AnnotProperties, AllKeysFillEveryCommonPropertyAndMakeNoPopup) {
  CAgg all;
  // The qualified call bypasses CPDSquare's override, so the 31 entries counted below are the
  // common ones alone. A new common property changes this number.
  impl_->CPDAnnotImpl::GetProperties(&all, CPDAnnotImpl::kAllKeys, false);  // no "fillColor"
  EXPECT_EQ(all.AsAtomDict().size(), 31u);
  // Reading popupOpen has to answer false without creating a popup just to ask it.
  EXPECT_EQ(EntryText(dict_, "Popup"), "(none)");
  EXPECT_EQ(all.EntryByAtom(A("popupOpen")).AsBool(), false);
  EXPECT_EQ(all.EntryByAtom(A("seqNum")).AsInt(), -1);
  EXPECT_EQ(all.EntryByAtom(A("width")).AsDouble(), 1.0);
  EXPECT_EQ(all.EntryByAtom(A("opacity")).AsDouble(), 1.0);
  EXPECT_EQ(all.EntryByAtom(A("refType")).AsAtom(), A("R"));
  EXPECT_EQ(all.EntryByAtom(A("print")).AsBool(), true);
  EXPECT_EQ(all.EntryByAtom(A("intent")).AsAtom(), A("Square"));
  const DoubleRect rect = all.EntryByAtom(A("rect")).AsDoubleRect();
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 60);
}

TEST_F(AnnotProperties, OnlyExistingReadsTheEntriesGiven) {
  CAgg some;
  // The number is deliberately the wrong kind for an author. Only the presence of the key counts,
  // and the read replaces the 5 with a text.
  some.EntryByAtom(A("author")) = CAgg(std::int32_t{5});
  some.EntryByAtom(A("hidden")) = CAgg();
  impl_->GetProperties(&some, CPDAnnotImpl::kAllKeys, true);
  // Still two entries: with the last argument true, the read fills the keys that are present and
  // adds no others.
  EXPECT_EQ(some.AsAtomDict().size(), 2u);
  EXPECT_EQ(some.EntryByAtom(A("author")).GetKind(), kAggText);
  EXPECT_EQ(some.EntryByAtom(A("hidden")).AsBool(), false);
  EXPECT_EQ(EntryText(dict_, "Popup"), "(none)");
}

TEST_F(AnnotProperties, DashesAreTakenOnlyUpToTen) {
  CAgg props;
  props.EntryByAtom(A("style")) = CAgg(A("D"));
  CAgg& dash = props.EntryByAtom(A("dash"));
  // Eleven elements are one more than is accepted. The array is then ignored as a whole, not cut
  // to ten, while the style beside it is still written.
  for (int i = 0; i < 11; ++i) dash.ElementAt(i) = CAgg(2.0);
  impl_->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  EXPECT_EQ(EntryText(dict_, "BS"), "<< /S /D >>");  // the default dash, unchanged

  // The same props are used again with two elements, so the length of the dash array is the one
  // thing that differs between the refused and the accepted write.
  dash.Clear();
  dash.ElementAt(0) = CAgg(2.0);
  dash.ElementAt(1) = CAgg(2.0);
  impl_->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  EXPECT_EQ(EntryText(dict_, "BS"), "<< /D [2 2] /S /D >>");
  EXPECT_EQ(Get("dash").AsArray().size(), 2u);
}

TEST_F(AnnotProperties, FlagsAreWrittenBitByBitAndReachThePopup) {
  // In the PDF flags hidden is 2, print is 4 and locked is 128. Starting from 2, clearing hidden
  // gives 0 and setting print gives 4. Setting lock later adds 128, which makes 132 and shows that
  // the print bit survives.
  PutEntry(dict_, "F", "2");
  // The popup has to exist before the flags are written, or there would be nothing for them to
  // reach.
  ASSERT_NE(impl_->GetPopup(true), nullptr);  // setting flags makes none
  CAgg props;
  props.EntryByAtom(A("hidden")) = CAgg(false);
  props.EntryByAtom(A("print")) = CAgg(true);
  impl_->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  EXPECT_EQ(EntryText(dict_, "F"), "4");
  const ZilObj popup = gHost.pdModel->AnnotObject(impl_->GetPopup(false));
  // 28 is 16 + 8 + 4: the popup has the print bit and not the hidden bit, but its flags are not a
  // plain copy of the parent's 4.
  EXPECT_EQ(EntryText(popup, "F"), "28");

  Set("lock", CAgg(true));
  EXPECT_EQ(EntryText(dict_, "F"), "132");
  EXPECT_TRUE(Get("lock").AsBool());
}

TEST_F(AnnotProperties, TextsAreWrittenAndEmptyOnesRemoved) {
  Set("author", Text("Ann"));
  EXPECT_EQ(EntryText(dict_, "T"), "(Ann)");
  CAgg props;
  props.EntryByAtom(A("author"));  // kind 0: not written
  impl_->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  EXPECT_EQ(EntryText(dict_, "T"), "(Ann)");
  // An empty text is a value and removes the key, unlike the entry of kind 0 above, which leaves
  // the stored author alone.
  Set("author", Text(""));
  EXPECT_EQ(EntryText(dict_, "T"), "(none)");

  Set("contents", Text("Hello"));
  EXPECT_EQ(EntryText(dict_, "Contents"), "(Hello)");
  EXPECT_EQ(Bytes(Get("contents")), "Hello");
  Set("contents", Text(""));
  EXPECT_EQ(EntryText(dict_, "Contents"), "(none)");

  // Text beyond single-byte PDF text is kept as UTF-16; a rich text left by
  // another writer would contradict the new contents and is rewritten.
  PutEntry(dict_, "RC", "(<body/>)");
  const char16_t units[] = u"\u4E2D\u6587";
  // The length is in bytes: two UTF-16 units make 4.
  CTextStringPtr wide(TextString::FromUnicode(units, 4));
  Set("contents", CAgg(wide.get()));
  const std::string markup = EntryText(dict_, "RC");
  // The markup is big-endian UTF-16, so a zero byte stands between the ASCII letters. The explicit
  // length of 15 (11 bytes for the tag, 4 for the two characters) keeps the search string from
  // ending at its first zero.
  EXPECT_NE(markup.find(std::string("<\0s\0p\0a\0n\0>\x4E\x2D\x65\x87", 15)), std::string::npos)
      << markup;
  // The contents carry the byte order mark FE FF before the same four bytes, and reading them back
  // must give a text equal to the original.
  EXPECT_EQ(EntryText(dict_, "Contents"), "(\xFE\xFF\x4E\x2D\x65\x87)");
  CAgg back = Get("contents");
  EXPECT_EQ(TextString::Compare(back.AsTextString(), wide.get()), 0);
}

TEST_F(AnnotProperties, ExDataNeedsASubtype) {
  CAgg exData;
  exData.EntryByAtom(A("Value")) = CAgg(std::int32_t{3});
  // The refusal comes before anything is written, so no partial ExData is left in the dictionary.
  EXPECT_FALSE(impl_->SetExData(exData));
  EXPECT_EQ(EntryText(dict_, "ExData"), "(none)");
  exData.EntryByAtom(A("Subtype")) = CAgg(A("Markup3D"));
  EXPECT_TRUE(impl_->SetExData(exData));
  EXPECT_EQ(impl_->GetExDataSubtype(), A("Markup3D"));
  EXPECT_EQ(EntryText(dict_, "ExData"), "<< /Subtype /Markup3D /Value 3 >>");
  CAgg read = Get("exdata");
  // The read hands back the PDF object itself and not an aggregate dictionary, so callers have to
  // expect that kind.
  EXPECT_EQ(read.GetKind(), kAggZilObj);
  // An empty aggregate is the way to remove ExData. It counts as success although it has no
  // Subtype either.
  EXPECT_TRUE(impl_->SetExData(CAgg()));
  EXPECT_EQ(EntryText(dict_, "ExData"), "(none)");
}

TEST_F(AnnotProperties, ATakenNameIsRefusedAndPageComesBeforeRect) {
  Set("name", Text("free"));  // on no page: nothing happens
  EXPECT_EQ(EntryText(dict_, "NM"), "(none)");

  CPDAnnot* other = Created(1);
  ASSERT_NE(other, nullptr);
  CAgg otherName;
  // The name of a comment already on page 1 serves below as the taken one.
  other->GetProperty(A("name"), otherName);

  CAgg props;
  // All three properties go in with one call, so the order is up to SetProperties. The rect read
  // back has to be exactly the one given, untouched by the move to page 1.
  props.EntryByAtom(A("page")) = CAgg(std::int32_t{1});
  props.EntryByAtom(A("rotate")) = CAgg(std::int32_t{90});
  DoubleRect rect{};
  rect.left = 0, rect.bottom = 0, rect.right = 30, rect.top = 40;
  props.EntryByAtom(A("rect")) = CAgg(rect);
  impl_->SetProperties(&props, CPDAnnotImpl::kAllKeys);
  EXPECT_EQ(Get("page").AsInt(), 1);
  EXPECT_EQ(EntryText(dict_, "Rotate"), "90");
  EXPECT_EQ(EntryText(dict_, "Rect"), "[0 0 30 40]");

  // Now that the Square is on a page it has a name of its own. A name used by another comment
  // there is dropped silently and the old one stays; a free name is accepted.
  const std::string mine = Bytes(Get("name"));
  Set("name", otherName);
  EXPECT_EQ(Bytes(Get("name")), mine);
  Set("name", Text("mine"));
  EXPECT_EQ(Bytes(Get("name")), "mine");
}

TEST_F(AnnotProperties, ARepliesNameIsItsParentsName) {
  CPDAnnot* parent = Created(1);
  ASSERT_NE(parent, nullptr);
  // The reply is put on its parent's page before the link is made, since the parent is given by
  // name and not by handle.
  Set("page", CAgg(std::int32_t{1}));
  CAgg parentName;
  parent->GetProperty(A("name"), parentName);
  // The property is the parent's name while the dictionary stores an IRT entry. Reading turns the
  // entry back into the name, and an empty text removes the link.
  Set("inReplyTo", parentName);
  EXPECT_NE(EntryText(dict_, "IRT"), "(none)");
  EXPECT_EQ(Bytes(Get("inReplyTo")), Bytes(parentName));
  Set("inReplyTo", Text(""));
  EXPECT_EQ(EntryText(dict_, "IRT"), "(none)");
}

}  // namespace
}  // namespace vidadi::model_tests
