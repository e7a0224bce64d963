#include "soap/envelope/literal_soap_reader.h"

#include "core/agg/agg_containers.h"
#include "soap/envelope/soap_members.h"
#include "soap/xml/agg_xml_writer.h"
#include "soap/xml/xml_tree_keys.h"

namespace vidadi::soap {

namespace {

constexpr const char* kValueKey = "soapValue";

bool IsEmptyNode(CAggElement& element) { return !IsDictionary(element.node()); }

}  // namespace

void CLiteralSOAPReader::ReadElement(CAggElement& element, CAgg& out) {
  if (xmlStyle_) {
    out = OwnedStreamValue(OpenCAggXMLStream(element.node(), true));
    return;
  }
  if (messageStyle_) {
    CAgg scratch;
    ReadContent(element, scratch);
    if (CAgg* described = FindMember(scratch, kValueKey)) out = *described;
    return;
  }
  ReadContent(element, out);
}

void CLiteralSOAPReader::ReadContent(CAggElement& element, CAgg& out) {
  if (IsEmptyNode(element)) return;
  CAgg& member = AddMember(element, out);
  ForEachChild(
      element, [&](CAggElement& child) { ReadContent(child, member); },
      [&](CAgg& text) {
        if (messageStyle_)
          member.EntryByName(kValueKey) = text;
        else
          member = text;
      });
}

CAgg& CLiteralSOAPReader::AddMember(CAggElement& element, CAgg& parent) {
  const std::string local = LocalNameOf(element);
  const std::string nameSpace = NameSpaceOf(element);
  if (messageStyle_) {
    CAgg description;
    description.EntryByName("soapName") =
        TextValue(nameSpace.empty() ? local : nameSpace + ":" + local);
    CAggArray& qname = description.EntryByName("soapQName").AsArray();
    qname.PushBack(TextValue(nameSpace));
    qname.PushBack(TextValue(local));
    CAgg* attributes = xml_keys::FindEntry(element.node(), xml_keys::kAttr);
    if (attributes != nullptr && IsDictionary(*attributes) && !attributes->IsEmptyDict())
      description.EntryByName("soapAttributes") = *attributes;
    if (!IsDictionary(parent)) parent = CAgg();
    CAggArray& siblings = parent.EntryByName(kValueKey).AsArray();
    siblings.PushBack(std::move(description));
    return siblings.Back();
  }
  if (parent.GetKind() == kAggArray) {
    parent.AsArray().PushBack(CAgg());
    return parent.AsArray().Back();
  }
  bool made = false;
  return MemberOrRepeat(parent, nameSpace + local, made);  // no separator: callers expect it
}

}  // namespace vidadi::soap
