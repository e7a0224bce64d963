// PDModel: pages, counted.
#include <string>

#include "host/document/model/model_document.h"
#include "host/document/model/model_handles.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

// The table is built at the first call and shared by every page operation below.
HandleTable<PageRecord, PDPage>& PageRecords() {
  static HandleTable<PageRecord, PDPage> pages;
  return pages;
}

namespace {

// Finds the record even after its document closed, so AddPageRef and ReleasePage still work on
// such a page; operations that need the document go through OpenDocumentOfPage as well.
PageRecord& PageOf(PDPage page, const char* operation) {
  PageRecord* record = PageRecords().Find(page);
  if (record == nullptr) {
    RaiseError(kErrBadParameter, std::string(operation) + ": the page was released or is unknown");
  }
  return *record;
}

/// The document of a page that is still open.
ModelDocument& OpenDocumentOfPage(PageRecord& record, const char* operation) {
  if (record.doc == nullptr) {
    RaiseError(kErrBadParameter, std::string(operation) + ": the page's document is closed");
  }
  return ModelDocumentOf(record.doc, operation);
}

}  // namespace

namespace pdmodel {

std::int32_t PageCount(PDDoc doc) {
  return GuardHostOp("PDModel.PageCount",
                     [&] { return ModelDocumentOf(doc, "PDModel.PageCount").PageCount(); });
}

PDPage AcquirePage(PDDoc doc, std::int32_t number) {
  return GuardHostOp("PDModel.AcquirePage", [&] {
    ModelDocument& document = ModelDocumentOf(doc, "PDModel.AcquirePage");
    const int count = document.PageCount();
    // Numbers count from zero: with 3 pages, 0 to 2 pass and 3 raises kErrBadIndex.
    if (number < 0 || number >= count) {
      RaiseError(kErrBadIndex, "PDModel.AcquirePage: " + document.low().name() + " has no page " +
                                   std::to_string(number) + " (it has " + std::to_string(count) +
                                   ")");
    }
    const QPDFObjGen object = document.PageAt(number);
    document.DropEntriesThatAreNoAnnotations(object);
    // One live handle is kept per page object, so acquiring the same page twice gives the same
    // handle with a count of 2.
    auto& live = document.pages();
    auto found = live.find(object);
    if (found == live.end()) {
      // The record starts with no references; the increment after this block gives a new page its
      // first and a page already live one more.
      auto record = std::make_unique<PageRecord>();
      record->doc = doc;
      record->object = object;
      found = live.emplace(object, PageRecords().Add(std::move(record))).first;
    }
    ++PageRecords().Find(found->second)->references;
    return found->second;
  });
}

void AddPageRef(PDPage page) {
  GuardHostOp("PDModel.AddPageRef", [&] { ++PageOf(page, "PDModel.AddPageRef").references; });
}

void ReleasePage(PDPage page) {
  GuardHostOp("PDModel.ReleasePage", [&] {
    PageRecord& record = PageOf(page, "PDModel.ReleasePage");
    // With two references, the first release leaves 1 and stops here; the second reaches 0 and
    // ends the record.
    if (--record.references > 0) return;
    // The document's entry must go with the record, or the next AcquirePage would find a handle
    // whose record is gone. A closed document has no entry left to erase.
    if (record.doc != nullptr)
      ModelDocumentOf(record.doc, "PDModel.ReleasePage").pages().erase(record.object);
    // Comes last, since the erase above still reads the record.
    PageRecords().Take(page);
  });
}

PDDoc DocOfPage(PDPage page) {
  return GuardHostOp("PDModel.DocOfPage", [&] {
    PageRecord& record = PageOf(page, "PDModel.DocOfPage");
    // Called only for its check: a closed document raises instead of answering null.
    OpenDocumentOfPage(record, "PDModel.DocOfPage");
    return record.doc;
  });
}

std::int32_t PageNumberOfPage(PDPage page) {
  return GuardHostOp("PDModel.PageNumberOfPage", [&] {
    PageRecord& record = PageOf(page, "PDModel.PageNumberOfPage");
    // The number is looked up at each call, not kept in the record, so it follows a page order
    // that was read again.
    return OpenDocumentOfPage(record, "PDModel.PageNumberOfPage").PageNumberOf(record.object);
  });
}

ZilObj PageObject(PDPage page) {
  return GuardHostOp("PDModel.PageObject", [&] {
    PageRecord& record = PageOf(page, "PDModel.PageObject");
    LowLevelDocument& low = OpenDocumentOfPage(record, "PDModel.PageObject").low();
    return WrapObject(low, low.pdf().getObject(record.object));
  });
}

std::int32_t PageNumberOfObject(ZilObj obj) {
  return GuardHostOp("PDModel.PageNumberOfObject", [&] {
    const ObjectRef ref = ResolveObject(obj, "PDModel.PageNumberOfObject");
    // The page index is keyed by object number and generation, which a direct object lacks.
    if (ref.doc == nullptr || ref.doc->owner() == nullptr || !IsIndirectHandle(obj)) return -1;
    return ModelDocumentOf(ref.doc->owner(), "PDModel.PageNumberOfObject")
        .PageNumberOf(ref.object.getObjGen());
  });
}

}  // namespace pdmodel

}  // namespace verdant
