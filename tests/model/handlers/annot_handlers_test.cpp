// The seventeen document-level handlers, asked through the records the host
// holds, on a real document of the live host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "model/handlers/annot_handler_set.h"
#include "model/handlers/points_bounding_box.h"
#include "tests/model/model_fixture.h"

namespace vidadi::model_tests {
namespace {

PDAnnotHandlerRec* RecordOf(const char* subtype) {
  return gHost.pdModel->AnnotHandlerOfType(A(subtype));
}

class AnnotHandlers : public ModelTest {
 protected:
  ScopedPDPage Page(std::int32_t n) { return ScopedPDPage(gHost.pdModel->AcquirePage(doc_, n)); }
};

TEST_F(AnnotHandlers, EverySubtypeHasItsRecordWithItsClipboardRule) {
  struct Row {
    const char* subtype;
    bool canCopy;
  };
  const Row rows[] = {{"Line", true},    {"Square", true},     {"Circle", true},
                      {"Caret", false},  {"Highlight", false}, {"FileAttachment", true},
                      {"Ink", true},     {"Polygon", true},    {"PolyLine", true},
                      {"Text", true},    {"Stamp", true},      {"StrikeOut", false},
                      {"Redact", false}, {"Underline", false}, {"FreeText", true},
                      {"Sound", true},   {"Squiggly", false}};
  EXPECT_EQ(AnnotHandlerCount(), 17);
  CPDAnnot* square = Wrapped();
  ASSERT_NE(square, nullptr);
  const ScopedPDPage page = Page(0);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.subtype);
    PDAnnotHandlerRec* rec = RecordOf(row.subtype);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->size, sizeof(PDAnnotHandlerRec));
    EXPECT_EQ(rec->GetType(rec), A(row.subtype));
    // Asked about a wrapped annotation, only the copy flag decides.
    EXPECT_EQ(rec->CanCopy(rec, page.get(), square->GetAnnotHandle()), row.canCopy);
  }
}

TEST_F(AnnotHandlers, InfoRecordsCarryTheTextsWholeAndTheSubtypesVersion) {
  CPDAnnot* square = Wrapped();
  ASSERT_NE(square, nullptr);
  // UTF-16 (with NUL bytes inside: "Ж" has none to spare in PDF text) must
  // arrive whole.
  const char16_t units[] = u"Ж A";
  const CTextStringPtr author(TextString::FromUnicodeZ(units));
  CAgg props = Dict("author", CAgg(author.get()));
  props.EntryByAtom(A("contents")) = Text("checked");
  props.EntryByAtom(A("print")) = CAgg(true);
  square->SetProperties(props, AnnotChange::kStampDate);

  const ScopedPDPage page = Page(0);
  for (const auto& [subtype, version] : {std::pair{"Square", 0x8000}, {"Text", 0x30000}}) {
    SCOPED_TRACE(subtype);
    PDAnnotHandlerRec* rec = RecordOf(subtype);
    PDAnnotInfo* info = rec->GetInfo(rec, square->GetAnnotHandle(), page.get());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->size, sizeof(PDAnnotInfo));
    EXPECT_EQ(info->flags, 0xFFFFu);
    EXPECT_EQ(info->version.raw, version);
    EXPECT_STREQ(info->contents, "checked");
    EXPECT_EQ(std::memcmp(info->author, author->bytes, static_cast<std::size_t>(author->length)),
              0);
    EXPECT_EQ(std::strncmp(info->modDate, "D:", 2), 0);
    rec->DeleteInfo(rec, info);
  }

  // One the print filter refuses loses the printable bit.
  square->SetProperty(A("print"), CAgg(false), AnnotChange::kQuiet);
  PDAnnotHandlerRec* rec = RecordOf("Square");
  PDAnnotInfo* info = rec->GetInfo(rec, square->GetAnnotHandle(), page.get());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->flags, 0xFFEFu);
  rec->DeleteInfo(rec, info);
}

TEST_F(AnnotHandlers, NotesPrintOnlyWhenPopupsArePrinted) {
  CPDAnnot* square = Wrapped();
  ASSERT_NE(square, nullptr);
  square->SetProperty(A("print"), CAgg(true), AnnotChange::kQuiet);
  const PDAnnot handle = square->GetAnnotHandle();
  PDAnnotHandlerRec* note = RecordOf("Text");
  PDAnnotHandlerRec* shape = RecordOf("Square");
  factory_->SetPrintCommentPopups(false);
  EXPECT_FALSE(note->ShouldPrint(note, handle));
  EXPECT_TRUE(shape->ShouldPrint(shape, handle));
  factory_->SetPrintCommentPopups(true);
  EXPECT_TRUE(note->ShouldPrint(note, handle));
  factory_->SetPrintCommentPopups(false);
  square->SetProperty(A("print"), CAgg(false), AnnotChange::kQuiet);
  EXPECT_FALSE(shape->ShouldPrint(shape, handle));
}

TEST_F(AnnotHandlers, PasteCentresACopyOnThePointAndRefusalsRaise) {
  CPDAnnot* square = Created(0);
  ASSERT_NE(square, nullptr);
  const ScopedPDPage page = Page(1);
  PDAnnotHandlerRec* rec = RecordOf("Square");
  void* data = rec->Copy(rec, nullptr, square->GetAnnotHandle());
  ASSERT_NE(data, nullptr);
  const FixedPoint at{Fixed::FromInt(300), Fixed::FromInt(400)};
  ASSERT_TRUE(rec->CanPaste(rec, page.get(), at, data));
  const PDAnnot pasted = rec->Paste(rec, page.get(), at, data);
  rec->DestroyData(rec, data);

  // The original's size (its drawn stroke included), centred on the point.
  FixedRect source{}, rect{};
  gHost.pdModel->GetAnnotRect(square->GetAnnotHandle(), &source);
  gHost.pdModel->GetAnnotRect(pasted, &rect);
  EXPECT_EQ(rect.right - rect.left, source.right - source.left);
  EXPECT_EQ(rect.top - rect.bottom, source.top - source.bottom);
  EXPECT_DOUBLE_EQ((rect.left.ToDouble() + rect.right.ToDouble()) / 2, 300.0);
  EXPECT_DOUBLE_EQ((rect.bottom.ToDouble() + rect.top.ToDouble()) / 2, 400.0);
  EXPECT_EQ(gHost.pdModel->AnnotIndexOnPage(page.get(), pasted), 0);
  EXPECT_FALSE(rec->CanPaste(rec, page.get(), at, nullptr));

  // A caret may not be copied: the host's caller sees the clipboard error.
  PDAnnotHandlerRec* caret = RecordOf("Caret");
  EXPECT_EQ(CatchHostError([&] { caret->Copy(caret, nullptr, square->GetAnnotHandle()); }),
            kErrClipboard);
}

TEST_F(AnnotHandlers, TheAppearanceIsTheNormalOneOfTheState) {
  CPDAnnot* square = Created(0);
  ASSERT_NE(square, nullptr);
  PDAnnotHandlerRec* rec = RecordOf("Square");
  const PDAnnot handle = square->GetAnnotHandle();
  const ZilObj dict = DictOf(square);
  const ZilDoc zil = gHost.zil->DocOfObject(dict);
  const ZilObj ap = gHost.zil->NewDict(zil, false, 1);
  const ZilObj states = gHost.zil->NewDict(zil, false, 2);
  const ZilObj on = gHost.zil->NewDict(zil, true, 1);
  gHost.zil->DictPut(states, A("On"), on);
  gHost.zil->DictPut(ap, A("N"), states);
  gHost.zil->DictPut(dict, A("AP"), ap);
  EXPECT_EQ(gHost.zil->ObjectType(rec->GetAppearance(rec, handle, 0, 0)), kZilNull);
  gHost.zil->DictPut(dict, A("AS"), gHost.zil->NewName(zil, false, A("On")));
  EXPECT_TRUE(gHost.zil->ObjectsEqual(rec->GetAppearance(rec, handle, 0, 0), on));
}

TEST_F(AnnotHandlers, AtTermTheRecordsAreWithdrawn) {
  ASSERT_TRUE(UnregisterAnnotHandlers());
  EXPECT_EQ(RecordOf("Square"), nullptr);
  EXPECT_EQ(AnnotHandlerCount(), 0);
  ASSERT_TRUE(RegisterAnnotHandlers());
  EXPECT_NE(RecordOf("Square"), nullptr);
}

TEST(PointsBoundingBox, WidensFromAnInvertedBox) {
  const FixedRect none = PointsBoundingBox(nullptr, 0);
  EXPECT_GT(none.left, none.right);
  const FixedPoint points[] = {{Fixed::FromInt(3), Fixed::FromInt(-2)},
                               {Fixed::FromInt(-1), Fixed::FromInt(5)}};
  const FixedRect box = PointsBoundingBox(points, 2);
  EXPECT_EQ(box.left, Fixed::FromInt(-1));
  EXPECT_EQ(box.right, Fixed::FromInt(3));
  EXPECT_EQ(box.top, Fixed::FromInt(5));
  EXPECT_EQ(box.bottom, Fixed::FromInt(-2));
}

}  // namespace
}  // namespace vidadi::model_tests
