// Document-model documents: opening, pages, annotations, flags and closing.
#include <gtest/gtest.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/runtime/files/served_file.h"
#include "tests/host/document/sample_pdfs.h"
#include "verd_files.h"

namespace verdant {
namespace {

SXAtom A(const char* name) { return InternAtom(name); }

// Hands back a copy of the HostError the body raises, for its code and detail to be checked. If
// none comes, the test is marked failed without stopping and a blank error with code 0 is
// returned; an exception of another type passes through to the caller.
template <typename Body>
HostError ErrorOf(Body&& body) {
  try {
    body();
  } catch (const HostError& error) {
    return error;
  }
  ADD_FAILURE() << "no host error raised";
  return HostError(0, "");
}

/// The first bytes of a one-page file: its header, and no whole object.
std::string CutShort(testing::SamplePdfs& files, std::size_t keep) {
  std::ifstream in(files.WithPages(1), std::ios::binary);
  std::string bytes(keep, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(keep));
  const std::string path = (files.folder() / "header-only.pdf").string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

/// A file written as some producers write theirs, its pages first and the
/// second page's dictionary packed in an object stream, cut short before
/// the page tree and the catalog.
std::string PagesBeforeTheCut(const std::filesystem::path& folder) {
  const auto content = [](const char* words) {
    const std::string text = std::string("BT /F1 24 Tf 72 700 Td (") + words + ") Tj ET";
    // /Length counts the text alone, without the line break before endstream: for "First page" it
    // is 24 + 10 + 7 = 41 bytes.
    return "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream";
  };
  const std::string font =
      "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";
  // The object stream opens with a pair for each object it holds, here object 4 at offset 0. The
  // offset counts from /First, which is 4, the length of "4 0 ", while /Length covers header and
  // dictionary together.
  const std::string packed = "4 0 << /Type /Page /Parent 9 0 R /Contents 3 0 R " + font + " >>";
  const std::string header = "4 0 ";
  // An entry's place gives its number, index 0 being object 1. Index 3 stays empty because object
  // 4 lies inside the stream of object 5, and the loop below skips it.
  const std::string objects[] = {
      content("First page"),
      "<< /Type /Page /Parent 9 0 R /Contents 1 0 R " + font + " >>",
      content("Second page"),
      "",
      "<< /Type /ObjStm /N 1 /First " + std::to_string(header.size()) + " /Length " +
          std::to_string(packed.size()) + " >>\nstream\n" + packed + "\nendstream",
  };
  std::string text = "%PDF-1.5\n";
  for (int i = 0; i < 5; ++i)
    if (!objects[i].empty()) text += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  // Object 9 breaks off inside a key, and no catalog, cross-reference table or trailer follows, so
  // a reader has to find the pages by scanning the file for objects, including the one inside
  // object 5.
  text += "9 0 obj\n<< /Type /Pages /Kids [2 0 R 4 0 R] /Co";  // the cut
  const std::string path = (folder / "cut-short.pdf").string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(ModelDocument, AFileCutShortOpensWithThePagesBeforeTheCutAndSavesWhole) {
  testing::SamplePdfs files;
  const std::string path = PagesBeforeTheCut(files.folder());
  const PDDoc doc = OpenDocument(path);
  EXPECT_EQ(pdmodel::PageCount(doc), 2);
  EXPECT_TRUE(DocumentWasRepaired(doc));
  EXPECT_NE(pdmodel::DocFlags(doc) & kPDDocRequiresFullSave, 0u) << "its bytes are no base";
  const std::string saved = (files.folder() / "saved.pdf").string();
  SaveDocument(doc, saved);
  pdmodel::CloseDoc(doc);

  // Another reader finds a sound file with both pages and their text.
  QPDF check;
  check.processFile(saved.c_str());
  EXPECT_FALSE(check.anyWarnings());
  // Fatal, because the second page is taken by index next.
  ASSERT_EQ(check.getAllPages().size(), 2u);
  QPDFObjectHandle secondPage = check.getAllPages()[1];
  // Decoding the general filters first lets the words be found even if the save compressed the
  // stream.
  const auto data = secondPage.getKey("/Contents").getStreamData(qpdf_dl_generalized);
  const std::string second(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  EXPECT_NE(second.find("Second page"), std::string::npos) << second;

  // A whole file is no news; one whose table the library rebuilt was damaged too.
  const PDDoc whole = OpenDocument(files.WithPages(1));
  EXPECT_FALSE(DocumentWasRepaired(whole));
  pdmodel::CloseDoc(whole);
  const PDDoc damaged = OpenDocument(files.Damaged());
  EXPECT_TRUE(DocumentWasRepaired(damaged)) << "its cross-reference table was rebuilt";
  pdmodel::CloseDoc(damaged);
}

TEST(ModelDocument, OpensFilesAndSaysWhyItCannot) {
  testing::SamplePdfs files;
  const PDDoc damaged = OpenDocument(files.Damaged());  // repaired quietly
  EXPECT_EQ(pdmodel::PageCount(damaged), 2);
  pdmodel::CloseDoc(damaged);

  const std::string missing = (files.folder() / "missing.pdf").string();
  const HostError absent = ErrorOf([&] { OpenDocument(missing); });
  EXPECT_EQ(absent.code(), FileErrorCode(kFileErrNotFound));
  EXPECT_NE(absent.detail().find(missing), std::string::npos) << absent.detail();

  // Counted after the damaged file is closed and the missing one refused, so the two failed opens
  // below must leave the count as it is here.
  const std::size_t openFiles = OpenFileCount();
  const std::string garbage = files.Garbage();
  const HostError broken = ErrorOf([&] { OpenDocument(garbage); });
  EXPECT_NE(broken.detail().find(garbage), std::string::npos) << broken.detail();
  const std::string folder = files.folder().string();
  const HostError notAFile = ErrorOf([&] { OpenDocument(folder); });
  EXPECT_EQ(notAFile.code(), FileErrorCode(kFileErrIsFolder));
  EXPECT_NE(notAFile.detail().find(folder), std::string::npos) << notAFile.detail();
  EXPECT_EQ(OpenFileCount(), openFiles);  // a failed open keeps no file open
}

TEST(ModelDocument, WhatIsNoReadableDocumentIsSaidInOneLine) {
  testing::SamplePdfs files;
  const std::size_t open = OpenModelDocumentCount();
  struct Case {
    std::string path;
    std::string password;
    const char* why;  // in the detail, which also names the file
  };
  const Case cases[] = {
      {files.Empty(), "", "the file is empty"},
      {files.Garbage(), "", "it is not a PDF file"},
      {CutShort(files, 64), "", "the file is damaged or cut short"},
      {files.Encrypted(1, "user", "owner"), "", "it is encrypted and needs a password"},
      {files.Encrypted(1, "user", "owner"), "guess", "the password is wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const HostError error = ErrorOf([&] { OpenDocument(c.path, c.password); });
    EXPECT_NE(error.detail().find(c.path), std::string::npos) << error.detail();
    EXPECT_NE(error.detail().find(c.why), std::string::npos) << error.detail();
    EXPECT_EQ(error.detail().find('\n'), std::string::npos) << error.detail();
  }
  // After five failed opens, none may have left a document registered.
  EXPECT_EQ(OpenModelDocumentCount(), open);
}

TEST(ModelDocument, AnEncryptedDocumentIsSavedWithItsEncryption) {
  testing::SamplePdfs files;
  // Whichever password opened the file, the saved copy must accept both, so four rereads are made
  // in all: two for each save.
  for (const char* password : {"user", "owner"}) {
    SCOPED_TRACE(password);
    const std::string saved = (files.folder() / "saved.pdf").string();
    const PDDoc doc = OpenDocument(files.Encrypted(2, "user", "owner"), password);
    EXPECT_EQ(pdmodel::PageCount(doc), 2);
    SaveDocument(doc, saved);
    pdmodel::CloseDoc(doc);
    for (const char* again : {"user", "owner"}) {
      QPDF reread;
      reread.processFile(saved.c_str(), again);
      EXPECT_TRUE(reread.isEncrypted());
      EXPECT_EQ(reread.getEncryptionKey().size(), 32u);  // still AES-256
      // The permissions travel along with the keys: printing stays refused while changing
      // annotations stays allowed.
      EXPECT_FALSE(reread.allowPrintLowRes());
      EXPECT_TRUE(reread.allowModifyAnnotation());
      EXPECT_EQ(reread.getAllPages().size(), 2u);
    }
    QPDF locked;
    EXPECT_THROW(locked.processFile(saved.c_str(), "guess"), QPDFExc);
  }
}

// Its address is the callback's data, so it must stay alive until the handlers are unregistered.
struct SaveWatch {
  PDDoc doc = nullptr;
  std::vector<std::pair<VerdNotification, std::int32_t>> told;
};

void OnSave(const VerdNotice* notice, void* data) {
  auto& watch = *static_cast<SaveWatch*>(data);
  // Registration names no document, so notices of other documents could arrive as well and are
  // passed over.
  if (notice->document == watch.doc) watch.told.emplace_back(notice->number, notice->error);
}

TEST(ModelDocument, ASaveEndsWithItsNoticeAlsoWhenItFails) {
  testing::SamplePdfs files;
  SaveWatch watch;
  watch.doc = OpenDocument(files.WithPages(1));
  // Set by hand, as nothing was changed: the failed save must leave this flag and the good one
  // must clear it.
  pdmodel::SetDocFlags(watch.doc, kPDDocNeedsSave);
  const VerdCallback handler = WrapCallback(nullptr, ToVerdProc(&OnSave));
  constexpr VerdNotification kSaveNotices[] = {VerdNotification::kDocWillSave,
                                               VerdNotification::kDocDidSave};
  for (const auto number : kSaveNotices)
    RegisterNotification(number, nullptr, handler, &watch, kDefaultNotifyPriority);

  // The samples' folder has no subfolder called none, so the file cannot be created and the save
  // has to fail.
  const std::string nowhere = (files.folder() / "none" / "saved.pdf").string();
  const HostError error = ErrorOf([&] { SaveDocument(watch.doc, nowhere); });
  EXPECT_NE(error.detail().find(nowhere), std::string::npos) << error.detail();
  // Two notices arrive, will-save first and did-save last, even though nothing was written; the
  // second carries the error. The count is checked fatally because the next lines index the list.
  ASSERT_EQ(watch.told.size(), 2u);
  EXPECT_EQ(watch.told[1].first, VerdNotification::kDocDidSave);
  EXPECT_NE(watch.told[1].second, 0);
  EXPECT_EQ(pdmodel::DocFlags(watch.doc), kPDDocNeedsSave);  // still unsaved

  watch.told.clear();
  SaveDocument(watch.doc, (files.folder() / "saved.pdf").string());
  using Told = std::vector<std::pair<VerdNotification, std::int32_t>>;
  EXPECT_EQ(watch.told,
            (Told{{VerdNotification::kDocWillSave, 0}, {VerdNotification::kDocDidSave, 0}}));
  EXPECT_EQ(pdmodel::DocFlags(watch.doc), 0u);
  // The same number, handler and data identify the registration made above. This runs before watch
  // goes out of scope, so no later save can reach a dead object.
  for (const auto number : kSaveNotices) UnregisterNotification(number, nullptr, handler, &watch);
  pdmodel::CloseDoc(watch.doc);
}

// getStreamData decodes the stream, so two files compare equal by content even when their filters
// differ. The length is passed on, which keeps zero bytes in the text.
std::string StreamText(QPDFObjectHandle stream) {
  const std::shared_ptr<Buffer> data = stream.getStreamData();
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

/// The page contents of a file as the PDF library reads it by itself.
std::vector<std::string> ContentsReadDirectly(const std::string& path) {
  QPDF pdf;
  // Must come before processFile, since a damaged file gives its warnings while it is being read.
  pdf.setSuppressWarnings(true);
  pdf.processFile(path.c_str());
  std::vector<std::string> contents;
  for (QPDFObjectHandle page : pdf.getAllPages())
    contents.push_back(StreamText(page.getKey("/Contents")));
  return contents;
}

std::vector<std::string> ContentsOf(PDDoc doc) {
  std::vector<std::string> contents;
  // Reaches the same library object the host reads through, so a difference from the direct
  // reading would come from how the host feeds it the file's bytes.
  for (QPDFObjectHandle page : DocumentOf(pdmodel::ZilDocOfDoc(doc), "test").pdf().getAllPages())
    contents.push_back(StreamText(page.getKey("/Contents")));
  return contents;
}

TEST(ModelDocument, IsReadThroughAHostFileKeptUntilItCloses) {
  testing::SamplePdfs files;
  const std::size_t openFiles = OpenFileCount();
  const std::string path = files.WithPages(1);
  const PDDoc doc = OpenDocument(path);
  const SXFile file = pdmodel::FileOfDoc(doc);
  ASSERT_NE(file, nullptr);
  // The same handle is given each time it is asked for, and the count below shows that the
  // document holds one file open.
  EXPECT_EQ(pdmodel::FileOfDoc(doc), file);
  EXPECT_EQ(OpenFileCount(), openFiles + 1);
  EXPECT_EQ(GetFileEOF(file), static_cast<std::int64_t>(std::filesystem::file_size(path)));

  // The file's position is its users' own: moving it disturbs no later read.
  SetFilePos(file, 3);
  QPDFObjectHandle page = DocumentOf(pdmodel::ZilDocOfDoc(doc), "test").pdf().getAllPages().at(0);
  QPDFObjectHandle appearance = page.getKey("/Annots").getArrayItem(0).getKey("/AP").getKey("/N");
  EXPECT_EQ(StreamText(appearance), testing::SamplePdfs::kAppearanceData);
  EXPECT_EQ(GetFilePos(file), 3);
  pdmodel::CloseDoc(doc);
  EXPECT_EQ(OpenFileCount(), openFiles);
  EXPECT_THROW(GetFileEOF(file), HostError);
}

TEST(ModelDocument, ALargeDamagedFileReadsAsTheLibraryReadsItByItself) {
  // Repairing scans every line of the file, across many windows of it.
  testing::SamplePdfs files;
  const std::string path = files.Damaged(600);
  // A check of the sample itself: it must exceed 3 * 64 * 1024 = 196608 bytes, or the scan would
  // be too short to cross many windows.
  ASSERT_GT(std::filesystem::file_size(path), 3u * 64 * 1024);
  const PDDoc doc = OpenDocument(path);
  EXPECT_EQ(pdmodel::PageCount(doc), 600);
  EXPECT_EQ(ContentsOf(doc), ContentsReadDirectly(path));
  pdmodel::CloseDoc(doc);
}

TEST(ModelDocument, TheFileKeepsTheFlagsItsUsersSet) {
  testing::SamplePdfs files;
  const PDDoc doc = OpenDocument(files.WithPages(1));
  const SXFile file = pdmodel::FileOfDoc(doc);
  // The new word is the old one with the masked bits taken from flags. From 0, the first step sets
  // the in-use flag, the second adds 0x0C, the third clears the flag and leaves 0x0C, the fourth
  // has mask 0 and so changes nothing despite 0xFFFF, and the last reads the result.
  struct Step {
    std::uint32_t flags, mask, previous;
  };
  // Each step answers the word before it; bits outside the mask stay.
  for (const Step step : {Step{kFileFlagObjectsInUse, kFileFlagObjectsInUse, 0},
                          Step{0x0C, 0x0C, kFileFlagObjectsInUse},
                          Step{0, kFileFlagObjectsInUse, kFileFlagObjectsInUse | 0x0C},
                          Step{0xFFFF, 0, 0x0C}, Step{0, 0, 0x0C}}) {
    EXPECT_EQ(SetFileFlags(file, step.flags, step.mask), step.previous);
  }
  pdmodel::CloseDoc(doc);
}

TEST(ModelDocument, PagesAreCountedAndNumbered) {
  testing::SamplePdfs files;
  const PDDoc doc = OpenDocument(files.WithPages(3));
  const PDPage second = pdmodel::AcquirePage(doc, 1);
  // The second call answers the same handle and still adds a reference, so with AddPageRef below
  // three releases are due.
  EXPECT_EQ(pdmodel::AcquirePage(doc, 1), second);  // one handle per page while held
  pdmodel::AddPageRef(second);
  EXPECT_EQ(pdmodel::DocOfPage(second), doc);
  EXPECT_EQ(pdmodel::PageNumberOfPage(second), 1);
  const ZilObj object = pdmodel::PageObject(second);
  EXPECT_EQ(pdmodel::PageNumberOfObject(object), 1);
  EXPECT_EQ(pdmodel::PageNumberOfObject(zil::DictGet(object, A("MediaBox"))), -1);
  EXPECT_EQ(zil::DocOfObject(zil::DictGet(object, A("MediaBox"))), pdmodel::ZilDocOfDoc(doc));
  // Pages count from 0, so with three pages index 3 is the first one out of range.
  EXPECT_EQ(ErrorOf([&] { pdmodel::AcquirePage(doc, 3); }).code(), kErrBadIndex);
  EXPECT_EQ(ErrorOf([&] { pdmodel::AcquirePage(doc, -1); }).code(), kErrBadIndex);

  // Held three times: the page outlives its document's close, answering nothing.
  pdmodel::ReleasePage(second);
  pdmodel::CloseDoc(doc);
  EXPECT_EQ(ErrorOf([&] { pdmodel::PageNumberOfPage(second); }).code(), kErrBadParameter);
  pdmodel::ReleasePage(second);
  pdmodel::ReleasePage(second);
  // The third release used up the last reference; a fourth finds no such handle.
  EXPECT_EQ(ErrorOf([&] { pdmodel::ReleasePage(second); }).code(), kErrBadParameter);
}

/// A file of two pages whose annotation lists hold, besides one square each,
/// what other programs leave there: a number, a text and a reference to an
/// object that is no dictionary.
std::string ListsWithStrayEntries(const std::filesystem::path& folder) {
  QPDF pdf;
  pdf.emptyPDF();
  for (int number = 0; number < 2; ++number) {
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 200 200] >>"));
    QPDFObjectHandle square = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] >>"));
    QPDFObjectHandle list = QPDFObjectHandle::newArray();
    list.appendItem(square);
    list.appendItem(QPDFObjectHandle::newInteger(5));
    list.appendItem(QPDFObjectHandle::newString("stray"));
    // Reached through a reference, so telling it from an annotation takes looking up the object
    // and not just the entry in the list.
    list.appendItem(pdf.makeIndirectObject(QPDFObjectHandle::newInteger(7)));
    page.replaceKey("/Annots", list);
    pdf.addPage(page, false);
  }
  const std::string path = (folder / "stray-entries.pdf").string();
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

int ListLength(PDDoc doc, int number) {
  LowLevelDocument& low = ModelDocumentOf(doc, "test").low();
  // Looks at the page through the library by its object number. Acquiring it instead would clean
  // the list and spoil the count of 4.
  QPDFObjectHandle page = low.pdf().getObject(ModelDocumentOf(doc, "test").PageAt(number));
  return page.getKey("/Annots").getArrayNItems();
}

TEST(ModelDocument, APageLosesWhatIsNoAnnotationFromItsListWhenFirstAskedFor) {
  testing::SamplePdfs files;
  const PDDoc doc = OpenDocument(ListsWithStrayEntries(files.folder()));
  // Opening reads no page's list.
  EXPECT_EQ(ListLength(doc, 0), 4);
  EXPECT_EQ(ListLength(doc, 1), 4);
  const PDPage second = pdmodel::AcquirePage(doc, 1);
  // Taking up the second page leaves the first one's list alone, with its square and three strays.
  EXPECT_EQ(ListLength(doc, 0), 4);
  ASSERT_EQ(ListLength(doc, 1), 1);
  const ZilObj kept = zil::ArrayGet(zil::DictGet(pdmodel::PageObject(second), A("Annots")), 0);
  EXPECT_EQ(zil::NameValue(zil::DictGet(kept, A("Subtype"))), A("Square"));
  pdmodel::ReleasePage(second);
  const PDPage first = pdmodel::AcquirePage(doc, 0);
  EXPECT_EQ(ListLength(doc, 0), 1);
  pdmodel::ReleasePage(first);
  pdmodel::CloseDoc(doc);
}

TEST(ModelDocument, AnnotationHandlesFollowTheirDictionary) {
  testing::SamplePdfs files;
  const PDDoc doc = OpenDocument(files.WithPages(1));
  const PDPage page = pdmodel::AcquirePage(doc, 0);
  const ZilObj dict = zil::ArrayGet(zil::DictGet(pdmodel::PageObject(page), A("Annots")), 0);
  // The dictionary handle stays usable after the page is released; it depends on the document
  // being open.
  pdmodel::ReleasePage(page);

  const PDAnnot annot = pdmodel::AnnotFromObject(dict);
  // Asking twice for one dictionary gives one handle, so handles can be compared directly.
  EXPECT_EQ(pdmodel::AnnotFromObject(dict), annot);
  EXPECT_TRUE(pdmodel::VidadiEqual(annot, pdmodel::AnnotFromObject(dict)));
  EXPECT_EQ(zil::CompareObjects(pdmodel::AnnotObject(annot), dict), 0);
  EXPECT_TRUE(pdmodel::AnnotIsValid(annot));
  EXPECT_EQ(pdmodel::PageNumberOfObject(zil::DictGet(dict, A("P"))), 0);

  const ZilDoc loose = zil::NewDoc(0);  // no document-model document around it
  EXPECT_EQ(pdmodel::DocOfZilDoc(loose), nullptr);
  // An annotation needs a document-model document behind its dictionary. A bare one has none:
  // DocOfZilDoc says so with null, AnnotFromObject with an error.
  EXPECT_THROW(pdmodel::AnnotFromObject(zil::NewDict(loose, true, 0)), HostError);
  zil::CloseDoc(loose);

  pdmodel::CloseDoc(doc);
  EXPECT_FALSE(pdmodel::AnnotIsValid(annot));
  EXPECT_THROW(pdmodel::AnnotObject(annot), HostError);
}

TEST(ModelDocument, ChangesMarkTheDocumentAndSavingClearsIt) {
  testing::SamplePdfs files;
  const PDDoc doc = OpenDocument(files.WithPages(1));
  EXPECT_EQ(pdmodel::DocFlags(doc), 0u);
  const PDPage page = pdmodel::AcquirePage(doc, 0);
  const ZilObj object = pdmodel::PageObject(page);
  pdmodel::ReleasePage(page);
  zil::DictPut(object, A("Rotate"), zil::NewInteger(pdmodel::ZilDocOfDoc(doc), false, 90));
  EXPECT_EQ(pdmodel::DocFlags(doc), kPDDocNeedsSave);

  pdmodel::ClearDocFlags(doc, kPDDocNeedsSave);
  // SetDocFlags adds bits and leaves the others: the 0x6 set here survives the later call for the
  // needs-save flag, and the save then takes away that flag and the full-save bit.
  pdmodel::SetDocFlags(doc, 0x6);
  EXPECT_EQ(pdmodel::DocFlags(doc), 0x6u);
  pdmodel::SetDocFlags(doc, kPDDocNeedsSave);
  const std::string saved = (files.folder() / "saved.pdf").string();
  SaveDocument(doc, saved);
  // Other bits stay; the save wrote the whole document, as bit 2 asked.
  EXPECT_EQ(pdmodel::DocFlags(doc), 0x6u & ~kPDDocRequiresFullSave);
  pdmodel::CloseDoc(doc);

  const PDDoc reread = OpenDocument(saved);
  const PDPage first = pdmodel::AcquirePage(reread, 0);
  EXPECT_EQ(zil::IntegerValue(zil::DictGet(pdmodel::PageObject(first), A("Rotate"))), 90);
  pdmodel::ReleasePage(first);
  pdmodel::CloseDoc(reread);
}

struct CloseWatch {
  PDDoc doc = nullptr;
  std::vector<VerdNotification> told;
  // Starts false, so a closing notice that does not arrive fails the test too.
  bool objectsLiveAtWillClose = false;
};

void OnClose(const VerdNotice* notice, void* data) {
  auto& watch = *static_cast<CloseWatch*>(data);
  if (notice->document != watch.doc) return;
  watch.told.push_back(notice->number);
  if (notice->number == VerdNotification::kDocWillClose) {
    // Runs inside the close: the page count of 1 can be answered here because the document has not
    // been torn down yet when this notice goes out.
    watch.objectsLiveAtWillClose = pdmodel::PageCount(notice->document) == 1;
  }
}

TEST(ModelDocument, ClosingTellsBeforeAndAfterAndFreesEverything) {
  // Counted before anything is opened, and compared after the close to show that both layers are
  // freed.
  const std::size_t low = OpenLowLevelDocumentCount();
  const std::size_t model = OpenModelDocumentCount();
  testing::SamplePdfs files;
  CloseWatch watch;
  watch.doc = OpenDocument(files.WithPages(1));
  const VerdCallback handler = WrapCallback(nullptr, ToVerdProc(&OnClose));
  // The save notice is watched too, so that its absence from the list below means something.
  for (const auto number : {VerdNotification::kDocWillClose, VerdNotification::kDocWillSave}) {
    RegisterNotification(number, nullptr, handler, &watch, kDefaultNotifyPriority);
  }
  const ZilDoc zil = pdmodel::ZilDocOfDoc(watch.doc);
  EXPECT_THROW(zil::CloseDoc(zil), HostError);  // it belongs to the document

  pdmodel::CloseDoc(watch.doc);
  for (const auto number : {VerdNotification::kDocWillClose, VerdNotification::kDocWillSave}) {
    UnregisterNotification(number, nullptr, handler, &watch);
  }
  // Closing is told once, before; a save is not part of it.
  EXPECT_EQ(watch.told, (std::vector<VerdNotification>{VerdNotification::kDocWillClose}));
  EXPECT_TRUE(watch.objectsLiveAtWillClose);
  EXPECT_EQ(OpenLowLevelDocumentCount(), low);
  EXPECT_EQ(OpenModelDocumentCount(), model);
  EXPECT_THROW(pdmodel::ZilDocOfDoc(watch.doc), HostError);

  // A scratch document has no file behind it, so its file is null and it starts with no pages.
  const PDDoc scratch = pdmodel::NewScratchDoc();
  EXPECT_EQ(pdmodel::PageCount(scratch), 0);
  EXPECT_EQ(pdmodel::FileOfDoc(scratch), nullptr);
  pdmodel::CloseDoc(scratch);
}

}  // namespace
}  // namespace verdant
