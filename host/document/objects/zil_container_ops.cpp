// Zil: dictionaries and arrays.
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/document/objects/container_access.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::zil {

namespace {

// Growing an array past its end pads it with nulls; this bounds the padding
// so that a wild index cannot exhaust memory.
constexpr std::int32_t kMaxArrayPadding = 1 << 20;

/// The library's key of an atom, made once: the plug-in names the same few
/// keys hundreds of times for each comment it makes.
const std::string& KeyOf(SXAtom key) {
  static std::unordered_map<SXAtom, std::string> keys;  // atoms, like calls here, are of one thread
  if (const auto found = keys.find(key); found != keys.end()) return found->second;
  std::string made = "/" + std::string(AtomText(key));  // raises for an atom never interned
  return keys.emplace(key, std::move(made)).first->second;
}

/// A single-valued entry of a numbered dictionary the library has not parsed.
std::optional<QPDFObjectHandle> UnparsedEntry(const ObjectRef& ref, SXAtom key) {
  if (ref.doc == nullptr || !ref.object.isIndirect()) return std::nullopt;
  return ref.doc->unparsed().Entry(ref.object.getObjGen(), KeyOf(key));
}

void CheckIndex(std::int32_t index, const char* operation) {
  if (index < 0) {
    RaiseError(kErrBadIndex, std::string(operation) + ": negative index " + std::to_string(index));
  }
}

}  // namespace

std::int32_t ElementCount(ZilObj obj) {
  return GuardHostOp("Zil.ElementCount", [&]() -> std::int32_t {
    ObjectRef ref = ResolveObject(obj, "Zil.ElementCount");
    if (ref.object.isArray()) return ref.object.getArrayNItems();
    return static_cast<std::int32_t>(DictionaryOf(ref, "Zil.ElementCount").getKeys().size());
  });
}

ZilObj DictGet(ZilObj dict, SXAtom key) {
  return GuardHostOp("Zil.DictGet", [&] {
    ObjectRef ref = ResolveObject(dict, "Zil.DictGet");
    // An entry of a dictionary not parsed yet is read from the file alone.
    if (std::optional<QPDFObjectHandle> entry = UnparsedEntry(ref, key))
      return WrapObject(*ref.doc, *entry, ref.holder);
    return WrapObject(*ref.doc, DictionaryOf(ref, "Zil.DictGet").getKey(KeyOf(key)), ref.holder);
  });
}

bool DictHasKey(ZilObj dict, SXAtom key) {
  return GuardHostOp("Zil.DictHasKey", [&] {
    ObjectRef ref = ResolveObject(dict, "Zil.DictHasKey");
    if (ref.doc != nullptr && ref.object.isIndirect())
      if (const std::optional<bool> has =
              ref.doc->unparsed().HasEntry(ref.object.getObjGen(), KeyOf(key)))
        return *has;
    return DictionaryOf(ref, "Zil.DictHasKey").hasKey(KeyOf(key));
  });
}

void DictPut(ZilObj dict, SXAtom key, ZilObj value) {
  GuardHostOp("Zil.DictPut", [&] {
    ObjectRef ref = ResolveObject(dict, "Zil.DictPut");
    QPDFObjectHandle target = DictionaryOf(ref, "Zil.DictPut");
    const QPDFObjectHandle stored = StorableValue(ref, value, "Zil.DictPut");
    target.replaceKey(KeyOf(key), stored);
    MarkChanged(ref);
    SetHolder(*ref.doc, stored, ref.holder);
  });
}

void DictRemove(ZilObj dict, SXAtom key) {
  GuardHostOp("Zil.DictRemove", [&] {
    ObjectRef ref = ResolveObject(dict, "Zil.DictRemove");
    QPDFObjectHandle target = DictionaryOf(ref, "Zil.DictRemove");
    const std::string& name = KeyOf(key);
    if (!target.hasKey(name)) return;
    target.removeKey(name);
    MarkChanged(ref);
  });
}

ZilObj ArrayGet(ZilObj array, std::int32_t index) {
  return GuardHostOp("Zil.ArrayGet", [&] {
    CheckIndex(index, "Zil.ArrayGet");
    ObjectRef ref = ResolveObject(array, "Zil.ArrayGet");
    QPDFObjectHandle items = ArrayOf(ref, "Zil.ArrayGet");
    if (index >= items.getArrayNItems()) return ZilObj{};
    return WrapObject(*ref.doc, items.getArrayItem(index), ref.holder);
  });
}

void ArrayPut(ZilObj array, std::int32_t index, ZilObj value) {
  GuardHostOp("Zil.ArrayPut", [&] {
    CheckIndex(index, "Zil.ArrayPut");
    ObjectRef ref = ResolveObject(array, "Zil.ArrayPut");
    QPDFObjectHandle items = ArrayOf(ref, "Zil.ArrayPut");
    const QPDFObjectHandle stored = StorableValue(ref, value, "Zil.ArrayPut");
    const std::int32_t count = items.getArrayNItems();
    if (index - count > kMaxArrayPadding) {
      RaiseError(kErrBadIndex, "Zil.ArrayPut: index " + std::to_string(index) +
                                   " is far beyond the " + std::to_string(count) + " elements of " +
                                   DescribeObject(ref));
    }
    if (index < count) {
      items.setArrayItem(index, stored);
    } else {
      for (std::int32_t pad = count; pad < index; ++pad)
        items.appendItem(QPDFObjectHandle::newNull());
      items.appendItem(stored);
    }
    MarkChanged(ref);
    SetHolder(*ref.doc, stored, ref.holder);
  });
}

bool Enumerate(ZilObj obj, ZilEnumProc proc, void* clientData) {
  return GuardHostOp("Zil.Enumerate", [&] {
    ObjectRef ref = ResolveObject(obj, "Zil.Enumerate");
    // A snapshot, so that the procedure may change the container.
    std::vector<std::pair<ZilObj, ZilObj>> entries;
    if (ref.object.isArray()) {
      for (auto& item : ref.object.aitems())
        entries.emplace_back(ZilObj{}, WrapObject(*ref.doc, item, ref.holder));
    } else {
      for (auto& [key, item] : DictionaryOf(ref, "Zil.Enumerate").ditems()) {
        if (item.isNull()) continue;  // a null entry is an absent one
        entries.emplace_back(WrapObject(*ref.doc, QPDFObjectHandle::newName(key)),
                             WrapObject(*ref.doc, item, ref.holder));
      }
    }
    for (const auto& [key, value] : entries) {
      if (!proc(key, value, clientData)) return false;
    }
    return true;
  });
}

}  // namespace verdant::zil
