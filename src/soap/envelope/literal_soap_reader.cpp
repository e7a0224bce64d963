/*
 * Reads elements in one of three ways chosen by the style flags: XML style hands the element on as
 * a stream, while the other two share the recursion of ReadContent and AddMember. In Message style
 * AddMember appends a description to the parent's soapValue array; otherwise it makes a keyed
 * member or an array item.
 */
#include "soap/envelope/literal_soap_reader.h"

#include "core/agg/agg_containers.h"
#include "soap/envelope/soap_members.h"
#include "soap/xml/compact_xml_writer.h"

namespace vidadi::soap {

namespace {

constexpr const char* kValueKey = "soapValue";

}  // namespace

void CLiteralSOAPReader::ReadElement(CompactXMLElement& element, CAgg& out) {
  if (xmlStyle_) {
    out = OwnedStreamValue(OpenCompactXMLStream(document(), element, true));
    return;
  }
  if (messageStyle_) {
    // AddMember wraps what it adds in a soapValue entry of its parent. The scratch parent takes
    // that wrapper, and `out` gets just the array inside, here with one description.
    CAgg scratch;
    ReadContent(element, scratch);
    if (CAgg* described = FindMember(scratch, kValueKey)) out = *described;
    return;
  }
  ReadContent(element, out);
}

void CLiteralSOAPReader::ReadContent(CompactXMLElement& element, CAgg& out) {
  if (element.IsEmpty()) return;
  CAgg& member = AddMember(element, out);
  ForEachChild(
      element, [&](CompactXMLElement& child) { ReadContent(child, member); },
      [&](CAgg& text) {
        // The member already holds the element's name and attributes here, so the text must go
        // beside them; a plain assignment would wipe them out.
        if (messageStyle_)
          member.EntryByName(kValueKey) = text;
        else
          member = text;
      });
}

CAgg& CLiteralSOAPReader::AddMember(CompactXMLElement& element, CAgg& parent) {
  const std::string local = LocalNameOf(element);
  const std::string nameSpace = NameSpaceOf(element);
  if (messageStyle_) {
    CAgg description;
    description.EntryByName("soapName") =
        TextValue(nameSpace.empty() ? local : nameSpace + ":" + local);
    CAggArray& qname = description.EntryByName("soapQName").AsArray();
    qname.PushBack(TextValue(nameSpace));
    qname.PushBack(TextValue(local));
    if (CAgg attributes = element.Attributes(); !attributes.IsEmptyDict())
      description.EntryByName("soapAttributes") = std::move(attributes);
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
  // Namespace "urn:a" and name "b" give the key "urn:ab".
  return MemberOrRepeat(parent, nameSpace + local, made);  // no separator: callers expect it
}

}  // namespace vidadi::soap
