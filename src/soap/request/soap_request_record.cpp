/*
 * Reads and writes entries of the request record by key: the readers leave a missing entry
 * missing, while Entry and DescribeError make what they store.
 */
#include "soap/request/soap_request_record.h"

#include "core/host/host_tables.h"
#include "soap/envelope/soap_members.h"

namespace vidadi::soap {

CAgg& Entry(CAgg& record, const char* key) { return MemberNamed(record, key); }

CAgg* FindEntry(CAgg& record, const char* key) { return FindMember(record, key); }

std::string EntryText(CAgg& record, const char* key) {
  CAgg* entry = FindMember(record, key);
  return entry == nullptr ? std::string() : TextOf(*entry);
}

bool EntryBool(CAgg& record, const char* key) {
  CAgg* entry = FindMember(record, key);
  if (entry == nullptr) return false;
  // AsBool runs on a copy, so a conversion it makes cannot change the entry in the record.
  CAgg copy(*entry);
  return copy.AsBool();
}

std::string MessageStyleOf(CAgg& record, const char* key) {
  CAgg* style = FindMember(record, key);
  if (style == nullptr || style->GetKind() == kAggEmpty) return {};
  if (style->GetKind() == kAggAtom) return gHost.core->AtomText(style->AsAtom());
  return TextOf(*style);
}

std::string MessageStyle(CAgg& record) {
  const std::string style = MessageStyleOf(record, "messageStyle");
  return style.empty() ? "JS" : style;
}

void DescribeError(CAgg& record, const char* type, const CAgg& error, const std::string& text) {
  CAgg& response = Entry(record, "response");
  // The old content goes first, so nothing of a partly decoded reply stays beside the description.
  // For that reason "error" must not refer to something inside "response".
  response = CAgg();
  Entry(response, "type") = CAgg(gHost.core->InternAtom(type));
  Entry(response, "error") = error;
  Entry(response, "text") = TextValue(text);
}

}  // namespace vidadi::soap
