/*
 * Copies an object, with what it refers to, into a target document. Copier walks the object
 * recursively and makes a new one of the same type; ObjectCopyMap remembers the copies of indirect
 * dictionaries, arrays and streams, which ends cycles and keeps shared ones shared. Calls of
 * CopyObjectDeep with the same map share these copies, while CopyObjectToDoc starts with an empty
 * map and turns a failure into the null object.
 */
#include "appearance/pageform/object_copy.h"

#include <vector>

#include "core/files/owned_host_stream.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {
namespace {

constexpr std::int32_t kDictCapacity = 4;

const ZilTable& Zil() { return *gHost.zil.table; }

struct Entry {
  SXAtom key;
  ZilObj value;
};

// Collected first and copied later, so no copies are made while the host is still enumerating.
std::vector<Entry> EntriesOf(ZilObj dict) {
  std::vector<Entry> entries;
  Zil().Enumerate(
      dict,
      [](ZilObj key, ZilObj value, void* data) {
        static_cast<std::vector<Entry>*>(data)->push_back({gHost.zil->NameValue(key), value});
        return true;
      },
      &entries);
  return entries;
}

bool IsPageNode(ZilObj dict) {
  const ZilObj type = Zil().DictGet(dict, pdf_names::gType.Get());
  if (Zil().ObjectType(type) != kZilName) return false;
  const SXAtom name = Zil().NameValue(type);
  return name == pdf_names::gPage.Get() || name == pdf_names::gPages.Get();
}

struct Copier {
  ObjectCopyMap& map;
  ZilDoc target;
  bool keepSame;
  CopyFilterProc filter;
  void* client;

  ZilObj Copy(ZilObj object, bool indirect) {
    const bool sourceIndirect = Zil().IsIndirect(object);
    // The order decides: an object kept in place needs no map entry, and an earlier copy wins
    // before the filter is asked. Direct objects skip these checks and are copied at each place
    // they occur.
    if (sourceIndirect) {
      const bool inTarget = Zil().DocOfObject(object) == target;
      if (keepSame && inTarget) return object;
      if (const ZilObj* made = map.Find(object)) return *made;
      if (inTarget && filter != nullptr && filter(object, client)) return object;
    }
    // An indirect source gives an indirect copy even where a direct one was asked for, as the
    // entries and elements below do.
    indirect = indirect || sourceIndirect;
    switch (Zil().ObjectType(object)) {
      case kZilInteger:
        return Zil().NewInteger(target, indirect, Zil().IntegerValue(object));
      case kZilFixed:
        return Zil().NewReal(target, indirect, Zil().RealValue(object));
      case kZilBoolean:
        return Zil().NewBool(target, indirect, Zil().BoolValue(object));
      case kZilName:
        return Zil().NewName(target, indirect, Zil().NameValue(object));
      case kZilString:
        return CopyString(object, indirect);
      case kZilDict:
        return CopyDict(object, indirect, sourceIndirect);
      case kZilArray:
        return CopyArray(object, indirect, sourceIndirect);
      case kZilStream:
        return CopyStream(object, sourceIndirect);
      default:
        return Zil().NewNull();
    }
  }

  ZilObj CopyString(ZilObj object, bool indirect) {
    std::size_t length = 0;
    char* bytes = Zil().CopyStringBytes(object, &length);
    ZilObj copy = Zil().NewNull();
    // The error is held back until the byte buffer has been freed, then raised again.
    const std::int32_t error =
        CatchHostError([&] { copy = Zil().NewString(target, indirect, bytes, length); });
    gHost.support->Free(bytes);
    Reraise(error);
    return copy;
  }

  ZilObj CopyDict(ZilObj object, bool indirect, bool record) {
    // Links to a page would otherwise pull in another document's page tree. Page nodes of the
    // target itself are copied unless kept by the checks in Copy.
    if (Zil().DocOfObject(object) != target && IsPageNode(object)) return Zil().NewNull();
    const ZilObj copy = Zil().NewDict(target, indirect, kDictCapacity);
    if (record) map.Record(object, copy);  // before the entries, so cycles end here
    for (const Entry& entry : EntriesOf(object))
      Zil().DictPut(copy, entry.key, Copy(entry.value, false));
    return copy;
  }

  ZilObj CopyArray(ZilObj object, bool indirect, bool record) {
    const std::int32_t count = Zil().ElementCount(object);
    const ZilObj copy = Zil().NewArray(target, indirect, count);
    // Recorded before the elements, because an element may lead back to this array.
    if (record) map.Record(object, copy);
    for (std::int32_t i = count - 1; i >= 0; --i)
      Zil().ArrayPut(copy, i, Copy(Zil().ArrayGet(object, i), false));
    return copy;
  }

  /// The stored bytes are kept as they are, with the filters that undo them;
  /// the other entries follow once the copy is recorded.
  ZilObj CopyStream(ZilObj object, bool record) {
    // Filter and parameters have to exist before the stream, since NewStream takes them, so the
    // copy can't be recorded until they are done.
    const ZilObj attributes = Zil().NewDict(target, false, 2);
    const ZilObj filters = Zil().DictGet(object, pdf_names::gFilter.Get());
    if (Zil().ObjectType(filters) != kZilNull)
      Zil().DictPut(attributes, pdf_names::gFilter.Get(), Copy(filters, false));
    ZilObj parms = Zil().DictGet(object, pdf_names::gDecodeParms.Get());
    parms = Zil().ObjectType(parms) == kZilDict ? Copy(parms, false) : Zil().NewNull();
    ZilObj copy = Zil().NewNull();
    {
      // The block ends the raw data stream's life before the recursion over the other entries
      // starts.
      const CHostStream data(Zil().OpenStream(object, kZilStreamRaw));
      copy = Zil().NewStream(target, data.get(), 0, false, attributes, parms, -1);
    }
    if (record) map.Record(object, copy);
    for (const Entry& entry : EntriesOf(object)) {
      // These describe the stored bytes and belong to the making of the stream; copying them here
      // would overwrite what was set there.
      if (entry.key == pdf_names::gLength.Get() || entry.key == pdf_names::gFilter.Get() ||
          entry.key == pdf_names::gDecodeParms.Get())
        continue;
      Zil().DictPut(copy, entry.key, Copy(entry.value, false));
    }
    return copy;
  }
};

}  // namespace

// Two handles count as the same key when neither compares below the other.
bool ObjectCopyMap::Order::operator()(ZilObj a, ZilObj b) const {
  return gHost.zil->CompareObjects(a, b) < 0;
}

// The pointer stays valid while the map lives: std::map doesn't move its nodes, and no code here
// erases one.
const ZilObj* ObjectCopyMap::Find(ZilObj source) const {
  const auto found = copies_.find(source);
  return found == copies_.end() ? nullptr : &found->second;
}

// emplace leaves an existing entry alone, so the first copy of a source stays the one found.
void ObjectCopyMap::Record(ZilObj source, ZilObj copy) { copies_.emplace(source, copy); }

ZilObj CopyObjectDeep(ObjectCopyMap& map, ZilDoc target, ZilObj object, TargetObjects own,
                      CopyForm form, CopyFilterProc filter, void* client) {
  Copier copier{map, target, own == TargetObjects::kKept, filter, client};
  return copier.Copy(object, form == CopyForm::kIndirect);
}

ZilObj CopyObjectToDoc(ZilDoc target, ZilObj object, TargetObjects own, CopyForm form) {
  ObjectCopyMap map;
  // The null object is this call's failure, which its callers check; the reason is said here.
  return Guarded(Zil().NewNull(), WarnOnError("copy an object into the appearance", ""),
                 [&] { return CopyObjectDeep(map, target, object, own, form, nullptr, nullptr); });
}

}  // namespace vidadi
