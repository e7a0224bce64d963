/*
 * Builds a CAgg tree from SOAP-encoded elements by recursion: AddMember chooses the slot for an
 * element, ReadElement fills it from the children and text, and ConvertTyped turns the text into
 * the type that xsi:type names. Under a parent that is not an array, the value of an element with
 * an id goes to ids_, and the parent gets a placeholder instead. HasId and GetById look in that
 * table, so they find only what has been read by then.
 */
#include "soap/envelope/encoded_soap_reader.h"

#include "core/text/text_string.h"
#include "net/filters/stream_filters.h"
#include "soap/envelope/iso_date_text.h"
#include "soap/envelope/owned_bytes_stream.h"
#include "soap/envelope/soap_members.h"
#include "soap/envelope/soap_namespaces.h"
#include "soap/xml/xml_text.h"

namespace vidadi::soap {

namespace {

constexpr const char* kHrefKey = "soap_href_id";

// Drops the prefix without resolving it: "xsd:int" and "int" both give "int".
std::string LocalTypeName(const std::string& type) {
  const std::size_t colon = type.rfind(':');
  return colon == std::string::npos ? type : type.substr(colon + 1);
}

bool IsTrueText(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text == "1" || text == "true";
}

CAgg DecodedStream(const std::string& text, std::int32_t kind) {
  return OwnedStreamValue(OpenDecodingStream(OpenOwnedBytesStream(text), kind, true));
}

}  // namespace

std::string CEncodedSOAPReader::GetXsiType(const CompactXMLElement& element) {
  std::string type = AttributeOf(element, std::string(kXsiUri) + ":type");
  if (type.empty()) type = AttributeOf(element, std::string(kXsiUri1999) + ":type");
  return type;
}

void CEncodedSOAPReader::ConvertTyped(CAgg& value, const std::string& type) {
  const std::string local = LocalTypeName(type);
  if (local == "int") {
    value.ConvertTo(kAggInt);
  } else if (local == "float") {
    value.ConvertTo(kAggDouble);
  } else if (local == "boolean") {
    value = CAgg(IsTrueText(TextOf(value)));
  } else if (local == "dateTime") {
    DateTimeRec date;
    // Text that does not parse as a date is left as text.
    if (ParseIsoDateText(TextOf(value), date)) value = CAgg(date);
  } else if (local == "base64" || local == "base64Binary") {
    value = DecodedStream(TextOf(value), kFilterBase64);
  } else if (local == "hexBinary") {
    value = DecodedStream(TextOf(value), kFilterHex);
  }
}

void CEncodedSOAPReader::ReadElement(CompactXMLElement& element, CAgg& out) {
  if (element.IsEmpty()) return;
  CAgg& member = AddMember(element, out);
  // The slot has to be an array before the children are read, since AddMember appends only to an
  // array parent. The reset drops a reference marker that AddMember may have left.
  if (LocalTypeName(GetXsiType(element)) == "Array") {
    member = CAgg();
    member.AsArray();
  }
  ForEachChild(
      element, [&](CompactXMLElement& child) { ReadElement(child, member); },
      [&](CAgg& text) {
        member = text;
        ConvertTyped(member, GetXsiType(element));
      });
}

CAgg& CEncodedSOAPReader::AddMember(CompactXMLElement& element, CAgg& parent) {
  const std::string id = AttributeOf(element, "id");
  const std::string href = AttributeOf(element, "href");
  const auto markReference = [&](CAgg& value) {
    if (!href.empty()) value.EntryByName(kHrefKey) = TextValue(href);
  };
  // Array items are kept by position, so their element names are not looked at.
  if (parent.GetKind() == kAggArray) {
    parent.AsArray().PushBack(CAgg());
    CAgg& item = parent.AsArray().Back();
    markReference(item);
    return item;
  }
  const std::string local = LocalNameOf(element);
  const std::string nameSpace = NameSpaceOf(element);
  const std::string key = nameSpace.empty() ? local : nameSpace + ":" + local;
  if (id.empty()) {
    bool made = false;
    CAgg& member = MemberOrRepeat(parent, key, made);
    if (made) markReference(member);
    return member;
  }
  if (!IsDictionary(parent)) parent = CAgg();
  CAgg& placeholder = MemberNamed(parent, key);
  // With id "a1" the placeholder is marked "#a1" and the value is stored under "a1". An element
  // with root="0" gets no marker.
  if (AttributeOf(element, std::string(kEncoding11Uri) + ":root") != "0")
    placeholder.EntryByName(kHrefKey) = TextValue("#" + id);
  return MemberNamed(ids_, id);
}

bool CEncodedSOAPReader::HasId(const std::string& id) { return FindMember(ids_, id.c_str()); }

CAgg CEncodedSOAPReader::GetById(const std::string& id) {
  // An unknown id gives an empty CAgg; HasId tells that apart from an id whose stored value is
  // empty.
  CAgg* value = FindMember(ids_, id.c_str());
  return value == nullptr ? CAgg() : *value;
}

}  // namespace vidadi::soap
