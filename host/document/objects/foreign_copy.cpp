/*
 * Recurses through direct containers and hands references to qpdf, so the recursion goes as deep
 * as direct objects nest.
 */
#include "host/document/objects/foreign_copy.h"

#include <string>

namespace verdant {

QPDFObjectHandle CopyIntoDocument(QPDF& out, QPDFObjectHandle value) {
  if (value.isIndirect()) return out.copyForeignObject(value);
  if (value.isDictionary()) {
    QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
    for (const std::string& key : value.getKeys())
      copy.replaceKey(key, CopyIntoDocument(out, value.getKey(key)));
    return copy;
  }
  if (value.isArray()) {
    QPDFObjectHandle copy = QPDFObjectHandle::newArray();
    for (QPDFObjectHandle item : value.aitems()) copy.appendItem(CopyIntoDocument(out, item));
    return copy;
  }
  // Neither a container nor a reference is left here, so a shallow copy is complete.
  return value.shallowCopy();
}

}  // namespace verdant
