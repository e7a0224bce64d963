#pragma once
// Checks shared by the operations that read and change containers.

#include <qpdf/QPDFObjectHandle.hh>

#include "host/document/objects/object_refs.h"

namespace verdant {

/// The dictionary of a dictionary or stream object; raises otherwise.
QPDFObjectHandle DictionaryOf(ObjectRef& ref, const char* operation);
/// The array of an array object; raises otherwise.
QPDFObjectHandle ArrayOf(ObjectRef& ref, const char* operation);

/// The value to store into `container`: raises when it belongs to another
/// document or would make a direct object contain itself.
QPDFObjectHandle StorableValue(const ObjectRef& container, ZilObj value, const char* operation);

}  // namespace verdant
