/*
 * Turns a parsed envelope tree into script values. ReadHeader and ReadBody check the root's
 * namespace, which also sets the version, and pass child elements to the subclass's ReadElement.
 * ReadBody stops at the first Fault, whose fields are kept in the reader, and then lets
 * ResolveRefs replace references in the result by the values they name. The stack of open ids, the
 * expansion counters and the first error text are reader state shared by the whole recursion.
 */
#include "soap/envelope/soap_reader.h"

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/text/text_string.h"
#include "soap/envelope/soap_members.h"
#include "soap/envelope/soap_namespaces.h"
#include "soap/xml/compact_xml_writer.h"
#include "soap/xml/xml_text.h"

namespace vidadi::soap {

namespace {

constexpr std::int32_t kNotAnEnvelope = -1;
constexpr const char* kHrefKey = "soap_href_id";
constexpr const char* kIdMark = "#";
constexpr const char* kCidScheme = "cid:";

/// The element children of an element.
std::vector<CompactXMLElement> ElementChildren(CompactXMLElement& element) {
  // The views are collected first, so callers can recurse or break out of their loop without being
  // inside the tree walk.
  std::vector<CompactXMLElement> children;
  element.ForEachChild([&](CompactXMLElement& child) { children.push_back(child); },
                       [](const std::string&) {});
  return children;
}

}  // namespace

void CSOAPReader::ForEachChild(CompactXMLElement& element,
                               const std::function<void(CompactXMLElement& child)>& onElement,
                               const std::function<void(CAgg& text)>& onText) {
  element.ForEachChild(onElement, [&](const std::string& text) {
    // The value lives only for this call; a handler that keeps the text has to copy or move it.
    CAgg value(TextFromUtf8(text).get());
    onText(value);
  });
}

namespace {

/// About the bytes a value holds: its texts and a little per node.
std::int64_t WeightOf(CAgg& value) {
  constexpr std::int64_t kNodeWeight = 16;
  // The text "abc" weighs 16 + 3 = 19, and a dictionary holding it under "id" weighs 16 + 2 + 19 =
  // 37. Numbers and streams count as a bare node.
  switch (value.GetKind()) {
    case kAggArray: {
      std::int64_t sum = kNodeWeight;
      for (CAgg& item : value.AsArray()) sum += WeightOf(item);
      return sum;
    }
    case kAggStringDict:
    case kAggAtomDict: {
      std::int64_t sum = kNodeWeight;
      ForEachMember(value, [&](const std::string& key, CAgg& member) {
        sum += static_cast<std::int64_t>(key.size()) + WeightOf(member);
      });
      return sum;
    }
    case kAggText:
      return kNodeWeight + TextString::GetLength(value.AsTextString());
    default:
      return kNodeWeight;
  }
}

std::string StringLoaded(StringId id) {
  const CTextStringPtr text(LoadLocalizedTextString(id));
  return Utf8Of(text.get());
}

}  // namespace

CSOAPReader::CSOAPReader(CompactXMLTree document)
    : document_(std::make_shared<const CompactXMLTree>(std::move(document))) {}

// Only the namespace is judged here. The callers test the local name, and a root not called
// "Envelope" gives an empty result, not an error.
void CSOAPReader::CheckEnvelope(CompactXMLElement& root) {
  const std::string nameSpace = NameSpaceOf(root);
  if (nameSpace == kEnvelope11Uri)
    version_ = kSoap11;
  else if (nameSpace == kEnvelope12Uri)
    version_ = kSoap12;
  else
    RaiseHostError(kNotAnEnvelope, "the reply is not a SOAP envelope");
}

CAgg CSOAPReader::ReadHeader() {
  CAgg result;
  CompactXMLElement root = document_->Root();
  if (root.IsEmpty()) RaiseHostError(kNotAnEnvelope, "the reply is not a SOAP envelope");
  CheckEnvelope(root);
  if (LocalNameOf(root) != "Envelope") return result;
  CompactXMLElement header = root.FindChild("Header");
  if (header.IsEmpty()) return result;
  for (CompactXMLElement& child : ElementChildren(header)) ReadElement(child, result);
  return result;
}

CAgg CSOAPReader::ReadBody(CPartResolver* resolver) {
  CAgg result;
  CompactXMLElement root = document_->Root();
  if (root.IsEmpty()) RaiseHostError(kNotAnEnvelope, "the reply is not a SOAP envelope");
  CheckEnvelope(root);
  if (LocalNameOf(root) == "Envelope") {
    CompactXMLElement body = root.FindChild("Body");
    if (!body.IsEmpty()) {
      for (CompactXMLElement& child : ElementChildren(body)) {
        // Tested before the XML style, so a fault is decoded in that style too. Elements read
        // before the fault stay in the result.
        if (ReadFault(child)) break;
        if (xmlStyle_) {
          // Asked for as XML, the reply is not decoded in either style: the
          // element is written from the tree as it is (the last one wins).
          result = OwnedStreamValue(OpenCompactXMLStream(document_, child, true));
          continue;
        }
        ReadElement(child, result);
      }
    }
  }
  // Waits until the Body is read, as a reference may name an element that comes later. A stream
  // made for the XML style is no dictionary or array and passes through unchanged.
  ResolveRefs(result, resolver);
  return result;
}

// The element is matched by local name alone. Both fault forms are tried whatever the version:
// their child names differ, so each pass picks up only its own, and in a mixed fault the 1.2 code
// and text win because they are read second.
bool CSOAPReader::ReadFault(CompactXMLElement& element) {
  if (LocalNameOf(element) != "Fault") return false;
  faultSeen_ = true;
  for (CompactXMLElement& child : ElementChildren(element)) {
    const std::string name = LocalNameOf(child);
    if (name == "faultstring") {
      faultString_ = TextContentOf(child);
    } else if (name == "faultcode") {
      faultCode_ = TextContentOf(child);
    } else if (name == "faultactor") {
      faultActor_ = TextContentOf(child);
    } else if (name == "detail") {
      ReadElement(child, faultDetail_);
    }
  }
  ReadFault12(element);
  return true;
}

void CSOAPReader::ReadFault12(CompactXMLElement& fault) {
  for (CompactXMLElement& child : ElementChildren(fault)) {
    const std::string name = LocalNameOf(child);
    if (name == "Code") {
      CompactXMLElement value = child.FindChild("Value");
      if (!value.IsEmpty()) faultCode_ = TextContentOf(value);
    } else if (name == "Reason") {
      CompactXMLElement text = child.FindChild("Text");
      if (!text.IsEmpty()) faultString_ = TextContentOf(text);
    } else if (name == "Role") {
      faultActor_ = TextContentOf(child);
    } else if (name == "Node") {
      // Role overwrites and Node fills only an empty actor, so a Role with text wins in either
      // order.
      if (faultActor_.empty()) faultActor_ = TextContentOf(child);
    } else if (name == "Detail") {
      ReadElement(child, faultDetail_);
    }
  }
}

CAgg& CSOAPReader::MemberOrRepeat(CAgg& parent, const std::string& key, bool& made) {
  // Any other kind, an array included, is emptied and becomes a text-keyed dictionary below. A
  // caller that wants to extend an existing list must therefore append to it itself.
  if (!IsDictionary(parent)) parent = CAgg();
  const CTextStringPtr name = TextFromUtf8(key);
  // `made` is not set on this path, so the caller has to initialise it.
  if (parent.GetKind() == kAggAtomDict) return MemberNamed(parent, key);
  CAggStringDict& members = parent.AsStringDict();
  const auto found = members.Find(name.get());
  // With {a: 1}, key b adds a member and key a falls through to make the list [1, empty]. With {a:
  // 1, b: 2}, key a returns the member holding 1, with `made` false.
  if (found == members.end() || members.size() > 1) {
    made = found == members.end();
    return members[name.get()];
  }
  // The only member has the key: the repeated element makes a list.
  CAgg first = std::move(found->second);
  // Clearing the parent destroys the dictionary that `members` and `found` refer to, hence the
  // move before it.
  parent = CAgg();
  CAggArray& list = parent.AsArray();
  list.PushBack(std::move(first));
  list.PushBack(CAgg());
  made = true;
  return list.Back();
}

void CSOAPReader::Fail(const std::string& why) {
  // The first reason is kept; later ones do not replace it.
  if (errorText_.empty()) errorText_ = why;
}

void CSOAPReader::ResolveRefs(CAgg& value, CPartResolver* resolver) {
  // After a failure the calls still pending return here, leaving the remaining references as they
  // are.
  if (HasError()) return;
  if (value.GetKind() == kAggArray) {
    for (CAgg& item : value.AsArray()) ResolveRefs(item, resolver);
    return;
  }
  if (!IsDictionary(value)) return;
  // A dictionary with this member counts as a reference as a whole; its other members are not
  // searched.
  CAgg* reference = FindMember(value, kHrefKey);
  if (reference == nullptr) {
    ForEachMember(value, [&](const std::string&, CAgg& member) { ResolveRefs(member, resolver); });
    return;
  }
  const std::string target = TextOf(*reference);
  if (target.starts_with(kIdMark)) {
    const std::string id = target.substr(1);
    if (!HasId(id)) return;  // an unknown id stays a reference
    // An id still on the stack leads back to itself: a to b to a fails at the second a. Siblings
    // may share an id, since it is popped once its value has been walked.
    if (std::find(resolving_.begin(), resolving_.end(), id) != resolving_.end()) {
      Fail(StringLoaded(IDS_SOAP_REFERENCE_CYCLE));
      return;
    }
    value = GetById(id);
    // The value is weighed before its own references are expanded; those add their weight when
    // reached. Ten references to x, which itself holds ten to y, make 10 + 100 = 110 expansions,
    // so the counters bound growth that the depth limit alone would not.
    expandedWeight_ += WeightOf(value);
    if (++expansions_ > kMaxExpansions || expandedWeight_ > kMaxExpandedWeight ||
        resolving_.size() >= kMaxReferenceDepth) {
      Fail(StringLoaded(IDS_SOAP_TOO_MANY_REFERENCES));
      return;
    }
    resolving_.push_back(id);
    ResolveRefs(value, resolver);
    resolving_.pop_back();
    return;
  }
  // Without a resolver, or with any other kind of target, the reference dictionary stays in the
  // result.
  if (resolver == nullptr || !target.starts_with(kCidScheme)) return;
  std::string rest = target;
  // Each "cid:" is cut out, not just the leading one, so "cid:part1" and "cid:cid:part1" both ask
  // for "<part1>".
  for (std::size_t at; (at = rest.find(kCidScheme)) != std::string::npos;)
    rest.erase(at, std::char_traits<char>::length(kCidScheme));
  const std::string contentId = "<" + rest + ">";
  if (!resolver->HasPart(contentId)) return;
  CAgg part = resolver->GetPart(contentId);
  // A part that is not a stream leaves the reference in place.
  if (part.GetKind() == kAggStream) value = std::move(part);
}

}  // namespace vidadi::soap
