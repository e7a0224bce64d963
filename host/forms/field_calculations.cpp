// Forms: a document's calculation scripts, run in an engine of their own.
//
// The engine is a bare one: besides the language it offers the event, the
// fields (getField), the user's identity and util.printd, and nothing that
// reaches files, the network or the viewer. Each script runs under a time
// limit; a script that throws or runs too long changes nothing.
#include "host/forms/field_calculations.h"

#include <JavaScriptCore/JavaScript.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/forms/field_appearances.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/identity/user_identity.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"

extern "C" {
using FormsShouldTerminate = bool (*)(JSContextRef context, void* data);
// JavaScriptCore's umbrella header leaves this function out, so it is declared here by hand. With
// C linkage a wrong parameter list would still link, so it has to match the library's own.
JS_EXPORT void JSContextGroupSetExecutionTimeLimit(JSContextGroupRef group, double limit,
                                                   FormsShouldTerminate callback, void* data);
}

namespace verdant::forms {

namespace {

constexpr double kScriptSeconds = 2.0;

// What calculation scripts may use beyond the language.
constexpr const char* kPrelude = R"JS(
var util = {
  printd: function (format, date) {
    var months = ["January", "February", "March", "April", "May", "June", "July",
                  "August", "September", "October", "November", "December"];
    var days = ["Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"];
    function two(n) { return (n < 10 ? "0" : "") + n; }
    var h = date.getHours(), h12 = h % 12 == 0 ? 12 : h % 12;
    var parts = {
      yyyy: String(date.getFullYear()), yy: two(date.getFullYear() % 100),
      mmmm: months[date.getMonth()], mmm: months[date.getMonth()].substr(0, 3),
      mm: two(date.getMonth() + 1), m: String(date.getMonth() + 1),
      dddd: days[date.getDay()], ddd: days[date.getDay()].substr(0, 3),
      dd: two(date.getDate()), d: String(date.getDate()),
      HH: two(h), H: String(h), hh: two(h12), h: String(h12),
      MM: two(date.getMinutes()), M: String(date.getMinutes()),
      ss: two(date.getSeconds()), s: String(date.getSeconds()),
      tt: h < 12 ? "am" : "pm"
    };
    return String(format).replace(/yyyy|yy|mmmm|mmm|mm|m|dddd|ddd|dd|d|HH|H|hh|h|MM|M|ss|s|tt/g,
                                  function (token) { return parts[token]; });
  }
};
var __fields = {};
function getField(name) { return __fields.hasOwnProperty(name) ? __fields[name] : null; }
)JS";

// One field at the end of a branch of the field tree, under its full dotted name. CalculationOrder
// hands out pointers into the vector of these, so that vector must not grow or move once the order
// is made.
struct Field {
  std::string name;
  QPDFObjectHandle dict;
  std::string script;  // the calculation, or empty
};

// The buffer is sized for the worst case and then cut to what was written. The written count
// includes the closing zero byte, hence the minus one: for "abc" 4 bytes are written and 3 are
// kept.
std::string Utf8(JSStringRef string) {
  std::string out(JSStringGetMaximumUTF8CStringSize(string), '\0');
  out.resize(JSStringGetUTF8CString(string, out.data(), out.size()) - 1);
  return out;
}

// Owns one engine string and releases it at the end of the scope. Copying is off because two
// owners would release the same string twice.
struct JSText {
  explicit JSText(const std::string& utf8) : ref(JSStringCreateWithUTF8CString(utf8.c_str())) {}
  // Takes UTF-16 units with their count, so no closing zero is needed. The cast holds because
  // JSChar and char16_t are both 16 bits wide.
  explicit JSText(const std::u16string& units)
      : ref(JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(units.data()),
                                         units.size())) {}
  ~JSText() { JSStringRelease(ref); }
  JSText(const JSText&) = delete;
  JSText& operator=(const JSText&) = delete;
  JSStringRef ref;
};

/// An engine that lives for one run, with its own group and time limit.
class CalculationEngine {
 public:
  CalculationEngine() : group_(JSContextGroupCreate()) {
    // When the time is up the engine asks this callback whether to stop, and true ends the script.
    // The limit belongs to the group, so it is set before any context of the group runs a script,
    // the prelude included.
    JSContextGroupSetExecutionTimeLimit(
        group_, kScriptSeconds, [](JSContextRef, void*) { return true; }, nullptr);
    context_ = JSGlobalContextCreateInGroup(group_, nullptr);
    Run(kPrelude, nullptr);
  }
  // Values and objects handed out by the engine end with its context, so no JSValueRef or
  // JSObjectRef may be kept longer than the engine itself.
  ~CalculationEngine() {
    JSGlobalContextRelease(context_);
    JSContextGroupRelease(group_);
  }
  CalculationEngine(const CalculationEngine&) = delete;
  CalculationEngine& operator=(const CalculationEngine&) = delete;

  /// Runs a script; false when it threw or was stopped.
  bool Run(const std::string& script, std::string* error) {
    const JSText source(script);
    JSValueRef exception = nullptr;
    // The script's own result is dropped: scripts answer through the global event object, and a
    // set exception is the sign of failure. The 1 is the line number errors start counting from.
    JSEvaluateScript(context_, source.ref, nullptr, nullptr, 1, &exception);
    if (exception == nullptr) return true;
    if (error != nullptr) {
      // Turning the exception into text can fail in its turn and give null; the error then reads
      // "stopped".
      JSStringRef text = JSValueToStringCopy(context_, exception, nullptr);
      *error = text != nullptr ? Utf8(text) : "stopped";
      if (text != nullptr) JSStringRelease(text);
    }
    return false;
  }

  // Setting a name that exists replaces its value, which is how RunCalculations swaps in a new
  // event for each field.
  void SetGlobal(const char* name, JSValueRef value) {
    const JSText key{std::string(name)};
    JSObjectSetProperty(context_, JSContextGetGlobalObject(context_), key.ref, value,
                        kJSPropertyAttributeNone, nullptr);
  }
  JSObjectRef Object() { return JSObjectMake(context_, nullptr, nullptr); }
  void Set(JSObjectRef object, const char* name, JSValueRef value) {
    const JSText key{std::string(name)};
    JSObjectSetProperty(context_, object, key.ref, value, kJSPropertyAttributeNone, nullptr);
  }
  // A property that does not exist comes back as undefined, which ToString reads as empty text and
  // IsFalse as not false.
  JSValueRef Get(JSObjectRef object, const char* name) {
    const JSText key{std::string(name)};
    return JSObjectGetProperty(context_, object, key.ref, nullptr);
  }
  JSValueRef String(const std::string& utf8) {
    const JSText text(utf8);
    return JSValueMakeString(context_, text.ref);
  }
  JSValueRef Bool(bool value) { return JSValueMakeBoolean(context_, value); }
  // Undefined and null become empty text instead of the words "undefined" and "null"; a number
  // such as 12.5 becomes "12.5". A value whose conversion throws also gives empty text.
  std::string ToString(JSValueRef value) {
    if (value == nullptr || JSValueIsUndefined(context_, value) || JSValueIsNull(context_, value))
      return {};
    JSStringRef text = JSValueToStringCopy(context_, value, nullptr);
    if (text == nullptr) return {};
    std::string out = Utf8(text);
    JSStringRelease(text);
    return out;
  }
  // Only a real boolean false counts. A script that leaves 0, an empty string or undefined in
  // event.rc has not refused its result.
  bool IsFalse(JSValueRef value) {
    return JSValueIsBoolean(context_, value) && !JSValueToBoolean(context_, value);
  }
  JSObjectRef Global() { return JSContextGetGlobalObject(context_); }
  JSObjectRef ObjectOf(JSValueRef value) { return JSValueToObject(context_, value, nullptr); }

 private:
  JSContextGroupRef group_;
  JSGlobalContextRef context_ = nullptr;
};

// The script of an action, held either as a PDF text string, which is decoded to UTF-8, or as a
// stream, whose decoded bytes are taken as they stand. Anything else gives empty text, which the
// callers treat as no calculation.
std::string ScriptOf(QPDFObjectHandle action) {
  if (!action.isDictionary()) return {};
  QPDFObjectHandle js = action.getKey("/JS");
  if (js.isString()) return js.getUTF8Value();
  if (js.isStream()) {
    const auto data = js.getStreamData(qpdf_dl_generalized);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  }
  return {};
}

// Only a string counts as a value; a name, as check boxes use, or a missing entry reads as empty.
std::string ValueOf(QPDFObjectHandle dict) {
  QPDFObjectHandle value = dict.getKey("/V");
  return value.isString() ? value.getUTF8Value() : std::string();
}

// Walks the tree depth first and records the fields at its ends. Names join with dots: "total"
// below "order" becomes "order.total", and a node without "/T" keeps its parent's name. The set of
// seen objects stops loops and keeps an indirect node listed twice from being recorded twice.
void CollectFields(QPDFObjectHandle node, const std::string& parent, std::vector<Field>& out,
                   std::set<QPDFObjGen>& seen) {
  if (!node.isDictionary() || (node.isIndirect() && !seen.insert(node.getObjGen()).second)) return;
  std::string name = parent;
  if (node.getKey("/T").isString())
    name = (parent.empty() ? "" : parent + ".") + node.getKey("/T").getUTF8Value();
  // Kids with a "/T" are fields of their own; kids without one are just the widgets of this field.
  // That difference decides whether to go deeper or to record this node.
  bool hasFieldKids = false;
  QPDFObjectHandle kids = node.getKey("/Kids");
  if (kids.isArray())
    for (QPDFObjectHandle kid : kids.aitems())
      if (kid.isDictionary() && kid.hasKey("/T")) hasFieldKids = true;
  if (hasFieldKids) {
    for (QPDFObjectHandle kid : kids.aitems()) CollectFields(kid, name, out, seen);
    return;
  }
  // Without "/AA" the first getKey gives a null object, and asking that for "/C" gives null again,
  // so the script comes out empty.
  out.push_back({name, node, ScriptOf(node.getKey("/AA").getKey("/C"))});
}

// A field with a "/Kids" array is shown by those kids; one without is merged with its single
// widget, so the field's own dictionary is the widget.
std::vector<QPDFObjectHandle> WidgetsOf(QPDFObjectHandle field) {
  std::vector<QPDFObjectHandle> widgets;
  QPDFObjectHandle kids = field.getKey("/Kids");
  if (kids.isArray()) {
    for (QPDFObjectHandle kid : kids.aitems())
      if (kid.isDictionary()) widgets.push_back(kid);
  } else {
    widgets.push_back(field);
  }
  return widgets;
}

// The type may be inherited, so the walk goes up through "/Parent" and the nearest "/FT" decides.
// It ends at the root, where the missing parent is no dictionary.
bool IsTextField(QPDFObjectHandle field) {
  for (QPDFObjectHandle node = field; node.isDictionary(); node = node.getKey("/Parent"))
    if (node.getKey("/FT").isName()) return node.getKey("/FT").getName() == "/Tx";
  return false;
}

/// The fields with calculations: those of "CO" first, in its order, then
/// the others in the order of the field tree.
std::vector<const Field*> CalculationOrder(const std::vector<Field>& fields,
                                           QPDFObjectHandle acroForm) {
  // With scripts on A, B and C and a "CO" of [C A C], the order is C, A, B: `taken` drops the
  // second C, and the loop at the end adds B. Entries are matched by object number and generation,
  // so direct objects in "CO" match nothing.
  std::vector<const Field*> order;
  std::set<const Field*> taken;
  QPDFObjectHandle co = acroForm.getKey("/CO");
  if (co.isArray())
    for (QPDFObjectHandle entry : co.aitems())
      for (const Field& field : fields)
        if (!field.script.empty() && entry.isIndirect() && field.dict.isIndirect() &&
            entry.getObjGen() == field.dict.getObjGen() && taken.insert(&field).second)
          order.push_back(&field);
  for (const Field& field : fields)
    if (!field.script.empty() && taken.insert(&field).second) order.push_back(&field);
  return order;
}

// A failed lookup gives empty text, so an identity that cannot be read does not stop the
// calculations.
std::string IdentityValue(IdentityField field) {
  try {
    return IdentityFieldValue(static_cast<std::int32_t>(field));
  } catch (...) {
    return {};
  }
}

JSObjectRef MakeIdentity(CalculationEngine& engine) {
  const JSObjectRef identity = engine.Object();
  std::string name = IdentityValue(IdentityField::kFullName);
  const std::string login = IdentityValue(IdentityField::kLoginName);
  if (name.empty()) name = login;
  engine.Set(identity, "name", engine.String(name));
  engine.Set(identity, "loginName", engine.String(login));
  engine.Set(identity, "email", engine.String(IdentityValue(IdentityField::kEmail)));
  engine.Set(identity, "corporation", engine.String(IdentityValue(IdentityField::kOrganisation)));
  return identity;
}

std::string EventText(SXCabinet event, const char* key) {
  if (event == nullptr) return {};
  const SXText text = cabinet_ops::GetText(event, key);  // a copy, ours to destroy
  if (text == nullptr) return {};
  // Frees the text on every way out, also when reading its units throws.
  struct Destroy {
    SXText text;
    ~Destroy() { host_texts::DestroyText(text); }
  } const destroy{text};
  // The engine's string type serves as the converter here, from UTF-16 units to UTF-8.
  const JSText units(TextOf(text, "Forms.RunCalculations").units);
  return Utf8(units.ref);
}

}  // namespace

// Answers how many fields got a new value. The fields are first mirrored as script objects; the
// scripts then work on these mirrors, and only a result that differs is written back to the
// document, marked as changed and drawn.
std::int32_t RunCalculations(PDDoc doc, SXCabinet event) {
  return GuardHostOp("Forms.RunCalculations", [&] {
    LowLevelDocument& low = ModelDocumentOf(doc, "Forms.RunCalculations").low();
    QPDF& pdf = low.pdf();
    QPDFObjectHandle acroForm = pdf.getRoot().getKey("/AcroForm");
    if (!acroForm.isDictionary() || !acroForm.getKey("/Fields").isArray()) return 0;
    std::vector<Field> fields;
    std::set<QPDFObjGen> seen;
    for (QPDFObjectHandle top : acroForm.getKey("/Fields").aitems())
      CollectFields(top, "", fields, seen);
    const std::vector<const Field*> order = CalculationOrder(fields, acroForm);
    // Without any script the answer is 0 before an engine is even started.
    if (order.empty()) return 0;

    CalculationEngine engine;
    std::map<std::string, JSObjectRef> objects;
    const JSObjectRef table = engine.ObjectOf(engine.Get(engine.Global(), "__fields"));
    // Fields without a script get an object too, since other scripts may read them through
    // getField. When two fields share a full name, the later one takes the place in both the table
    // and the map.
    for (const Field& field : fields) {
      const JSObjectRef object = engine.Object();
      engine.Set(object, "name", engine.String(field.name));
      // Values go in as text, so adding two of them in a script joins them: "5" + "7" gives "57"
      // unless the script converts them first.
      engine.Set(object, "value", engine.String(ValueOf(field.dict)));
      engine.Set(table, field.name.c_str(), object);
      objects[field.name] = object;
    }
    engine.SetGlobal("identity", MakeIdentity(engine));
    const std::string stampName = EventText(event, "stampName");
    const bool forReal = event != nullptr && cabinet_ops::GetBool(event, "forReal", false);

    std::int32_t changed = 0;
    for (const Field* field : order) {
      const JSObjectRef object = objects[field->name];
      const JSObjectRef current = engine.Object();
      engine.Set(current, "name", engine.String("Calculate"));
      engine.Set(current, "type", engine.String("Field"));
      engine.Set(current, "target", object);
      // The event starts with the field's present value, so a script that never sets event.value
      // leaves the field as it was.
      engine.Set(current, "value", engine.Get(object, "value"));
      engine.Set(current, "rc", engine.Bool(true));
      engine.Set(current, "forReal", engine.Bool(forReal));
      if (!stampName.empty()) engine.Set(current, "stampName", engine.String(stampName));
      engine.SetGlobal("event", current);
      if (!engine.Run(field->script, nullptr) || engine.IsFalse(engine.Get(current, "rc")))
        continue;
      const std::string value = engine.ToString(engine.Get(current, "value"));
      // Done before the comparison below, so scripts later in the order read this result through
      // getField. This is why the calculation order matters.
      engine.Set(object, "value", engine.String(value));
      // An equal result is neither written nor counted, so running the scripts again over settled
      // values leaves the document unchanged.
      if (value == ValueOf(field->dict)) continue;
      QPDFObjectHandle dict = field->dict;
      // Encodes the UTF-8 as a PDF text string, which ValueOf decodes again on the next
      // comparison.
      dict.replaceKey("/V", QPDFObjectHandle::newUnicodeString(value));
      low.MarkChanged(dict);
      // Other kinds of field get the new "/V" but keep their appearance. A text field may have
      // several widgets, each with its own appearance, so each is redrawn and marked.
      if (IsTextField(dict))
        for (QPDFObjectHandle widget : WidgetsOf(dict)) {
          DrawTextWidget(pdf, dict, widget, acroForm, value);
          low.MarkChanged(widget);
        }
      ++changed;
    }
    return changed;
  });
}

}  // namespace verdant::forms
