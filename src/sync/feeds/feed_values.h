#pragma once
// Reading and writing the members of feed aggregates and element trees as
// UTF-8, and the helpers the three readers share: dates, the XML text of an
// element, the item hash and the extension entries of unknown elements.

#include <string>

#include "core/agg/agg.h"
#include "core/host/cached_atom.h"
#include "soap/xml/agg_element.h"

namespace vidadi::feeds {

/// The member's text as UTF-8 ("" when absent); never adds the member.
std::string TextAt(CAgg& dict, CachedAtom& key);
bool Has(CAgg& dict, CachedAtom& key);
/// Stores a UTF-8 text (non-ASCII kept as characters, not as bytes).
void SetText(CAgg& dict, CachedAtom& key, const std::string& utf8);
CAgg Utf8Value(const std::string& utf8);
std::string Utf8(const TextString* text);
std::string Utf8(const CTextStringPtr& text);
/// The value as UTF-8, converted on a copy.
std::string Utf8(const CAgg& value);

/// The element's direct text, its attribute, its local name and namespace.
std::string ElementText(const CAggElement& element);
std::string ElementAttribute(const CAggElement& element, const char* name);
std::string LocalName(const CAggElement& element);
std::string NameSpace(const CAggElement& element);
/// True for an element node (not a text node).
bool IsElement(CAgg& node);

/// An RFC 822 or ISO 8601 date into a date value; false (the value left as
/// it was) for an empty or unreadable text.
bool ParseFeedDate(const std::string& text, CAgg& date);
/// The element written as XML text, without declaration, UTF-8.
std::string ElementToXMLText(CAgg& node);
/// Chains the element's canonical text into the item's "Hash".
void AddToItemHash(CAgg& item, const CAggElement& element);
/// The extension entries of an unknown namespaced element, plain into
/// "Extension" and verbose (with attributes) into "VerboseExtension".
void AddExtension(CAgg& target, const CAggElement& element);
/// The key of a namespaced element: URI ":" local name.
std::string ExtensionKey(const CAggElement& element);

}  // namespace vidadi::feeds
