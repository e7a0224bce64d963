/*
 * Holds what the envelope writers share. WriteEnvelope builds Envelope, Header and Body as a value
 * tree, has the subclass's WriteValue fill the last two, and opens a stream over the tree. The
 * remaining methods help WriteValue with names, prefixes, types and attributes. The version picks
 * the namespace URIs and the form of array attributes, so it must be set before writing. A bad
 * control member ends in Fail, before any stream is opened.
 */
#include "soap/envelope/soap_writer.h"

#include <cstdio>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/text/text_string.h"
#include "soap/envelope/soap_members.h"
#include "soap/envelope/soap_namespaces.h"
#include "soap/xml/agg_xml_writer.h"
#include "soap/xml/xml_text.h"

namespace vidadi::soap {

namespace {

constexpr const char* kEnvPrefix = "SOAP-ENV";
constexpr std::int32_t kRaisedByWriter = -1;

constexpr const char* kAlwaysReserved[] = {"soapName",          "soapQName", "soapType",
                                           "soapHREF",          "soapValue", "soapAttributes",
                                           "soapParameterOrder"};
constexpr const char* kReservedInHeader[] = {"soapActor", "soapMustUnderstand"};

}  // namespace

CSOAPWriter::CSOAPWriter(const CAgg& header, const CAgg& request)
    : header_(header), request_(request) {}

bool CSOAPWriter::IsReservedKey(const std::string& key, bool inHeader) {
  for (const char* reserved : kAlwaysReserved)
    if (key == reserved) return true;
  // In a body the two header keys are ordinary names and may be written as elements.
  if (!inHeader) return false;
  for (const char* reserved : kReservedInHeader)
    if (key == reserved) return true;
  return false;
}

SplitName CSOAPWriter::SplitQName(const std::string& qualified) {
  // The last colon is used because URIs contain colons themselves: "urn:shop:Order" gives
  // {"urn:shop", "Order"}. "xsd:int" stays whole, since WriteEnvelope declares that prefix.
  const std::size_t colon = qualified.rfind(':');
  if (colon == std::string::npos) return {"", qualified};
  const std::string before = qualified.substr(0, colon);
  if (before == "xsd" || before == "xsi") return {"", qualified};
  return {before, qualified.substr(colon + 1)};
}

std::string CSOAPWriter::DateText(const DateTimeRec& date) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", date.year, date.month,
                date.day, date.hour, date.minute, date.second, date.millisecond);
  std::string out(text);
  // An unknown offset is written as UTC, just like a zero one.
  if (date.offset == 0 || date.offset == kUnknownUTCOffset) return out + "Z";
  const int minutes = date.offset * kMinutesPerOffsetUnit;
  // The sign is taken off first because / and % keep it: -330 minutes would give -5 and -30, while
  // 330 gives 5 and 30 and the text "-05:30".
  const int magnitude = minutes < 0 ? -minutes : minutes;
  std::snprintf(text, sizeof text, "%c%02d:%02d", minutes < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
  return out + text;
}

std::string CSOAPWriter::NewPrefix() { return "ns" + std::to_string(prefixCounter_++); }

void CSOAPWriter::SetElementName(CAggElement& element, const std::string& qualified) {
  const SplitName name = SplitQName(qualified);
  if (name.nameSpace.empty()) {
    element.SetName(nullptr, name.local.c_str());
    return;
  }
  // With the counter at 0, "urn:shop:Order" makes the element ns0:Order and declares xmlns:ns0 as
  // "urn:shop" on it.
  const std::string prefix = NewPrefix();
  element.SetAttribute(("xmlns:" + prefix).c_str(), name.nameSpace.c_str());
  element.SetName(prefix.c_str(), name.local.c_str());
}

std::string CSOAPWriter::QNameMember(CAgg& value) {
  // The value must be a dictionary that has "soapQName"; callers look for it first.
  CAgg* qname = FindMember(value, "soapQName");
  // Fail does not return, so two parts are certain below. Items after the second are ignored.
  if (qname->GetKind() != kAggArray || qname->AsArray().size() < 2) Fail(IDS_SOAP_QNAME_NOT_VECTOR);
  CAggArray& parts = qname->AsArray();
  // SplitQName cuts at the last colon and so recovers both parts, provided the local name has no
  // colon.
  return TextOf(parts[0]) + ":" + TextOf(parts[1]);
}

// Built-in types come back whole, prefix included, as a local name without a namespace, so
// SetXsiType writes them unchanged. The SOAP-ENC prefix is declared only in encoded envelopes. An
// empty local name means no type is known, which a caller must test for, as WriteArrayType does.
SplitName CSOAPWriter::XsiTypeName(CAgg& value) {
  switch (value.GetKind()) {
    case kAggText:
    case kAggHostText:
      return {"", "xsd:string"};
    case kAggInt:
      return {"", "xsd:int"};
    case kAggBool:
      return {"", "xsd:boolean"};
    case kAggDouble:
      return {"", "xsd:float"};
    case kAggDate:
      return {"", "xsd:dateTime"};
    case kAggArray:
      return {"", "SOAP-ENC:Array"};
    case kAggStream:
      return {"", "SOAP-ENC:base64"};
    case kAggStringDict:
    case kAggAtomDict:
      if (CAgg* type = FindMember(value, "soapType")) return SplitQName(TextOf(*type));
      return {};
    default:
      return {};
  }
}

void CSOAPWriter::SetXsiType(CAggElement& element, const SplitName& type) {
  if (type.nameSpace.empty()) {
    element.SetAttribute("xsi:type", type.local.c_str());
    return;
  }
  // The attribute's value is itself a qualified name, so its prefix has to be declared too:
  // "urn:shop:Order" becomes "ns0:Order" when ns0 is next.
  const std::string prefix = NewPrefix();
  element.SetAttribute(("xmlns:" + prefix).c_str(), type.nameSpace.c_str());
  element.SetAttribute("xsi:type", (prefix + ":" + type.local).c_str());
}

void CSOAPWriter::WriteArrayType(CAggElement& element, CAggArray& items) {
  // Stays in use for an empty array, for mixed kinds and for items without a known type. Three
  // ints give "xsd:int[3]" in SOAP 1.1, and "xsd:int" with a separate size "3" in 1.2. Kinds must
  // match exactly: text beside host text counts as mixed.
  std::string itemType = "xsd:ur-type";
  bool sameKind = !items.empty();
  for (const CAgg& item : items)
    if (item.GetKind() != items[0].GetKind()) sameKind = false;
  if (sameKind) {
    const SplitName type = XsiTypeName(items[0]);
    if (!type.local.empty()) {
      if (type.nameSpace.empty()) {
        itemType = type.local;
      } else {
        const std::string prefix = NewPrefix();
        element.SetAttribute(("xmlns:" + prefix).c_str(), type.nameSpace.c_str());
        itemType = prefix + ":" + type.local;
      }
    }
  }
  const std::string count = std::to_string(items.size());
  if (version_ == kSoap12) {
    element.SetAttribute(" SOAP-ENC:itemType", itemType.c_str());
    element.SetAttribute(" SOAP-ENC:arraySize", count.c_str());
  } else {
    element.SetAttribute(" SOAP-ENC:arrayType", (itemType + "[" + count + "]").c_str());
  }
}

const char* CSOAPWriter::EncodingStyleUri() const { return EncodingUri(version_); }

void CSOAPWriter::WriteHeaderAttributes(CAgg& value, CAggElement& element, std::int32_t depth) {
  // FindMember answers null for a value that is no dictionary, so any header value may be passed.
  // WriteEnvelope starts the header at depth 0; both members are accepted at depth 1 only.
  if (CAgg* actor = FindMember(value, "soapActor")) {
    if (depth != 1) Fail(IDS_SOAP_ACTOR_BAD_POSITION);
    if (actor->GetKind() != kAggText && actor->GetKind() != kAggHostText)
      Fail(IDS_SOAP_ACTOR_NOT_STRING);
    const std::string text = TextOf(*actor);
    if (text.empty()) Fail(IDS_SOAP_ACTOR_EMPTY);
    element.SetAttribute("SOAP-ENV:actor", text.c_str());
  }
  if (CAgg* must = FindMember(value, "soapMustUnderstand")) {
    if (depth != 1) Fail(IDS_SOAP_MUST_UNDERSTAND_BAD_POSITION);
    if (must->GetKind() != kAggBool) Fail(IDS_SOAP_MUST_UNDERSTAND_NOT_BOOL);
    // False writes no attribute, though its position and kind are still checked.
    if (must->AsBool()) element.SetAttribute("SOAP-ENV:mustUnderstand", "1");
  }
}

SXStream CSOAPWriter::WriteEnvelope(bool encoded) {
  CAgg root;
  // The element objects write into `root`, which is what the stream gets at the end.
  CAggElement envelope(root);
  envelope.SetName(kEnvPrefix, "Envelope");
  envelope.SetAttribute("xmlns:xsi", kXsiUri);
  envelope.SetAttribute("xmlns:xsd", kXsdUri);
  if (encoded) envelope.SetAttribute("xmlns:SOAP-ENC", EncodingUri(version_));
  envelope.SetAttribute("xmlns:SOAP-ENV", EnvelopeUri(version_));
  // An empty header value leaves the Header out. The Body is written even for an empty request,
  // and after the Header, as SOAP requires.
  if (header_.GetKind() != kAggEmpty) {
    CAggElement headerElement(envelope.AppendChild());
    headerElement.SetName(kEnvPrefix, "Header");
    WriteValue(header_, headerElement, 0, true);
  }
  CAggElement body(envelope.AppendChild());
  body.SetName(kEnvPrefix, "Body");
  WriteValue(request_, body, 0, false);
  return OpenCAggXMLStream(root, true);
}

void CSOAPWriter::Fail(StringId message) {
  const CTextStringPtr text(LoadLocalizedTextString(message));
  // Stored before raising, since nothing after the raise runs. The host error carries only a
  // general text; the specific one is in GetErrorText.
  errorText_ = Utf8Of(text.get());
  RaiseHostError(kRaisedByWriter, "the SOAP request could not be written");
}

}  // namespace vidadi::soap
