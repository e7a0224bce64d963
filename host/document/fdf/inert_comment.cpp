#include "host/document/fdf/inert_comment.h"

#include <string>

namespace verdant::fdf {

namespace {

constexpr const char* kRefusedKinds[] = {"/Link",  "/Widget", "/Screen",
                                         "/Movie", "/3D",     "/RichMedia"};
constexpr const char* kActionKeys[] = {"/A", "/AA"};
constexpr const char* kFileNameKeys[] = {"/F", "/UF", "/DOS", "/Mac", "/Unix"};

/// The last part of a path in either separator, never empty, hidden or "..".
std::string PlainFileName(std::string name) {
  if (const auto slash = name.find_last_of("/\\:"); slash != std::string::npos)
    name = name.substr(slash + 1);
  while (!name.empty() && name.front() == '.') name.erase(0, 1);
  return name.empty() ? std::string("attachment") : name;
}

}  // namespace

bool MayComeInAs(QPDFObjectHandle subtype) {
  if (!subtype.isName()) return false;
  for (const char* refused : kRefusedKinds)
    if (subtype.getName() == refused) return false;
  return true;
}

void MakeInert(QPDFObjectHandle comment) {
  if (!comment.isDictionary()) return;
  for (const char* key : kActionKeys)
    if (comment.hasKey(key)) comment.removeKey(key);
  QPDFObjectHandle spec = comment.getKey("/FS");
  if (spec.isString()) {
    comment.replaceKey("/FS", QPDFObjectHandle::newString(PlainFileName(spec.getStringValue())));
    return;
  }
  if (!spec.isDictionary()) return;
  for (const char* key : kFileNameKeys) {
    QPDFObjectHandle name = spec.getKey(key);
    if (!name.isString()) continue;
    // /UF is a text string; the others are bytes. Either way only the last
    // part stays, in the form it came in.
    const bool text = std::string(key) == "/UF";
    const std::string plain = PlainFileName(text ? name.getUTF8Value() : name.getStringValue());
    spec.replaceKey(
        key, text ? QPDFObjectHandle::newUnicodeString(plain) : QPDFObjectHandle::newString(plain));
  }
}

}  // namespace verdant::fdf
