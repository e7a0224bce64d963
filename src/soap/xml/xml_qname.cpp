/*
 * Builds, compares and joins names made of a namespace and a local part, and splits the joined
 * form again. The constructors put an empty record in place of a missing part, so the other
 * methods need no null checks on the two holders. KeyText and FromQualifiedName must agree on the
 * ":" between the parts.
 */
#include "soap/xml/xml_qname.h"

namespace vidadi {

namespace {

CTextStringPtr Record(const char* text) {
  return CTextStringPtr(TextString::Create(text != nullptr ? text : "", kTextByMark));
}

/// A record for a holder that may be empty.
CTextStringPtr Filled(CTextStringPtr text) { return text ? std::move(text) : Record(""); }

}  // namespace

XMLQName::XMLQName(const char* nameSpace, const char* localName)
    : localName_(Record(localName)), nameSpace_(Record(nameSpace)) {}

XMLQName::XMLQName(const char* localName) : XMLQName(nullptr, localName) {}

XMLQName::XMLQName(CTextStringPtr nameSpace, CTextStringPtr localName)
    : localName_(Filled(std::move(localName))), nameSpace_(Filled(std::move(nameSpace))) {}

bool operator==(const XMLQName& a, const XMLQName& b) {
  return TextString::Compare(a.localName_.get(), b.localName_.get()) == 0 &&
         TextString::Compare(a.nameSpace_.get(), b.nameSpace_.get()) == 0;
}

TextString* XMLQName::KeyText() const {
  TextString* key = TextString::Clone(localName_.get());
  if (!HasNameSpace()) return key;
  // From here the holder owns the clone, which the return above handed straight to the caller.
  const CTextStringPtr local(key);
  CTextStringPtr joined(TextString::Clone(nameSpace_.get()));
  joined += Record(":");
  joined += local;
  return joined.release();
}

XMLQName XMLQName::FromQualifiedName(const TextString* qualified) {
  if (qualified == nullptr) return XMLQName(nullptr, nullptr);
  // The record keeps its kind: a conversion could lose characters.
  const std::int32_t count = TextString::GetCharCount(qualified);
  const std::int32_t colon = TextString::FindChar(qualified, ':', false);
  // Without a colon the whole text is the local name.
  if (colon < 0) return XMLQName(Record(""), CTextStringPtr(TextString::Clone(qualified)));
  CTextStringPtr nameSpace(TextString::Clone(qualified));
  CTextStringPtr local(TextString::Clone(qualified));
  TextString::Substring(nameSpace.get(), qualified, 0, colon);
  // For "urn:a:item" the count is 10 and the colon is at 5, so the namespace is the first 5
  // characters and the local name the 4 from position 6.
  TextString::Substring(local.get(), qualified, colon + 1, count - colon - 1);
  return XMLQName(std::move(nameSpace), std::move(local));
}

}  // namespace vidadi
