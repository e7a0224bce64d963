// File attachments: the icon sets the rectangle, "FS" is stored in the
// comment's own document, a file given by its path is embedded for real,
// and there is never a pop-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "tests/types/note/icon_fixture.h"

namespace vidadi::icon_tests {
namespace {

using AttachTest = IconAnnotTest;

CAgg Point(double x, double y) { return CAgg(FixedPoint{F(x), F(y)}); }

TEST_F(AttachTest, ThePinHangsFromItsPointAndOtherIconsRefitIt) {
  CPDAnnot* pin = Create("FileAttachment", Props({}));
  ASSERT_NE(pin, nullptr);
  // The point is the icon's upper left corner, here 100,100. The pin is 14 wide and 20 high, so
  // the rectangle reaches right to 114 and down to 80.
  EXPECT_EQ(RectText(DictOf(pin), "Rect"), "100 80 114 100");
  const std::uint32_t iconFlags = kPDAnnotNoZoom | kPDAnnotNoRotate;
  // Compares just these two bits, leaving the annotation free to carry other flags.
  EXPECT_EQ(pin->impl().GetFlags() & iconFlags, iconFlags);

  pin->SetProperty(A("attachIcon"), CAgg(A("Paperclip")), AnnotChange::kQuiet);
  pin->SetProperty(A("point"), Point(20, 50), AnnotChange::kQuiet);
  // The paperclip is 7 by 17: from the point 20,50 it reaches right to 27 and down to 33.
  EXPECT_EQ(RectText(DictOf(pin), "Rect"), "20 33 27 50");
  EXPECT_EQ(RectText(Normal(pin), "BBox"), "0 0 7 17");
  pin->SetProperty(A("attachIcon"), CAgg(A("PushPin")), AnnotChange::kQuiet);
  // The pin is the default icon, so going back to it removes the Name entry. The upper left corner
  // stays at 20,50 and the size is 14 by 20 again, which gives 20 30 34 50.
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(pin), A("Name")));
  EXPECT_EQ(RectText(DictOf(pin), "Rect"), "20 30 34 50");
}

// The foreign drawing is 30 by 30, unlike the icons used here. Moved to 200,300, it must span 200
// to 230 and 270 to 300, and its stream must stay as it was, not be redrawn as an icon.
TEST_F(AttachTest, AnAttachmentFromElsewhereMovesAtTheSizeOfItsOwnDrawing) {
  CPDAnnot* attach = AddForeign("FileAttachment", "10 10 40 40", [&](ZilObj dict, ZilDoc zdoc) {
    const ZilObj ap = gHost.zil->NewDict(zdoc, false, 1);
    gHost.zil->DictPut(ap, A("N"), NewForm("0 1 0 rg 0 0 30 30 re f", 30, 30));
    gHost.zil->DictPut(dict, A("AP"), ap);
    gHost.zil->DictPut(dict, A("F"), gHost.zil->NewInteger(zdoc, false, 28));
  });
  ASSERT_NE(attach, nullptr);
  attach->SetProperty(A("point"), Point(200, 300), AnnotChange::kQuiet);
  EXPECT_EQ(RectText(DictOf(attach), "Rect"), "200 270 230 300");
  EXPECT_EQ(StreamText(Normal(attach)), "0 1 0 rg 0 0 30 30 re f");
}

// The name is stored as given while the drawing falls back: 14 by 20 is the pin's box.
TEST_F(AttachTest, AnUnknownIconIsDrawnAsThePinAndKeepsItsName) {
  CPDAnnot* attach = Create("FileAttachment", Props({{"attachIcon", CAgg(A("Banana"))}}));
  ASSERT_NE(attach, nullptr);
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(DictOf(attach), A("Name"))), A("Banana"));
  EXPECT_EQ(RectText(Normal(attach), "BBox"), "0 0 14 20");
}

// Asks for an open pop-up at creation; the request must read back as false, leave no Popup entry,
// and a direct EnsurePopup must give null too.
TEST_F(AttachTest, ThereIsNeverAPopup) {
  CPDAnnot* attach = Create("FileAttachment", Props({{"popupOpen", CAgg(true)}}));
  ASSERT_NE(attach, nullptr);
  CAgg open;
  attach->GetProperty(A("popupOpen"), open);
  EXPECT_FALSE(open.AsBool());
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(attach), A("Popup")));
  EXPECT_EQ(attach->EnsurePopup(), nullptr);
}

TEST_F(AttachTest, AFileSpecificationOfAnotherDocumentIsStoredAsACopy) {
  CPDAnnot* attach = Create("FileAttachment", Props({}));
  CAgg none;
  attach->GetProperty(A("FSZilObj"), none);
  // With no file attached the property still answers, with a null object.
  EXPECT_EQ(gHost.zil->ObjectType(none.AsZilObj()), kZilNull);

  const ZilDoc other = gHost.zil->NewDoc(0);
  const ZilObj spec = gHost.zil->NewDict(other, true, 2);
  gHost.zil->DictPut(spec, A("Type"), gHost.zil->NewName(other, false, A("Filespec")));
  gHost.zil->DictPut(spec, A("F"), gHost.zil->NewString(other, false, "a.txt", 5));
  attach->SetProperty(A("FSZilObj"), CAgg(spec), AnnotChange::kQuiet);
  // Closed before the result is read, so the stored entry cannot lean on the other document's
  // objects; it has to be a dictionary of this one.
  gHost.zil->CloseDoc(other);
  const ZilObj stored = gHost.zil->DictGet(DictOf(attach), A("FS"));
  ASSERT_EQ(gHost.zil->ObjectType(stored), kZilDict);
  EXPECT_EQ(gHost.zil->DocOfObject(stored), ZDoc());
}

// Opaque attachments with the same icon share one form object. The faint one gets a form of its
// own that sets a graphics state, and the last check shows that the shared form is still used
// afterwards.
TEST_F(AttachTest, AnOpacityBelowOneWrapsTheSharedIconForm) {
  CPDAnnot* solid = Create("FileAttachment", Props({}));
  CPDAnnot* faint = Create("FileAttachment", Props({{"opacity", CAgg(0.5)}}));
  const ZilObj form = Normal(solid);
  EXPECT_FALSE(SameObject(Normal(faint), form));
  EXPECT_NE(StreamText(Normal(faint)).find(" gs"), std::string::npos);
  EXPECT_TRUE(SameObject(Normal(Create("FileAttachment", Props({}))), form));
}

class EmbeddingTest : public AttachTest {
 protected:
  std::string WriteFile(const std::string& bytes) {
    const auto path = samples_.folder() / "report notes.txt";
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before the path is handed out. Binary mode keeps them unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
};

TEST_F(EmbeddingTest, AFileGivenByItsPathIsEmbeddedAndNamed) {
  // 22 bytes: 11 for the first line, 3 control and high bytes, 8 for the rest. The space after
  // \xff ends the escape; a 'b' right there would be read as another hex digit.
  const std::string bytes = std::string("first line\n\x01\x02\xff binary\n", 22);
  const CTextStringPtr path(WriteFile(bytes).c_str());
  CPDAnnot* attach = Create("FileAttachment", Props({{"attachmentPath", CAgg(path.get())}}));
  ASSERT_NE(attach, nullptr);
  const ZilObj spec = gHost.zil->DictGet(DictOf(attach), A("FS"));
  ASSERT_EQ(gHost.zil->ObjectType(spec), kZilDict);
  // The bytes lie two steps below the specification, in the stream under EF and then F. The
  // specification's own F holds just the file name, without its folder, and the comment's contents
  // take the same name.
  const ZilObj file = gHost.zil->DictGet(gHost.zil->DictGet(spec, A("EF")), A("F"));
  ASSERT_EQ(gHost.zil->ObjectType(file), kZilStream);
  EXPECT_EQ(StreamText(file), bytes);
  EXPECT_EQ(gHost.zil->NameValue(gHost.zil->DictGet(file, A("Type"))), A("EmbeddedFile"));
  CTextStringPtr name(TextString::FromZilObj(gHost.zil->DictGet(spec, A("F"))));
  EXPECT_STREQ(name.CStr(), "report notes.txt");
  CAgg contents;
  attach->GetProperty(A("contents"), contents);
  EXPECT_STREQ(TextString::GetBytes(contents.AsTextString()), "report notes.txt");
}

TEST_F(EmbeddingTest, AFileThatCannotBeReadChangesAndMakesNothing) {
  const CTextStringPtr missing((samples_.folder() / "absent.bin").string().c_str());
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  const std::int32_t before = gHost.pdModel->PageAnnotCount(page.get());
  // Filled in by hand and given straight to the factory, so that its null result and the unchanged
  // annotation count can be seen.
  CAgg props = Props({{"attachmentPath", CAgg(missing.get())}});
  props.EntryByAtom(A("type")) = CAgg(A("FileAttachment"));
  props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
  EXPECT_EQ(factory_->CreateImpl(doc_, props), nullptr);
  EXPECT_EQ(gHost.pdModel->PageAnnotCount(page.get()), before);

  CPDAnnot* attach = Create("FileAttachment", Props({}));
  const std::string rect = RectText(DictOf(attach), "Rect");
  // Pairs the unreadable path with a valid point. The change must fail as a whole: the rectangle
  // stays where it was and no FS entry appears.
  CAgg change =
      Props({{"attachmentPath", CAgg(missing.get())}, {"point", CAgg(FixedPoint{F(5), F(50)})}});
  // Unlike creation, which answers with null, a failed change raises a host error, caught here as
  // a non-zero code.
  EXPECT_NE(CatchHostError([&] { attach->SetProperties(change, AnnotChange::kQuiet); }), 0);
  EXPECT_EQ(RectText(DictOf(attach), "Rect"), rect);
  EXPECT_FALSE(gHost.zil->DictHasKey(DictOf(attach), A("FS")));
}

}  // namespace
}  // namespace vidadi::icon_tests
