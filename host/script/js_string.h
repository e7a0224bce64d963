#pragma once
// An owned engine string, and the conversions between engine strings and
// the host's UTF-8 and UTF-16 texts.

#include <JavaScriptCore/JavaScript.h>

#include <string>
#include <string_view>

namespace verdant {

class JsString {
 public:
  explicit JsString(std::string_view utf8);
  explicit JsString(const std::u16string& units);
  /// Adopts a string the engine handed over (a "Copy" or "Create" result).
  static JsString Adopt(JSStringRef string);
  ~JsString();
  JsString(JsString&& other) noexcept;
  JsString(const JsString&) = delete;
  JsString& operator=(const JsString&) = delete;
  JsString& operator=(JsString&&) = delete;

  JSStringRef get() const { return string_; }
  std::string Utf8() const;
  std::u16string Units() const;

 private:
  explicit JsString(JSStringRef adopted) : string_(adopted) {}
  JSStringRef string_;
};

/// The UTF-8 text of any value as the script's String() gives it; a
/// conversion that throws gives "" and leaves the exception in `exception`.
std::string ToUtf8(JSContextRef context, JSValueRef value, JSValueRef* exception);

}  // namespace verdant
