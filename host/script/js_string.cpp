#include "host/script/js_string.h"

#include <vector>

namespace verdant {

namespace {

JSStringRef FromUtf8(std::string_view utf8) {
  // The engine wants a terminated text; a view need not be one.
  const std::string terminated(utf8);
  return JSStringCreateWithUTF8CString(terminated.c_str());
}

}  // namespace

JsString::JsString(std::string_view utf8) : string_(FromUtf8(utf8)) {}

JsString::JsString(const std::u16string& units)
    : string_(JSStringCreateWithCharacters(reinterpret_cast<const JSChar*>(units.data()),
                                           units.size())) {}

JsString JsString::Adopt(JSStringRef string) { return JsString(string); }

JsString::~JsString() {
  if (string_ != nullptr) JSStringRelease(string_);
}

JsString::JsString(JsString&& other) noexcept : string_(other.string_) { other.string_ = nullptr; }

std::string JsString::Utf8() const {
  std::vector<char> buffer(JSStringGetMaximumUTF8CStringSize(string_));
  const std::size_t written = JSStringGetUTF8CString(string_, buffer.data(), buffer.size());
  return std::string(buffer.data(), written > 0 ? written - 1 : 0);
}

std::u16string JsString::Units() const {
  const JSChar* characters = JSStringGetCharactersPtr(string_);
  return std::u16string(reinterpret_cast<const char16_t*>(characters), JSStringGetLength(string_));
}

std::string ToUtf8(JSContextRef context, JSValueRef value, JSValueRef* exception) {
  JSStringRef copy = JSValueToStringCopy(context, value, exception);
  if (copy == nullptr) return {};
  return JsString::Adopt(copy).Utf8();
}

}  // namespace verdant
