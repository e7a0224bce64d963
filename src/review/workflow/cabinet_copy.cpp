/*
 * Duplicates cabinets entry by entry: MergeCabinetInto enumerates the source, its callback hands
 * the key and type to CopyCabinetEntry, and a nested cabinet goes back through DuplicateCabinet,
 * so the copying recurses as deep as the nesting goes.
 */
#include "review/workflow/cabinet_copy.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

// The target cabinet travels as the enumeration's untyped data pointer; answering true keeps the
// enumeration going.
bool CopyEach(SXCabinet from, const char* key, SXCabinetEntryType type, void* to) {
  CopyCabinetEntry(from, static_cast<SXCabinet>(to), key, type);
  return true;
}

}  // namespace

void CopyCabinetEntry(SXCabinet from, SXCabinet to, const char* key, SXCabinetEntryType type) {
  switch (type) {
    case kCabinetBool:
      Sx().CabinetPutBool(to, key, Sx().CabinetGetBool(from, key, false));
      break;
    case kCabinetInt:
      Sx().CabinetPutInt(to, key, Sx().CabinetGetInt(from, key, 0));
      break;
    case kCabinetUns:
      Sx().CabinetPutUns(to, key, Sx().CabinetGetUns(from, key, 0));
      break;
    case kCabinetAtom:
      Sx().CabinetPutAtom(to, key, Sx().CabinetGetAtom(from, key, kNullAtom));
      break;
    case kCabinetDouble:
      Sx().CabinetPutDouble(to, key, Sx().CabinetGetDouble(from, key, 0));
      break;
    case kCabinetString:
      Sx().CabinetPutString(to, key, Sx().CabinetGetString(from, key));
      break;
    case kCabinetText:
      Sx().CabinetPutText(to, key, Sx().CabinetGetText(from, key));
      break;
    case kCabinetCabinet:
      // The target gets its own duplicate, not the source's handle, so the two trees share no
      // nested cabinet.
      Sx().CabinetPutCabinet(to, key, DuplicateCabinet(Sx().CabinetGetCabinet(from, key)));
      break;
    case kCabinetNull:
      Sx().CabinetPutNull(to, key);
      break;
    default:
      break;  // pointers belong to this process; other kinds are not ours
  }
}

// Entries of `to` whose keys `from` lacks stay; for an exact replacement `to` must be emptied
// first.
void MergeCabinetInto(SXCabinet from, SXCabinet to) { Sx().EnumerateCabinet(from, &CopyEach, to); }

SXCabinet DuplicateCabinet(SXCabinet from) {
  const SXCabinet copy = Sx().NewCabinet();
  MergeCabinetInto(from, copy);
  return copy;
}

}  // namespace vidadi
