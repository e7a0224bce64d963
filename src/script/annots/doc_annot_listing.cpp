#include "doc_annot_listing.h"

#include <algorithm>
#include <vector>

#include "aes_annot.h"
#include "host_tables.h"
#include "qs_held_object.h"
#include "qs_val.h"

namespace vidadi {

CPDAnnotFactory::AnnotList ListDocAnnots(PDDoc doc, const AnnotListing& listing) {
  CPDAnnotFactory::AnnotList listed;
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return listed;
  const bool documentOrder = listing.sortBy == kDocumentOrder;
  // Document order is reversed here; a sort key sorts descending itself.
  const bool descending = listing.reverse && !documentOrder;
  if (listing.page < 0) {
    factory->ListVidadi(doc, listed, listing.sortBy, descending, listing.filterBy);
  } else {
    factory->ListPageVidadi(doc, listing.page, listed, listing.sortBy, descending,
                            listing.filterBy);
  }
  if (documentOrder && listing.reverse) std::reverse(listed.begin(), listed.end());
  return listed;
}

void StoreAnnotArray(QSHFTContext engine, const CPDAnnotFactory::AnnotList& annots,
                     QSHFTValue result) {
  const QSHFTTable& qs = *gHost.qshft.table;
  if (annots.empty()) return qs.SetValueObject(result, nullptr);
  std::vector<CQS::Val> values;
  values.reserve(annots.size());
  for (CPDAnnot* annot : annots)
    values.emplace_back(engine, CAESAnnot::GetScriptObject(engine, annot));
  std::vector<QSHFTValue> handles;
  handles.reserve(values.size());
  for (const CQS::Val& value : values) handles.push_back(value.handle());
  const QSHeldObject array = QSHeldObject::Adopt(
      qs.NewArgumentList(engine, handles.data(), static_cast<std::int32_t>(handles.size())));
  qs.SetValueObject(result, array.get());
}

}  // namespace vidadi
