#include "comments_entries.h"

#include "agg.h"
#include "agg_containers.h"
#include "annot_drivers.h"
#include "cached_atom.h"
#include "host_error.h"
#include "host_tables.h"
#include "object_cabinets.h"
#include "pd_annot.h"
#include "pd_annot_factory.h"

namespace vidadi {

namespace {

inline CachedAtom kExDataProp{"exdata"};

}  // namespace

void CommentsRegisterAnnotDriver(SXAtom key, const AnnotDriverTable* table) {
  Guarded(0, [&] {
    RegisterAnnotDriver(key, table);
    return 0;
  });
}

void CommentsUnregisterAnnotDriver(SXAtom key) {
  Guarded(0, [&] {
    UnregisterAnnotDriver(key);
    return 0;
  });
}

void CommentsSetExData(PDAnnot annot, std::uintptr_t value) {
  Guarded(0, [&] {
    CPDAnnot* wrapped =
        AnnotFactory() == nullptr ? nullptr : AnnotFactory()->FindOrCreateAnnot(kFindOnly, annot);
    if (wrapped == nullptr) return 0;
    // The word arrives as an icon value, which the "exdata" write stores as
    // an empty dictionary: the annotation's ExData is removed.
    CAgg props;
    props.EntryByAtom(kExDataProp.Get()) = CAgg(reinterpret_cast<Icon>(value));
    wrapped->SetProperties(props, true, true);
    return 0;
  });
}

SXCabinet CommentsObjectToCabinet(ZilObj object) {
  return Guarded(static_cast<SXCabinet>(nullptr), [&] { return ObjectToCabinet(object); });
}

ZilObj CommentsCabinetToObject(ZilDoc doc, SXCabinet cabinet) {
  return Guarded(ZilObj{}, [&] { return CabinetToObject(doc, cabinet); });
}

}  // namespace vidadi
