#include "script/annots/annot_argument.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_held_object.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/text/text_string.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

// As deep as the general conversion goes, and no longer arrays than it takes.
constexpr int kMaxNesting = 256;
constexpr std::int32_t kMaxArrayLength = 1 << 20;

/// An object the general conversion reads as a dictionary, as far as its
/// class tells: a plain object, not an array.
bool IsPlainObject(QSHFTValue value, QSHFTObject object) {
  if (QS().IsArray(object)) return false;
  return std::strcmp(QS().ClassName(QS().ValueClass(value)), "Object") == 0;
}

/// A property that makes the object read as a stream.
bool IsStreamMethod(const std::string& name, QSHFTValue value) {
  return (name == "read" || name == "write") && QS().IsFunction(value);
}

bool ReadPlain(CAgg& out, QSHFTValue value, int depth);

/// A primitive value into `out`; false for objects and for what is no value.
bool ReadPrimitive(CAgg& out, QSHFTValue value) {
  switch (QS().ValueType(value)) {
    case kQSHFTBoolean:
      out.AsBool() = QS().ValueAsBool(value);
      return true;
    case kQSHFTNumber:
      out.AsDouble() = QS().ValueAsNumber(value);
      return true;
    case kQSHFTString: {
      const SXText text = QS().ValueAsText(value);
      const CTextStringPtr record(TextString::FromHostText(text));
      gHost.sxExtra->DestroyText(text);
      out = CAgg(record.get());
      return true;
    }
    default:
      return false;
  }
}

bool ReadPlainArray(CAgg& out, QSHFTObject array, int depth);

/// One element the host has read into `element`: numbers, booleans and holes
/// as they are, a text by its own read, an array in its turn. False for an
/// object of another kind, which the general conversion reads.
bool ReadPlainElement(CAgg& out, QSHFTObject array, std::int32_t index,
                      const QSHFTArrayElement& element, int depth) {
  switch (element.type) {
    case kQSHFTNumber:
      out.AsDouble() = element.number;
      return true;
    case kQSHFTBoolean:
      out.AsBool() = element.number != 0;
      return true;
    case kQSHFTString: {
      const QSHFTContext engine = QS().GetEngine(array);
      const CQS::Val at(engine, index);
      CQS::Val text(engine);
      QS().GetPropertyInto(array, at.handle(), text.handle());
      if (ReadPrimitive(out, text.handle())) return true;
      out.Clear();  // changed under us by a getter: read as the general conversion would
      return QS().ValueType(text.handle()) != kQSHFTObjectType;
    }
    case kQSHFTObjectType:
      return element.isArray && depth + 1 < kMaxNesting &&
             ReadPlainArray(out, element.object, depth + 1);
    default:
      out.Clear();  // undefined and null read as empty
      return true;
  }
}

/// The holds on the objects among the first `count` elements read.
std::vector<QSHeldObject> AdoptObjectsRead(const std::vector<QSHFTArrayElement>& elements,
                                           std::int32_t count) {
  std::vector<QSHeldObject> held;
  for (std::int32_t i = 0; i < count; ++i)
    if (elements[static_cast<std::size_t>(i)].object != nullptr)
      held.push_back(QSHeldObject::Adopt(elements[static_cast<std::size_t>(i)].object));
  return held;
}

/// An array of plain data, its elements read by the host in one call (holes
/// stay empty, as the general conversion leaves them).
bool ReadPlainArray(CAgg& out, QSHFTObject array, int depth) {
  // Points, rectangles, colours and quads fit at once; a longer list is read again.
  constexpr std::int32_t kFirstRead = 16;
  std::vector<QSHFTArrayElement> elements(kFirstRead);
  std::int32_t length = QS().ReadArrayElements(array, elements.data(), kFirstRead);
  std::vector<QSHeldObject> held = AdoptObjectsRead(elements, std::min(length, kFirstRead));
  if (length > kMaxArrayLength) return false;
  if (length > kFirstRead) {
    held.clear();
    elements.resize(static_cast<std::size_t>(length));
    length = QS().ReadArrayElements(array, elements.data(), length);
    if (length > static_cast<std::int32_t>(elements.size())) return false;  // grew meanwhile
    held = AdoptObjectsRead(elements, length);
  }
  if (length < 0) return false;
  CAgg result;
  result.AsArray().Resize(static_cast<std::size_t>(length));
  for (std::int32_t i = 0; i < length; ++i) {
    if (!ReadPlainElement(result.ElementAt(i), array, i, elements[static_cast<std::size_t>(i)],
                          depth))
      return false;
  }
  out = std::move(result);
  return true;
}

bool ReadPlain(CAgg& out, QSHFTValue value, int depth) {
  if (ReadPrimitive(out, value)) return true;
  if (QS().ValueType(value) != kQSHFTObjectType || depth >= kMaxNesting) return false;
  const QSHeldObject object = QSHeldObject::Adopt(QS().ValueAsObject(value));
  return object && QS().IsArray(object.get()) && ReadPlainArray(out, object.get(), depth);
}

}  // namespace

void ReadAnnotArgument(CAgg& props, QSHFTValue argument) {
  const StQSEngine request(QS().GetValueEngine(argument));
  const QSHeldObject object = QSHeldObject::Adopt(QS().ValueAsObject(argument));
  if (!object || !IsPlainObject(argument, object.get())) {
    QSValueToCAgg(props, argument, false);
    return;
  }
  std::vector<std::pair<std::string, CQS::Val>> entries;
  QS().EnumerateProperties(
      object.get(),
      [](const char* name, QSHFTValue property, void* data) {
        static_cast<decltype(entries)*>(data)->emplace_back(name, CQS::Val::Duplicate(property));
        return true;
      },
      &entries);
  for (const auto& [name, property] : entries) {
    if (IsStreamMethod(name, property.handle())) {
      QSValueToCAgg(props, argument, false);
      return;
    }
  }
  props.AsAtomDict();
  for (const auto& [name, property] : entries) {
    CAgg& entry = props.EntryByAtom(gHost.core->InternAtom(name.c_str()));
    if (!ReadPlain(entry, property.handle(), 1)) QSValueToCAgg(entry, property.handle(), false);
  }
}

}  // namespace vidadi
