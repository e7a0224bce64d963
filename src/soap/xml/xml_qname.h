#pragma once
// XMLQName: a qualified name {local name, namespace URI} as element and
// attribute lookups key it. An empty namespace means none.

#include "core/text/text_string.h"

namespace vidadi {

class XMLQName {
 public:
  /// C texts take the kind their UTF-16 mark chooses.
  XMLQName(const char* nameSpace, const char* localName);
  explicit XMLQName(const char* localName);
  XMLQName(CTextStringPtr nameSpace, CTextStringPtr localName);
  XMLQName(const XMLQName& other) = default;
  XMLQName& operator=(const XMLQName& other) = default;

  /// Equal local names and equal namespaces.
  friend bool operator==(const XMLQName& a, const XMLQName& b);

  /// A new record (the caller's): namespace, ":" and local name, or the
  /// local name alone without a namespace.
  TextString* KeyText() const;
  /// The inverse of KeyText: split at the last ":", so the colon of a URI's
  /// scheme stays in the namespace. Null gives an empty name.
  static XMLQName FromQualifiedName(const TextString* qualified);

  const TextString* localName() const { return localName_.get(); }
  const TextString* nameSpace() const { return nameSpace_.get(); }
  bool HasNameSpace() const { return !TextString::IsEmpty(nameSpace_.get()); }

 private:
  CTextStringPtr localName_;
  CTextStringPtr nameSpace_;
};

}  // namespace vidadi
