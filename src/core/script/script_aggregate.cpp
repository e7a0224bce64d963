#include "core/script/script_aggregate.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_obj_shadow_ref.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/qs_held_object.h"
#include "core/script/qs_val.h"
#include "core/script/script_object_bridge.h"
#include "core/script/zil_obj_shadow_object.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

// The most elements a script array brings over.
constexpr std::int32_t kMaxArrayLength = 1 << 20;

/// The host script whose text is UTF-8, which the engine takes as it is.
constexpr HostScript kUTF8Script = 0;

/// Whether PDF text of these bytes reads the same as UTF-8: printable ASCII, tabs and line ends.
bool IsPlainASCII(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) {
    return (c >= ' ' && c <= '~') || c == '\t' || c == '\n' || c == '\r';
  });
}

/// A text record's characters as UTF-8 for the engine.
std::string Utf8Of(const TextString* text) {
  // Most texts of a file (authors, contents, names) are plain ASCII: no round trip through UTF-16.
  if (text != nullptr && (text->kind == kTextHostScript || text->kind == kTextPDF)) {
    const std::string_view bytes(text->bytes, static_cast<std::size_t>(text->length));
    if (text->kind == kTextHostScript ||
        (IsPlainASCII(bytes) && TextString::ScriptOfKind(kTextHostScript) == kUTF8Script))
      return std::string(bytes);
  }
  const CTextStringPtr clone(TextString::CloneAs(text, kTextHostScript));
  return std::string(TextString::GetBytes(clone.get()),
                     static_cast<std::size_t>(TextString::GetLength(clone.get())));
}

/// True when the object's property `name` is a function.
bool HasFunction(QSHFTContext engine, QSHFTObject object, const char* name) {
  const CQS::Val key(engine, name);
  const CQS::Val property(engine);
  if (!QS().GetPropertyInto(object, key.handle(), property.handle())) return false;
  return QS().IsFunction(property.handle());
}

/// One script-to-aggregate conversion: remembers the objects it is inside
/// of, so that a cycle ends instead of recursing for ever.
class ScriptToAgg {
 public:
  static constexpr std::size_t kMaxNesting = 256;

  void Convert(CAgg& destination, QSHFTValue value, bool textKeys) {
    switch (QS().ValueType(value)) {
      case kQSHFTBoolean:
        destination.AsBool() = QS().ValueAsBool(value);
        return;
      case kQSHFTNumber:
        destination.AsDouble() = QS().ValueAsNumber(value);
        return;
      case kQSHFTString: {
        const SXText text = QS().ValueAsText(value);
        CTextStringPtr record(TextString::FromHostText(text));
        gHost.sxExtra->DestroyText(text);
        CAgg converted(record.get());
        destination = std::move(converted);
        return;
      }
      case kQSHFTObjectType:
        return ConvertObject(destination, value, textKeys);
      default:
        destination.Clear();
        return;
    }
  }

 private:
  void ConvertObject(CAgg& destination, QSHFTValue value, bool textKeys) {
    const QSHeldObject object = QSHeldObject::Adopt(QS().ValueAsObject(value));
    if (!object) return destination.Clear();
    if (std::ranges::find(active_, object.get()) != active_.end()) return destination.Clear();
    // Deeper values are left empty, as a cycle is: no record the plug-in reads nests this far,
    // and a script's nesting must not exhaust the stack.
    if (active_.size() >= kMaxNesting) return destination.Clear();
    active_.push_back(object.get());
    struct Leave {
      std::vector<QSHFTObject>& active;
      ~Leave() { active.pop_back(); }
    } leave{active_};

    const QSHFTContext engine = QS().GetEngine(object.get());
    const std::string className = QS().ClassName(QS().ValueClass(value));
    if (className == "Icon" || className == "ZilObj") {
      const auto* held = static_cast<const ZilObj*>(QS().GetPrivateData(object.get(), "ZilObj"));
      destination = CAgg(held != nullptr ? *held : gHost.zil->NewNull());
    } else if (className == "ZilObjShadow") {
      ReadShadow(destination, object.get());
    } else if (className == "String") {
      const CQS::Val self(engine, object.get());
      char* text = QS().ValueToStringCopy(self.handle());
      const CTextStringPtr record(TextString::Create(text, kTextHostScript));
      QS().FreeEngineString(text);
      destination = CAgg(record.get());
    } else if (className == "Date") {
      DateTimeRec date{};
      ScriptObjects().valueToDate(value, date);
      destination.AsDateTime() = date;
    } else if (className != "Stream" && QS().IsArray(object.get())) {
      // Points, colours and rectangles are arrays: no stream is looked for in them.
      ConvertArray(destination, engine, object.get());
    } else if (className == "Stream" || HasFunction(engine, object.get(), "read") ||
               HasFunction(engine, object.get(), "write")) {
      bool needsClose = false;
      const SXStream stream = ScriptObjects().streamOfObject(object.get(), &needsClose);
      destination.Clear();
      destination.SetStreamKind(needsClose ? 1 : 0) = stream;
    } else {
      ConvertDictionary(destination, object.get(), textKeys);
    }
  }

  static void ReadShadow(CAgg& destination, QSHFTObject object) {
    const auto* shadow = static_cast<const ZilObjShadowRef*>(QS().GetPrivateData(object, "*"));
    if (shadow == nullptr || shadow->empty()) return destination.Clear();
    // The cache gives the object's one shadow, counted once more.
    destination = CAgg(shadow->GetObject());
    destination.ConvertTo(kAggZilShadow);
  }

  void ConvertDictionary(CAgg& destination, QSHFTObject object, bool textKeys) {
    // Collect first: the conversion of an entry may call back into the engine.
    std::vector<std::pair<std::string, CQS::Val>> entries;
    QS().EnumerateProperties(
        object,
        [](const char* name, QSHFTValue property, void* data) {
          static_cast<decltype(entries)*>(data)->emplace_back(name, CQS::Val::Duplicate(property));
          return true;
        },
        &entries);
    if (textKeys) {
      destination.AsStringDict();
      for (const auto& [name, property] : entries) {
        // Keys take the kind that fits them, as keys made from C text do.
        const CTextStringPtr key(TextString::Create(name.c_str(), kTextHostScript));
        TextString::ConvertTo(key.get(), kTextUnicode);
        TextString::ConvertTo(key.get(), kTextFitContent);
        Convert(destination.EntryByTextKey(key.get()), property.handle(), true);
      }
    } else {
      destination.AsAtomDict();
      for (const auto& [name, property] : entries)
        Convert(destination.EntryByAtom(gHost.core->InternAtom(name.c_str())), property.handle(),
                false);
    }
  }

  void ConvertArray(CAgg& destination, QSHFTContext engine, QSHFTObject object) {
    const std::int32_t length = QS().ArrayLength(object);
    // A script sets an array's length at will: a sparse one must not size
    // the copy past what any value here holds.
    if (length > kMaxArrayLength)
      RaiseHostError(kErrBadParameter, "an array longer than a value may be");
    destination.Clear();
    destination.AsArray().Resize(static_cast<std::size_t>(std::max(length, 0)));
    CQS::Val index(engine);
    CQS::Val element(engine);
    for (std::int32_t i = 0; i < length; ++i) {
      QS().SetValueInt(index.handle(), i);
      QS().InitValue(element.handle());
      QS().GetPropertyInto(object, index.handle(), element.handle());
      Convert(destination.ElementAt(i), element.handle(), false);
    }
  }

  std::vector<QSHFTObject> active_;
};

void PutDictionary(QSHFTContext engine, QSHFTObject object, CAggStringDict& entries) {
  const CQS::Val key(engine);
  const CQS::Val scratch(engine);
  for (auto& [name, entry] : entries) {
    QS().SetValueString(key.handle(), Utf8Of(name.get()).c_str());
    QS().InitValue(scratch.handle());
    CAggToQSValue(scratch.handle(), entry);
    QS().PutProperty(object, key.handle(), scratch.handle());
  }
}

void NewAggregateObject(QSHFTValue result, QSHFTContext engine, CAggStringDict& entries) {
  const QSHeldObject object = QSHeldObject::Adopt(QS().NewObjectOfClass(engine, "Aggregate"));
  PutDictionary(engine, object.get(), entries);
  QS().SetValueObject(result, object.get());
}

void NewArrayObject(QSHFTValue result, QSHFTContext engine, CAggArray& elements) {
  std::vector<CQS::Val> values;
  values.reserve(elements.size());
  for (CAgg& element : elements) {
    values.emplace_back(engine);
    CAggToQSValue(values.back().handle(), element);
  }
  std::vector<QSHFTValue> handles;
  handles.reserve(values.size());
  for (const CQS::Val& v : values) handles.push_back(v.handle());
  const QSHeldObject array = QSHeldObject::Adopt(
      QS().NewArgumentList(engine, handles.data(), static_cast<std::int32_t>(handles.size())));
  QS().SetValueObject(result, array.get());
}

void NewStreamValue(QSHFTValue result, QSHFTContext engine, CAgg& value) {
  // The script object takes over a stream that the value would close, so
  // that the stream is closed once, by the object's finaliser.
  const bool owned = value.StreamCloseFlag() != 0;
  const SXStream stream = value.SetStreamKind(0);
  const QSHeldObject object =
      QSHeldObject::Adopt(ScriptObjects().newStreamObject(engine, stream, owned));
  QS().SetValueObject(result, object.get());
}

}  // namespace

void QSValueToCAgg(CAgg& destination, QSHFTValue value, bool textKeys) {
  const StQSEngine request(QS().GetValueEngine(value));
  ScriptToAgg().Convert(destination, value, textKeys);
}

void CAggToQSValue(QSHFTValue result, CAgg& value) {
  if (value.GetKind() == kAggEmpty) return QS().InitValue(result);
  value.ConvertToOneOf({kAggStringDict, kAggArray, kAggDouble, kAggBool, kAggText, kAggDate,
                        kAggZilShadow, kAggStream, kAggIcon});
  const QSHFTContext engine = QS().GetValueEngine(result);
  switch (value.GetKind()) {
    case kAggText:
      return QS().SetValueString(result, Utf8Of(value.AsTextString()).c_str());
    case kAggBool:
      return QS().SetValueBool(result, value.AsBool());
    case kAggDouble:
      return QS().SetValueNumber(result, value.AsDouble());
    case kAggDate: {
      const DateTimeRec& date = value.AsDateTime();
      if (date.month > 0 && date.day > 0) return ScriptObjects().dateToValue(result, date);
      return QS().SetValueObject(result, nullptr);
    }
    case kAggZilShadow:
      return SetShadowObjectValue(result, *value.AsZilObjShadow());
    case kAggStringDict: {
      const StQSEngine request(engine);
      return NewAggregateObject(result, engine, value.AsStringDict());
    }
    case kAggArray: {
      const StQSEngine request(engine);
      return NewArrayObject(result, engine, value.AsArray());
    }
    case kAggStream: {
      const StQSEngine request(engine);
      return NewStreamValue(result, engine, value);
    }
    case kAggIcon:
      // The host serves no icon data yet, so an icon has no script form.
      return QS().InitValue(result);
    default:
      return QS().SetValueObject(result, nullptr);
  }
}

void SetScriptObjectProperties(QSHFTObject object, CAgg& entries) {
  const QSHFTContext engine = QS().GetEngine(object);
  PutDictionary(engine, object, entries.AsStringDict());
}

void ClearScriptObjectProperties(QSHFTObject object) {
  const QSHFTContext engine = QS().GetEngine(object);
  const CQS::Val self(engine, object);
  CAgg properties;
  QSValueToCAgg(properties, self.handle(), false);
  for (const auto& [name, entry] : properties.AsStringDict())
    QS().DeleteProperty(object, Utf8Of(name.get()).c_str());
}

}  // namespace vidadi
