#include "host/script/rich_alert_function.h"

#include <string>
#include <vector>

#include "host/runtime/alerts/rich_alert_ops.h"
#include "host/script/host_objects.h"
#include "host/script/js_string.h"
#include "host/script/object_handles.h"
#include "host/script/script_engine.h"
#include "host/script/script_value.h"

namespace verdant {

namespace {

constexpr const char* kFunctionName = "ANFancyAlertImpl";

enum Argument : unsigned {
  kTitle,
  kEntries,
  kMessage,
  kList,
  kCheckBox,
  kFirstButton,
  kButtonCount = 3,
  kKind = kFirstButton + kButtonCount,
};

class Reader {
 public:
  explicit Reader(ScriptEngine& engine) : context_(engine.context()) {}

  bool IsText(JSValueRef value) const {
    return value != nullptr && JSValueIsString(context_, value);
  }
  /// The text of a string value; anything else reads as empty.
  std::string Text(JSValueRef value) const {
    return IsText(value) ? ToUtf8(context_, value, nullptr) : std::string();
  }
  JSObjectRef Object(JSValueRef value) const {
    if (value == nullptr || !JSValueIsObject(context_, value)) return nullptr;
    return JSValueToObject(context_, value, nullptr);
  }
  JSValueRef Property(JSObjectRef object, const char* name) const {
    const JsString key(name);
    return JSObjectGetProperty(context_, object, key.get(), nullptr);
  }
  bool Has(JSObjectRef object, const char* name) const {
    const JsString key(name);
    return JSObjectHasProperty(context_, object, key.get());
  }
  bool Bool(JSValueRef value) const {
    return value != nullptr && JSValueToBoolean(context_, value);
  }
  /// The number of a number value; anything else reads as 0.
  double Number(JSValueRef value) const {
    if (value == nullptr || !JSValueIsNumber(context_, value)) return 0;
    return JSValueToNumber(context_, value, nullptr);
  }
  /// The elements of an array value, in order; anything else has none.
  std::vector<JSValueRef> Elements(JSValueRef value) const {
    std::vector<JSValueRef> elements;
    const JSObjectRef array = Object(value);
    if (array == nullptr || !JSValueIsArray(context_, array)) return elements;
    const double length = JSValueToNumber(context_, Property(array, "length"), nullptr);
    for (unsigned i = 0; i < static_cast<unsigned>(length); ++i)
      elements.push_back(JSObjectGetPropertyAtIndex(context_, array, i, nullptr));
    return elements;
  }
  JSValueRef Argument(JSObjectRef args, unsigned index) const {
    return JSObjectGetPropertyAtIndex(context_, args, index, nullptr);
  }
  void SetBool(JSObjectRef object, const char* name, bool value) const {
    const JsString key(name);
    JSObjectSetProperty(context_, object, key.get(), JSValueMakeBoolean(context_, value),
                        kJSPropertyAttributeNone, nullptr);
  }

 private:
  JSContextRef context_;
};

RichAlertRequest RequestOf(const Reader& read, JSObjectRef args) {
  RichAlertRequest request;
  request.title = read.Text(read.Argument(args, kTitle));
  request.message = read.Text(read.Argument(args, kMessage));
  for (JSValueRef element : read.Elements(read.Argument(args, kEntries))) {
    const JSObjectRef entry = read.Object(element);
    if (entry == nullptr) continue;
    request.entries.push_back({read.Bool(read.Property(entry, "bullet")),
                               read.Text(read.Property(entry, "header")),
                               read.Text(read.Property(entry, "text"))});
  }
  for (JSValueRef element : read.Elements(read.Argument(args, kList)))
    if (read.IsText(element)) request.list.push_back(read.Text(element));
  for (unsigned i = 0; i < kButtonCount; ++i) {
    const JSValueRef label = read.Argument(args, kFirstButton + i);
    if (read.IsText(label)) request.buttons.push_back(read.Text(label));
  }
  if (const JSObjectRef box = read.Object(read.Argument(args, kCheckBox))) {
    request.checkBoxShown = true;
    request.checkBoxLabel = read.Text(read.Property(box, "label"));
    request.checked = read.Bool(read.Property(box, "pref"));
    request.dontShowAgainKey = read.Text(read.Property(box, "key"));
  }
  request.tip = read.Number(read.Argument(args, kKind)) == kRichAlertTipKind;
  return request;
}

bool RichAlertMethod(QSHFTContext handle, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  ScriptEngine& engine = ScriptEngine::Of(handle, kFunctionName);
  const Reader read(engine);
  const auto list = ObjectOf(args);
  RichAlertRequest request = RequestOf(read, list);
  const std::optional<int> chosen = PresentRichAlert(request);
  if (const JSObjectRef box = read.Object(read.Argument(list, kCheckBox)))
    read.SetBool(box, "pref", request.checked);
  const JsString answer(RichAlertAnswerText(chosen));
  result->Set(JSValueMakeString(engine.context(), answer.get()));
  return true;
}

}  // namespace

void InstallRichAlertFunction(ScriptEngine& engine, JSObjectRef object) {
  DefineMethod(engine, object, kFunctionName, &RichAlertMethod, nullptr);
}

}  // namespace verdant
