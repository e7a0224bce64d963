// Document-model documents: opening, pages, annotations, flags and closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "atom_table.h"
#include "callbacks.h"
#include "host_errors.h"
#include "low_level_document.h"
#include "model_document.h"
#include "model_ops.h"
#include "notification_center.h"
#include "sample_pdfs.h"
#include "verd_files.h"
#include "zil_ops.h"

namespace verdant {
namespace {

SXAtom A(const char* name) { return InternAtom(name); }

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

TEST(ModelDocument, OpensFilesAndSaysWhyItCannot) {
  testing::SamplePdfs files;
  const PDDoc damaged = OpenDocument(files.Damaged());  // repaired quietly
  EXPECT_EQ(pdmodel::PageCount(damaged), 2);
  pdmodel::CloseDoc(damaged);

  const std::string missing = (files.folder() / "missing.pdf").string();
  const HostError absent = ErrorOf([&] { OpenDocument(missing); });
  EXPECT_EQ(absent.code(), FileErrorCode(kFileErrNotFound));
  EXPECT_NE(absent.detail().find(missing), std::string::npos) << absent.detail();

  const std::string garbage = files.Garbage();
  const HostError broken = ErrorOf([&] { OpenDocument(garbage); });
  EXPECT_NE(broken.detail().find(garbage), std::string::npos) << broken.detail();
}

TEST(ModelDocument, PagesAreCountedAndNumbered) {
  testing::SamplePdfs files;
  const PDDoc doc = OpenDocument(files.WithPages(3));
  const PDPage second = pdmodel::AcquirePage(doc, 1);
  EXPECT_EQ(pdmodel::AcquirePage(doc, 1), second);  // one handle per page while held
  pdmodel::AddPageRef(second);
  EXPECT_EQ(pdmodel::DocOfPage(second), doc);
  EXPECT_EQ(pdmodel::PageNumberOfPage(second), 1);
  const ZilObj object = pdmodel::PageObject(second);
  EXPECT_EQ(pdmodel::PageNumberOfObject(object), 1);
  EXPECT_EQ(pdmodel::PageNumberOfObject(zil::DictGet(object, A("MediaBox"))), -1);
  EXPECT_EQ(zil::DocOfObject(zil::DictGet(object, A("MediaBox"))), pdmodel::ZilDocOfDoc(doc));
  EXPECT_EQ(ErrorOf([&] { pdmodel::AcquirePage(doc, 3); }).code(), kErrBadIndex);
  EXPECT_EQ(ErrorOf([&] { pdmodel::AcquirePage(doc, -1); }).code(), kErrBadIndex);

  // Held three times: the page outlives its document's close, answering nothing.
  pdmodel::ReleasePage(second);
  pdmodel::CloseDoc(doc);
  EXPECT_EQ(ErrorOf([&] { pdmodel::PageNumberOfPage(second); }).code(), kErrBadParameter);
  pdmodel::ReleasePage(second);
  pdmodel::ReleasePage(second);
  EXPECT_EQ(ErrorOf([&] { pdmodel::ReleasePage(second); }).code(), kErrBadParameter);
}

TEST(ModelDocument, AnnotationHandlesFollowTheirDictionary) {
  testing::SamplePdfs files;
  const PDDoc doc = OpenDocument(files.WithPages(1));
  const PDPage page = pdmodel::AcquirePage(doc, 0);
  const ZilObj dict = zil::ArrayGet(zil::DictGet(pdmodel::PageObject(page), A("Annots")), 0);
  pdmodel::ReleasePage(page);

  const PDAnnot annot = pdmodel::AnnotFromObject(dict);
  EXPECT_EQ(pdmodel::AnnotFromObject(dict), annot);
  EXPECT_TRUE(pdmodel::VidadiEqual(annot, pdmodel::AnnotFromObject(dict)));
  EXPECT_EQ(zil::CompareObjects(pdmodel::AnnotObject(annot), dict), 0);
  EXPECT_TRUE(pdmodel::AnnotIsValid(annot));
  EXPECT_EQ(pdmodel::PageNumberOfObject(zil::DictGet(dict, A("P"))), 0);

  const ZilDoc loose = zil::NewDoc(0);  // no document-model document around it
  EXPECT_EQ(pdmodel::DocOfZilDoc(loose), nullptr);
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
  pdmodel::SetDocFlags(doc, 0x6);
  EXPECT_EQ(pdmodel::DocFlags(doc), 0x6u);
  pdmodel::SetDocFlags(doc, kPDDocNeedsSave);
  const std::string saved = (files.folder() / "saved.pdf").string();
  SaveDocument(doc, saved);
  EXPECT_EQ(pdmodel::DocFlags(doc), 0x6u);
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
  bool objectsLiveAtWillClose = false;
};

void OnClose(const VerdNotice* notice, void* data) {
  auto& watch = *static_cast<CloseWatch*>(data);
  if (notice->document != watch.doc) return;
  watch.told.push_back(notice->number);
  if (notice->number == VerdNotification::kDocWillClose) {
    watch.objectsLiveAtWillClose = pdmodel::PageCount(notice->document) == 1;
  }
}

TEST(ModelDocument, ClosingTellsBeforeAndAfterAndFreesEverything) {
  const std::size_t low = OpenLowLevelDocumentCount();
  const std::size_t model = OpenModelDocumentCount();
  testing::SamplePdfs files;
  CloseWatch watch;
  watch.doc = OpenDocument(files.WithPages(1));
  const VerdCallback handler = WrapCallback(nullptr, ToVerdProc(&OnClose));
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

  const PDDoc scratch = pdmodel::NewScratchDoc();
  EXPECT_EQ(pdmodel::PageCount(scratch), 0);
  EXPECT_EQ(pdmodel::FileOfDoc(scratch), nullptr);
  pdmodel::CloseDoc(scratch);
}

}  // namespace
}  // namespace verdant
