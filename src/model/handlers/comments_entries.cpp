#include "model/handlers/comments_entries.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/handlers/annot_drivers.h"
#include "model/handlers/object_cabinets.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

void CommentsRegisterAnnotDriver(SXAtom key, const AnnotDriverTable* table) {
  // An exported entry must not raise into another plug-in; a driver that did not register is not
  // called.
  Guarded(0, WarnOnError("register a comment driver", ""), [&] {
    RegisterAnnotDriver(key, table);
    return 0;
  });
}

void CommentsUnregisterAnnotDriver(SXAtom key) {
  // An exported entry must not raise; a driver that stays registered is never asked again.
  Guarded(0, WarnOnError("unregister a comment driver", ""), [&] {
    UnregisterAnnotDriver(key);
    return 0;
  });
}

void CommentsSetExData(PDAnnot annot, std::uintptr_t /*value*/) {
  // An exported entry must not raise; the annotation keeps the data it had.
  Guarded(0, WarnOnError("set a comment's data for a driver", ""), [&] {
    CPDAnnot* wrapped =
        AnnotFactory() == nullptr ? nullptr : AnnotFactory()->FindOrCreateAnnot(kFindOnly, annot);
    if (wrapped == nullptr) return 0;
    // The word is taken as an icon value, and an icon stored as extended
    // data is an empty dictionary: the call removes the annotation's ExData.
    // The empty dictionary is passed as such, whatever the word.
    CAgg props;
    props.EntryByAtom(property_names::gExData.Get()).AsAtomDict();
    wrapped->SetProperties(props, AnnotChange::kRecordAndStamp);
    return 0;
  });
}

SXCabinet CommentsObjectToCabinet(ZilObj object) {
  // An exported entry must not raise: null is its failure, as the table says.
  return Guarded(static_cast<SXCabinet>(nullptr),
                 WarnOnError("read a comment's data for a driver", ""),
                 [&] { return ObjectToCabinet(object); });
}

ZilObj CommentsCabinetToObject(ZilDoc doc, SXCabinet cabinet) {
  // An exported entry must not raise: the null object is its failure, as the table says.
  return Guarded(ZilObj{}, WarnOnError("turn a driver's data into an object", ""),
                 [&] { return CabinetToObject(doc, cabinet); });
}

}  // namespace vidadi
