#include "host/document/objects/object_copier.h"

#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// Direct objects nested deeper than this are not a real document.
constexpr int kMaxCopyDepth = 512;

bool IsPageTreeNode(QPDFObjectHandle& object) {
  if (!object.isDictionary()) return false;
  QPDFObjectHandle type = object.getKey("/Type");
  return type.isNameAndEquals("/Page") || type.isNameAndEquals("/Pages");
}

}  // namespace

ObjectCopier::ObjectCopier(LowLevelDocument& source, LowLevelDocument& target, bool copyIndirects)
    : source_(source),
      target_(target),
      copyIndirects_(copyIndirects),
      sameDocument_(&source == &target) {}

QPDFObjectHandle ObjectCopier::Copy(QPDFObjectHandle object) {
  if (object.isIndirect()) return CopyIndirect(object, 0);
  return CopyDirect(object, 0);
}

QPDFObjectHandle ObjectCopier::CopyReferenced(QPDFObjectHandle object, int depth) {
  if (!object.isIndirect()) return CopyDirect(object, depth);
  if (sameDocument_ && !copyIndirects_) return object;
  if (IsPageTreeNode(object)) return sameDocument_ ? object : QPDFObjectHandle::newNull();
  return CopyIndirect(object, depth);
}

QPDFObjectHandle ObjectCopier::CopyIndirect(QPDFObjectHandle object, int depth) {
  const QPDFObjGen source = object.getObjGen();
  const auto known = copied_.find(source);
  if (known != copied_.end()) return known->second;
  if (object.isStream()) return CopyStream(object, depth);
  // The number is taken first, so that references back to this object
  // (cycles) find it while its value is copied.
  QPDFObjectHandle copy = QPDFObjectHandle::newReserved(&target_.pdf());
  copied_.emplace(source, copy);
  target_.pdf().replaceReserved(copy, CopyDirect(object, depth));
  return copy;
}

QPDFObjectHandle ObjectCopier::CopyStream(QPDFObjectHandle object, int depth) {
  QPDFObjectHandle copy = target_.pdf().newStream();
  copied_.emplace(object.getObjGen(), copy);
  QPDFObjectHandle dictionary = CopyDirect(object.getDict(), depth + 1);
  const QPDFObjectHandle filter = dictionary.getKey("/Filter");
  const QPDFObjectHandle parameters = dictionary.getKey("/DecodeParms");
  copy.replaceDict(dictionary);
  copy.replaceStreamData(object.getRawStreamData(), filter, parameters);
  return copy;
}

QPDFObjectHandle ObjectCopier::CopyDirect(QPDFObjectHandle object, int depth) {
  if (depth > kMaxCopyDepth) {
    RaiseError(kErrBadParameter, "copying from " + source_.name() + ": objects nested too deeply");
  }
  if (object.isArray()) {
    QPDFObjectHandle copy = QPDFObjectHandle::newArray();
    for (auto& item : object.aitems()) copy.appendItem(CopyReferenced(item, depth + 1));
    return copy;
  }
  if (object.isDictionary()) {
    QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
    for (auto& [key, item] : object.ditems()) {
      if (!item.isNull()) copy.replaceKey(key, CopyReferenced(item, depth + 1));
    }
    return copy;
  }
  if (object.isStream()) return CopyIndirect(object, depth);
  // Numbers, strings, names, booleans and null: a fresh object of the value.
  return object.shallowCopy();
}

}  // namespace verdant
