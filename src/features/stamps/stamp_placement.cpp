// Stamps placed in documents take their pictures from the catalogue.
#include "host_error.h"
#include "host_tables.h"
#include "stamp_appearances.h"
#include "stamp_catalog.h"
#include "stamp_texts.h"
#include "text_string.h"

namespace vidadi {

ZilObj FindOrBuildStampAppearance(PDDoc doc, const TextString* name, std::int32_t rotation) {
  const ZilObj kept = GetStampAppearance(doc, name, rotation);
  if (gHost.zil->ObjectType(kept) == kZilStream || doc == nullptr || name == nullptr) return kept;
  return Guarded(gHost.zil->NewNull(), [&] {
    CStamp* stamp = CStamps::FindStamp(stamps::Utf8Of(CHostText(name)));
    if (stamp == nullptr) return gHost.zil->NewNull();
    return stamp->BuildAppearance(doc, rotation, doc, true);
  });
}

}  // namespace vidadi
