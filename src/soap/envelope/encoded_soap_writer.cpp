/*
 * Turns a CAgg tree into typed elements by recursion: WriteValue picks the form by kind, and
 * WriteDictionary obeys the reserved members first, then hands the ordinary ones to WriteMember,
 * which makes a child and calls WriteValue again. The depth grows by one with each element level.
 * It decides where the encoding style is written and where paramOrder_ applies, so the order has
 * to be set before Write.
 */
#include "soap/envelope/encoded_soap_writer.h"

#include "core/agg/agg_containers.h"
#include "soap/envelope/soap_members.h"
#include "soap/envelope/soap_stream_values.h"
#include "soap/xml/xml_text.h"

namespace vidadi::soap {

namespace {

bool IsText(const CAgg& value) {
  return value.GetKind() == kAggText || value.GetKind() == kAggHostText;
}

}  // namespace

// Each call replaces the earlier order. Anything but an array leaves it empty, and WriteDictionary
// then goes through the members with ForEachMember.
void CEncodedSOAPWriter::SetParamOrder(const CAgg& order) {
  paramOrder_.clear();
  CAgg copy(order);
  if (copy.GetKind() != kAggArray) return;
  for (const CAgg& name : copy.AsArray()) paramOrder_.push_back(TextOf(name));
}

void CEncodedSOAPWriter::WriteValue(CAgg& value, CAggElement& element, std::int32_t depth,
                                    bool inHeader) {
  switch (value.GetKind()) {
    case kAggEmpty:
      element.SetAttribute("xsi:nil", "true");
      return;
    case kAggDate:
      SetXsiType(element, {"", "xsd:dateTime"});
      element.AppendText(TextFromUtf8(DateText(value.AsDateTime())).get(), true);
      return;
    case kAggStringDict:
    case kAggAtomDict:
      WriteDictionary(value, element, depth, inHeader);
      return;
    case kAggArray: {
      element.SetAttribute(" xsi:type", "SOAP-ENC:Array");
      CAggArray& items = value.AsArray();
      WriteArrayType(element, items);
      for (CAgg& item : items) {
        CAggElement child(element.AppendChild());
        // Only a first name: an item that is a dictionary with soapName or soapQName is renamed in
        // WriteDictionary.
        child.SetName(nullptr, "item");
        WriteValue(item, child, depth + 1, inHeader);
      }
      return;
    }
    case kAggStream:
      SetXsiType(element, {"", "SOAP-ENC:base64"});
      element.AddStreamChild(Base64TextOf(value));
      return;
    default:
      // A double is typed xsd:float and written as one ("2.000000"); the
      // literal style, which names no type, writes whole numbers bare.
      SetXsiType(element, XsiTypeName(value));
      element.AppendText(TextFromUtf8(TextOf(value)).get(), true);
      return;
  }
}

void CEncodedSOAPWriter::WriteMember(const std::string& key, CAgg& member, CAggElement& element,
                                     std::int32_t depth, bool inHeader) {
  CAggElement child(element.AppendChild());
  SetElementName(child, key);
  // Only the members of the outermost dictionary carry the attribute; elements below them are
  // within its scope.
  if (depth == 0) child.SetAttribute("SOAP-ENV:encodingStyle", EncodingStyleUri());
  WriteValue(member, child, depth + 1, inHeader);
}

void CEncodedSOAPWriter::WriteDictionary(CAgg& value, CAggElement& element, std::int32_t depth,
                                         bool inHeader) {
  if (CAgg* name = FindMember(value, "soapName")) {
    if (!IsText(*name)) Fail(IDS_SOAP_NAME_NOT_STRING);
    SetElementName(element, TextOf(*name));
  }
  // Comes after soapName, so soapQName decides when both are present.
  if (FindMember(value, "soapQName") != nullptr) SetElementName(element, QNameMember(value));
  if (inHeader) WriteHeaderAttributes(value, element, depth);
  if (CAgg* type = FindMember(value, "soapType")) {
    if (!IsText(*type)) Fail(IDS_SOAP_TYPE_NOT_STRING);
    SetXsiType(element, SplitQName(TextOf(*type)));
  }
  // Ready-made content ends the element here, so soapHREF and ordinary members beside it are not
  // written. A stream goes in without the Base64 step that WriteValue applies to a plain stream.
  if (CAgg* content = FindMember(value, "soapValue")) {
    if (content->GetKind() == kAggStream)
      element.AddStreamChild(*content);
    else if (IsText(*content))
      element.AppendText(TextFromUtf8(TextOf(*content)).get(), false);  // raw XML
    else
      Fail(IDS_SOAP_VALUE_BAD_TYPE);
    return;
  }
  if (CAgg* href = FindMember(value, "soapHREF")) {
    if (!IsText(*href)) Fail(IDS_SOAP_HREF_NOT_STRING);
    element.SetAttribute("href", TextOf(*href).c_str());
    return;
  }
  // WriteMember passes depth + 1, so depth 1 is the value of an outermost member. The order also
  // selects: with the order b, a and the members a, b, c, it writes b, then a, and leaves out c. A
  // listed name without a member is skipped.
  if (depth == 1 && !paramOrder_.empty()) {
    for (const std::string& name : paramOrder_) {
      CAgg* member = FindMember(value, name.c_str());
      if (member == nullptr || IsReservedKey(name, inHeader)) continue;
      WriteMember(name, *member, element, depth, inHeader);
    }
    return;
  }
  ForEachMember(value, [&](const std::string& key, CAgg& member) {
    if (!IsReservedKey(key, inHeader)) WriteMember(key, member, element, depth, inHeader);
  });
}

}  // namespace vidadi::soap
