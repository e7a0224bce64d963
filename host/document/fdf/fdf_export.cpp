// PDModel.ExportVidadiToFDF: comments of a document into a new FDF document.
//
// Each comment is first copied into a scratch document, where its handlers
// are told of the copy and may change or refuse it; what they keep is then
// copied into the FDF with one copier, so pop-ups, parents and replies keep
// referring to each other there.
#include <qpdf/QPDF.hh>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_handler_chain.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/fdf/fdf_ops.h"
#include "host/document/fdf/fdf_pages.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_copier.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::fdf {

namespace {

constexpr const char* kOperation = "PDModel.ExportVidadiToFDF";

using PageLists = std::vector<std::vector<PDAnnot>>;

/// Every annotation that a registered handler serves, each followed by its
/// pop-up (pop-ups listed on their own are left to their parent; a /Popup
/// that names another comment is no pop-up, and that comment is listed once).
PageLists ServedAnnots(PDDoc doc, std::int32_t pageCount) {
  PageLists lists(static_cast<std::size_t>(pageCount));
  for (std::int32_t number = 0; number < pageCount; ++number) {
    const HeldPage page(doc, number);
    for (std::int32_t i = 0, n = pdmodel::PageAnnotCount(page.get()); i < n; ++i) {
      const PDAnnot annot = pdmodel::PageAnnotAt(page.get(), i);
      const SXAtom subtype = pdmodel::AnnotSubtype(annot);
      if (subtype == kNullAtom || AnnotHandlersOf(subtype).empty()) continue;
      AnnotTarget target = ResolveAnnot(annot, kOperation);
      if (IsPopup(target.dict)) continue;
      lists[number].push_back(annot);
      QPDFObjectHandle popup = target.dict.getKey(kPopupKey);
      if (IsPopup(popup)) lists[number].push_back(AnnotOf(*target.low, popup));
    }
  }
  return lists;
}

PageLists ListedAnnots(const PDPageAnnotList* pages, std::int32_t listCount,
                       std::int32_t pageCount) {
  if (listCount < 0)
    RaiseError(kErrBadParameter, std::string(kOperation) + ": a negative page count");
  PageLists lists(static_cast<std::size_t>(std::min(listCount, pageCount)));
  for (std::size_t number = 0; number < lists.size(); ++number) {
    const PDPageAnnotList& list = pages[number];
    if (list.count < 0 || (list.count > 0 && list.annots == nullptr))
      RaiseError(kErrBadParameter, std::string(kOperation) + ": page " + std::to_string(number) +
                                       " has a damaged list");
    lists[number].assign(list.annots, list.annots + list.count);
  }
  return lists;
}

struct KeptCopy {
  QPDFObjectHandle dict;
  std::int32_t page;
};

/// Copies the accepted annotations into the scratch document.
std::vector<KeptCopy> CopyAccepted(PDDoc doc, const PageLists& lists, LowLevelDocument& scratch,
                                   PDExportAnnotFilter filter, void* clientData) {
  LowLevelDocument& source = DocumentOf(pdmodel::ZilDocOfDoc(doc), kOperation);
  ObjectCopier copier(source, scratch, true);
  std::vector<KeptCopy> kept;
  std::set<QPDFObjGen> left;   // refused, so their pop-ups stay out too
  std::set<QPDFObjGen> taken;  // kept, so their pop-ups follow unasked
  for (std::size_t number = 0; number < lists.size(); ++number) {
    const HeldPage page(doc, static_cast<std::int32_t>(number));
    for (const PDAnnot annot : lists[number]) {
      if (!pdmodel::AnnotIsValid(annot)) continue;
      AnnotTarget target = ResolveAnnot(annot, kOperation);
      if (target.doc != doc) continue;
      QPDFObjectHandle parent = target.dict.getKey(kParentKey);
      const bool popup = IsPopup(target.dict) && parent.isIndirect();
      if (popup && left.contains(parent.getObjGen())) continue;
      // A pop-up goes with the comment it belongs to; only comments are asked.
      const bool follows = popup && taken.contains(parent.getObjGen());
      if (!follows && filter != nullptr && !filter(doc, page.get(), annot, clientData)) {
        left.insert(target.dict.getObjGen());
        continue;
      }
      QPDFObjectHandle copy = copier.Copy(target.dict);
      if (!TellAnnotCopied(annot, AnnotOf(scratch, copy))) {
        left.insert(target.dict.getObjGen());
        continue;
      }
      kept.push_back({copy, static_cast<std::int32_t>(number)});
      taken.insert(target.dict.getObjGen());
    }
  }
  return kept;
}

/// A new FDF document whose /FDF /Annots lists the copies.
ZilDoc WriteFdf(LowLevelDocument& scratch, const std::vector<KeptCopy>& kept,
                const std::string& sourceName) {
  std::unique_ptr<QPDF> pdf = NewQuietPdf();
  pdf->emptyPDF();
  auto owned = std::make_unique<LowLevelDocument>(std::move(pdf), "comments of " + sourceName);
  LowLevelDocument& target = *owned;
  const ZilDoc handle = RegisterDocument(std::move(owned));
  try {
    ObjectCopier copier(scratch, target, true);
    QPDFObjectHandle annots = QPDFObjectHandle::newArray();
    for (const KeptCopy& copy : kept) {
      QPDFObjectHandle dict = copier.Copy(copy.dict);
      if (dict.hasKey(kPKey)) dict.removeKey(kPKey);
      dict.replaceKey(kPageKey, QPDFObjectHandle::newInteger(copy.page));
      annots.appendItem(dict);
    }
    QPDFObjectHandle fdf = QPDFObjectHandle::newDictionary();
    fdf.replaceKey("/Annots", annots);
    QPDFObjectHandle root = QPDFObjectHandle::newDictionary();
    root.replaceKey("/FDF", fdf);
    target.pdf().getTrailer().replaceKey("/Root", target.pdf().makeIndirectObject(root));
  } catch (...) {
    DestroyDocument(handle);
    throw;
  }
  return handle;
}

}  // namespace

ZilDoc ExportVidadiToFDF(PDDoc doc, const PDPageAnnotList* pages, std::int32_t pageCount,
                         PDExportAnnotFilter filter, void* clientData) {
  return GuardHostOp(kOperation, [&] {
    const std::int32_t count = pdmodel::PageCount(doc);
    const PageLists lists =
        pages == nullptr ? ServedAnnots(doc, count) : ListedAnnots(pages, pageCount, count);
    const ScratchDoc scratch;
    LowLevelDocument& middle = DocumentOf(pdmodel::ZilDocOfDoc(scratch.get()), kOperation);
    const std::vector<KeptCopy> kept = CopyAccepted(doc, lists, middle, filter, clientData);
    return WriteFdf(middle, kept, DocumentOf(pdmodel::ZilDocOfDoc(doc), kOperation).name());
  });
}

}  // namespace verdant::fdf
