/*
 * Collects a document's comments through the shared factory and turns such a list into a script
 * array. The listing has the factory load the comments first and then list them sorted and
 * filtered; the array step asks CAESAnnot for the script object of each one.
 */
#include "script/annots/doc_annot_listing.h"

#include <vector>

#include "core/host/host_tables.h"
#include "core/script/qs_held_object.h"
#include "core/script/qs_val.h"
#include "script/annots/aes_annot.h"

namespace vidadi {

// Without a factory, or for a page at or past the page count, the list stays empty; any negative
// page means the whole document.
CPDAnnotFactory::AnnotList ListDocAnnots(PDDoc doc, const AnnotListing& listing) {
  CPDAnnotFactory::AnnotList listed;
  CPDAnnotFactory* factory = AnnotFactory();
  if (factory == nullptr) return listed;
  // The factory lists what is wrapped; a script asks for every comment.
  if (listing.page < 0) {
    factory->LoadDocVidadi(doc);
    factory->ListVidadi(doc, listed, listing.sortBy, listing.reverse, listing.filterBy);
  } else if (listing.page < gHost.pdModel->PageCount(doc)) {
    factory->LoadPageVidadi(doc, listing.page);
    factory->ListPageVidadi(doc, listing.page, listed, listing.sortBy, listing.reverse,
                            listing.filterBy);
  }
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
  // The handles are only borrowed from `values`, which must therefore outlive the NewArgumentList
  // call.
  std::vector<QSHFTValue> handles;
  handles.reserve(values.size());
  for (const CQS::Val& value : values) handles.push_back(value.handle());
  // Adopt takes over the new array's reference, which is let go on return, after `result` has been
  // given the array.
  const QSHeldObject array = QSHeldObject::Adopt(
      qs.NewArgumentList(engine, handles.data(), static_cast<std::int32_t>(handles.size())));
  qs.SetValueObject(result, array.get());
}

}  // namespace vidadi
