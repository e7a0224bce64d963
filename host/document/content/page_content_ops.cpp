#include "host/document/content/page_content_ops.h"

#include <qpdf/QPDFPageDocumentHelper.hh>

#include <string>

#include "host/document/model/model_document.h"
#include "host/document/model/model_handles.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"

namespace verdant {
namespace {

struct OpenPage {
  ModelDocument& document;
  PageRecord& record;
  QPDFObjectHandle dict;
};

OpenPage OpenPageOf(PDPage page, const char* operation) {
  PageRecord* record = PageRecords().Find(page);
  if (record == nullptr)
    RaiseError(kErrBadParameter, std::string(operation) + ": the page was released or is unknown");
  if (record->doc == nullptr)
    RaiseError(kErrBadParameter, std::string(operation) + ": the page's document is closed");
  ModelDocument& document = ModelDocumentOf(record->doc, operation);
  return {document, *record, document.low().pdf().getObject(record->object)};
}

std::string PageName(OpenPage& page) {
  return "page " + std::to_string(page.document.PageNumberOf(page.record.object) + 1) + " of " +
         page.document.low().name();
}

QPDFObjectHandle BoxArray(const FixedRect& box) {
  return QPDFObjectHandle::newArray(
      std::vector<QPDFObjectHandle>{QPDFObjectHandle::newReal(box.left.ToDouble(), 4),
                                    QPDFObjectHandle::newReal(box.bottom.ToDouble(), 4),
                                    QPDFObjectHandle::newReal(box.right.ToDouble(), 4),
                                    QPDFObjectHandle::newReal(box.top.ToDouble(), 4)});
}

}  // namespace

namespace pdmodel {

PDPage NewPage(PDDoc doc, std::int32_t index, const FixedRect* mediaBox) {
  constexpr const char* kOperation = "PDModel.NewPage";
  return GuardHostOp(kOperation, [&] {
    ModelDocument& document = ModelDocumentOf(doc, kOperation);
    if (mediaBox == nullptr) RaiseError(kErrBadParameter, std::string(kOperation) + ": no box");
    const FixedRect& box = *mediaBox;
    if (box.right <= box.left || box.top <= box.bottom)
      RaiseError(kErrBadParameter, std::string(kOperation) + ": the box for a new page of " +
                                       document.low().name() + " is empty or inverted");
    QPDF& pdf = document.low().pdf();
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", BoxArray(box));
    page.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
    page = pdf.makeIndirectObject(page);
    QPDFPageDocumentHelper pages(pdf);
    const std::int32_t count = document.PageCount();
    if (index < 0 || index >= count) {
      pages.addPage(QPDFPageObjectHelper(page), false);
      index = count;
    } else {
      pages.addPageAt(QPDFPageObjectHelper(page), true,
                      QPDFPageObjectHelper(pdf.getObject(document.PageAt(index))));
    }
    document.ForgetPageOrder();
    // Adding a page flattens the page tree: every page names its new parent.
    LowLevelDocument& low = document.low();
    low.MarkChanged(pdf.getRoot().getKey("/Pages"));
    for (const QPDFObjectHandle& each : pdf.getAllPages()) low.MarkChanged(each);
    const PDPage made = AcquirePage(doc, index);
    VerdNotice notice{};
    notice.number = VerdNotification::kPagesDidInsert;
    notice.document = doc;
    notice.pageNumber = index - 1;
    notice.lastPageNumber = index;
    Notify(notice);
    return made;
  });
}

void SetPageContents(PDPage page, ZilObj contents) {
  constexpr const char* kOperation = "PDModel.SetPageContents";
  GuardHostOp(kOperation, [&] {
    OpenPage open = OpenPageOf(page, kOperation);
    ObjectRef ref = ResolveObject(contents, kOperation);
    if (ref.doc != &open.document.low())
      RaiseError(kErrBadParameter, std::string(kOperation) + ": " + DescribeObject(ref) +
                                       " is not of the document of " + PageName(open));
    bool streams = ref.object.isStream();
    if (ref.object.isArray()) {
      streams = true;
      for (QPDFObjectHandle item : ref.object.getArrayAsVector())
        streams = streams && item.isStream();
    }
    if (!streams)
      RaiseError(kErrBadParameter, std::string(kOperation) + ": " + DescribeObject(ref) +
                                       " is neither a stream nor an array of streams, for " +
                                       PageName(open));
    open.dict.replaceKey("/Contents", ref.object);
    open.document.low().MarkChanged(open.dict);
  });
}

void NotifyPageContentsChanged(PDPage page) {
  constexpr const char* kOperation = "PDModel.NotifyPageContentsChanged";
  GuardHostOp(kOperation, [&] {
    OpenPage open = OpenPageOf(page, kOperation);
    VerdNotice notice{};
    notice.number = VerdNotification::kPageContentsChanged;
    notice.document = open.record.doc;
    notice.page = page;
    notice.pageNumber = open.document.PageNumberOf(open.record.object);
    Notify(notice);
  });
}

}  // namespace pdmodel
}  // namespace verdant
