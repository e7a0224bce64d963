/*
 * Vets objects before an operation reads or changes a container, raising kErrBadParameter with the
 * operation's name and the object's description on a mismatch. StorableValue resolves the value
 * first, then checks its document, then looks for a loop of direct objects. Storing itself is left
 * to the caller.
 */
#include "host/document/objects/container_access.h"

#include <string>
#include <vector>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// True when `inside` can be reached from `object` through direct objects.
bool ReachesDirectly(QPDFObjectHandle object, const QPDFObjectHandle& inside) {
  std::vector<QPDFObjectHandle> pending{std::move(object)};
  while (!pending.empty()) {
    QPDFObjectHandle next = std::move(pending.back());
    pending.pop_back();
    // A reference ends the walk: loops through numbered objects are legal in PDF, and following
    // one might never finish.
    if (next.isIndirect()) continue;
    if (next.isSameObjectAs(inside)) return true;
    if (next.isArray()) {
      for (auto& item : next.aitems()) pending.push_back(item);
    } else if (next.isDictionary()) {
      for (auto& [key, item] : next.ditems()) pending.push_back(item);
    }
  }
  return false;
}

}  // namespace

QPDFObjectHandle DictionaryOf(ObjectRef& ref, const char* operation) {
  // The dictionary is shared with the stream, so changes made to it show in the stream.
  if (ref.object.isStream()) return ref.object.getDict();
  if (ref.object.isDictionary()) return ref.object;
  RaiseError(kErrBadParameter, std::string(operation) + ": " + DescribeObject(ref) + " is a " +
                                   ref.object.getTypeName() + ", not a dictionary");
}

QPDFObjectHandle ArrayOf(ObjectRef& ref, const char* operation) {
  if (ref.object.isArray()) return ref.object;
  RaiseError(kErrBadParameter, std::string(operation) + ": " + DescribeObject(ref) + " is a " +
                                   ref.object.getTypeName() + ", not an array");
}

QPDFObjectHandle StorableValue(const ObjectRef& container, ZilObj value, const char* operation) {
  ObjectRef stored = ResolveObject(value, operation);
  if (stored.doc != nullptr && stored.doc != container.doc && !IsValueHandle(value)) {
    RaiseError(kErrBadParameter, std::string(operation) + ": " + DescribeObject(stored) +
                                     " cannot be stored in " + DescribeObject(container) +
                                     "; copy it into that document first");
  }
  // Storing A into array B that already sits inside A is refused, since the walk from A meets B.
  // Storing a container into itself matches at the first step. If either is a numbered object, the
  // loop would pass through a reference.
  if (!stored.object.isIndirect() && !container.object.isIndirect() &&
      (stored.object.isArray() || stored.object.isDictionary()) &&
      ReachesDirectly(stored.object, container.object)) {
    RaiseError(kErrBadParameter, std::string(operation) + ": storing " + DescribeObject(stored) +
                                     " would make it contain itself");
  }
  return stored.object;
}

}  // namespace verdant
