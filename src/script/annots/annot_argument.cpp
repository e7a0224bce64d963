#include "script/annots/annot_argument.h"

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

/// An array of plain data, element by element (holes stay empty, as the
/// general conversion leaves them).
bool ReadPlainArray(CAgg& out, QSHFTValue value, int depth) {
  const QSHeldObject object = QSHeldObject::Adopt(QS().ValueAsObject(value));
  if (!object || !QS().IsArray(object.get())) return false;
  const std::int32_t length = QS().ArrayLength(object.get());
  if (length < 0 || length > kMaxArrayLength) return false;
  const QSHFTContext engine = QS().GetEngine(object.get());
  CAgg result;
  result.AsArray().Resize(static_cast<std::size_t>(length));
  CQS::Val index(engine);
  CQS::Val element(engine);
  for (std::int32_t i = 0; i < length; ++i) {
    QS().SetValueInt(index.handle(), i);
    QS().InitValue(element.handle());
    QS().GetPropertyInto(object.get(), index.handle(), element.handle());
    CAgg& slot = result.ElementAt(i);
    if (ReadPlain(slot, element.handle(), depth + 1)) continue;
    if (QS().ValueType(element.handle()) == kQSHFTObjectType) return false;
    slot.Clear();  // undefined reads as empty
  }
  out = std::move(result);
  return true;
}

bool ReadPlain(CAgg& out, QSHFTValue value, int depth) {
  if (ReadPrimitive(out, value)) return true;
  if (QS().ValueType(value) != kQSHFTObjectType || depth >= kMaxNesting) return false;
  return ReadPlainArray(out, value, depth);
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
