/*
 * Writes a CAgg tree as untyped elements by recursion: WriteValue picks the form by kind and sends
 * dictionaries to WriteDictionary and arrays to WriteItems, which both come back to it for each
 * child. In a dictionary the reserved members are handled first, and soapValue or soapHREF
 * replaces the ordinary members. The depth grows by one per element level and limits the default
 * namespace to the top.
 */
#include "soap/envelope/literal_soap_writer.h"

#include "core/agg/agg_containers.h"
#include "soap/envelope/soap_members.h"
#include "soap/envelope/soap_namespaces.h"
#include "soap/envelope/soap_stream_values.h"
#include "soap/xml/xml_text.h"

namespace vidadi::soap {

namespace {

void AppendEscaped(CAggElement& element, const std::string& utf8) {
  element.AppendText(TextFromUtf8(utf8).get(), true);
}

}  // namespace

void CLiteralSOAPWriter::WriteValue(CAgg& value, CAggElement& element, std::int32_t depth,
                                    bool inHeader) {
  switch (value.GetKind()) {
    case kAggText:
    case kAggHostText:
    case kAggInt:
    case kAggBool:
    case kAggDouble:
      AppendEscaped(element, MessageTextOf(value));
      return;
    case kAggDate:
      AppendEscaped(element, DateText(value.AsDateTime()));
      return;
    case kAggStringDict:
    case kAggAtomDict:
      WriteDictionary(value, element, depth, inHeader);
      return;
    case kAggArray:
      WriteItems(value.AsArray(), element, depth, inHeader);
      return;
    case kAggStream:
      element.AddStreamChild(Base64TextOf(value));
      return;
    default:
      return;  // nothing to say: the element stays empty
  }
}

void CLiteralSOAPWriter::WriteItems(CAggArray& items, CAggElement& element, std::int32_t depth,
                                    bool inHeader) {
  for (CAgg& item : items) {
    CAggElement child(element.AppendChild());
    // Only a first name: WriteDictionary renames the child if the item has soapName or soapQName.
    // That is how the descriptions built by the literal reader's Message style get their own
    // element names back.
    child.SetName(nullptr, "item");
    WriteValue(item, child, depth + 1, inHeader);
  }
}

void CLiteralSOAPWriter::WriteDictionary(CAgg& value, CAggElement& element, std::int32_t depth,
                                         bool inHeader) {
  if (CAgg* name = FindMember(value, "soapName")) SetElementName(element, TextOf(*name));
  if (FindMember(value, "soapQName") != nullptr) SetElementName(element, QNameMember(value));
  if (inHeader) WriteHeaderAttributes(value, element, depth);
  // Attributes are set before the content is looked at, because the soapValue and soapHREF
  // branches return early.
  if (CAgg* attributes = FindMember(value, "soapAttributes")) {
    ForEachMember(*attributes, [&](const std::string& name, CAgg& text) {
      element.SetAttribute(name.c_str(), TextOf(text).c_str());
    });
  }
  if (CAgg* content = FindMember(value, "soapValue")) {
    if (content->GetKind() == kAggStream) {
      element.AddStreamChild(*content);
    } else if (content->GetKind() == kAggArray) {
      WriteItems(content->AsArray(), element, depth, inHeader);
    } else {
      const std::string raw = TextOf(*content);  // inserted as XML, unescaped
      // The text goes in as markup, so a literal "<" must already be escaped in the value:
      // "<b>1</b>" becomes an element, not text.
      if (!raw.empty()) element.AppendText(TextFromUtf8(raw).get(), false);
    }
    return;
  }
  if (CAgg* href = FindMember(value, "soapHREF")) {
    if (href->GetKind() != kAggText && href->GetKind() != kAggHostText)
      Fail(IDS_SOAP_HREF_NOT_STRING);
    // Replaces any name set above by soapName or soapQName; the element becomes a bare reference.
    SetElementName(element, std::string(kInclusionName));
    element.SetAttribute("href", TextOf(*href).c_str());
    return;
  }
  ForEachMember(value, [&](const std::string& key, CAgg& member) {
    if (IsReservedKey(key, inHeader)) return;
    CAggElement child(element.AppendChild());
    SetElementName(child, key);
    // Set only on the outermost members, since unprefixed elements below inherit a default
    // namespace in XML.
    if (depth == 0 && !defaultNamespace_.empty())
      child.SetAttribute("xmlns", defaultNamespace_.c_str());
    WriteValue(member, child, depth + 1, inHeader);
  });
}

}  // namespace vidadi::soap
