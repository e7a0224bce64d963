/*
 * Reads and builds element trees through light views on their nodes. A view holds a pointer to a
 * node owned elsewhere, so the node must outlive it, and changes made through one view show in the
 * others on that node. Readers hand out copies of texts, while the building methods go through
 * AppendChild or the dictionaries and write straight into the tree. A search without a match gives
 * a view on its own scratch node, so calls on it do not touch the tree.
 */
#include "soap/xml/agg_element.h"

#include "core/agg/agg_containers.h"
#include "soap/xml/xml_tree_keys.h"

namespace vidadi {

using namespace xml_keys;

namespace {

// Null counts as the empty text, so the overloads that take plain strings accept null names and
// values.
CTextStringPtr Record(const char* text) {
  return CTextStringPtr(TextString::Create(text != nullptr ? text : "", kTextByMark));
}

CTextStringPtr CopyOfText(CAgg* value) {
  if (value == nullptr) return CTextStringPtr();
  return CTextStringPtr(TextString::Clone(value->AsTextString()));
}

}  // namespace

CAggElement::CAggElement(CAgg& node) : node_(&node) {
  node.EntryByAtom(kType.Get()) = CAgg(kElement);
}

// An empty view must point to its own scratch node. With the other's pointer it would depend on
// that object's lifetime, and IsEmpty, which compares with this object's scratch_, would answer
// false.
CAggElement::CAggElement(const CAggElement& other)
    : node_(other.IsEmpty() ? &scratch_ : other.node_), scratch_(other.scratch_) {}

CAggElement& CAggElement::operator=(const CAggElement& other) {
  if (this == &other) return *this;
  scratch_ = other.scratch_;
  node_ = other.IsEmpty() ? &scratch_ : other.node_;
  return *this;
}

XMLQName CAggElement::GetQName() const {
  CTextStringPtr nameSpace = CopyOfText(FindEntry(*node_, kNameSpace));
  return XMLQName(std::move(nameSpace), GetName());
}

CTextStringPtr CAggElement::GetName() const { return CopyOfText(FindEntry(*node_, kName)); }

CAggArray& CAggElement::GetChildren() const {
  return node_->EntryByAtom(kChildren.Get()).AsArray();
}

CAggStringDict& CAggElement::GetAttributes() const {
  return node_->EntryByAtom(kAttr.Get()).AsStringDict();
}

CTextStringPtr CAggElement::GetAttribute(const TextString* name) const {
  // GetAttributes makes "attr" when it is missing, so even this read can add an empty dictionary
  // to the node.
  CAggStringDict& attributes = GetAttributes();
  const auto entry = attributes.Find(name);
  if (entry == attributes.end()) return Record("");
  return CTextStringPtr(TextString::Clone(entry->second.AsTextString()));
}

CTextStringPtr CAggElement::GetAttribute(const char* name) const {
  return GetAttribute(Record(name).get());
}

CTextStringPtr CAggElement::GetText() const {
  CTextStringPtr text = Record("");
  // Looked up with FindEntry rather than GetChildren, so that reading a leaf does not give it a
  // "children" array.
  CAgg* children = FindEntry(*node_, kChildren);
  if (children == nullptr || children->GetKind() != kAggArray) return text;
  for (CAgg& child : children->AsArray()) {
    // For <a>x<b>y</b>z</a> the result is "xz".
    if (NodeType(child) != kTextNode.Get()) continue;
    if (CAgg* part = FindEntry(child, kText)) text += CopyOfText(part);
  }
  return text;
}

CAggElement CAggElement::FindChild(const TextString* localName) const {
  CAgg* children = FindEntry(*node_, kChildren);
  if (children != nullptr && children->GetKind() == kAggArray) {
    for (CAgg& child : children->AsArray()) {
      if (NodeType(child) != kElement.Get()) continue;
      CAgg* name = FindEntry(child, kName);
      // The whole stored name is compared: a child that SetName called "p:item" does not match
      // "item".
      if (name != nullptr && TextString::Compare(name->AsTextString(), localName) == 0)
        return CAggElement(child);
    }
  }
  return CAggElement();
}

CAggElement CAggElement::FindChild(const char* localName) const {
  return FindChild(Record(localName).get());
}

CAgg& CAggElement::AppendChild() const {
  CAggArray& children = GetChildren();
  children.PushBack(CAgg());
  return children.Back();
}

void CAggElement::AppendText(const TextString* text, bool encoded) const {
  CAgg& node = AppendChild();
  // The type is set by hand, because wrapping the new node in a view would mark it as an element.
  node.EntryByAtom(kType.Get()) = CAgg(kTextNode);
  node.EntryByAtom(kText.Get()) = CAgg(text);
  node.EntryByAtom(kEncoded.Get()) = CAgg(encoded);
}

void CAggElement::AddStreamChild(const CAgg& stream) const {
  CAgg& node = AppendChild();
  node.EntryByAtom(kType.Get()) = CAgg(kTextNode);
  node.EntryByAtom(kText.Get()) = stream;
  node.EntryByAtom(kEncoded.Get()) = CAgg(false);
}

void CAggElement::SetAttribute(const TextString* name, const TextString* value) const {
  GetAttributes()[name] = CAgg(value);
}

void CAggElement::SetAttribute(const char* name, const char* value) const {
  SetAttribute(Record(name).get(), Record(value).get());
}

void CAggElement::SetName(const TextString* prefix, const TextString* localName) const {
  CTextStringPtr name(TextString::Clone(localName));
  if (prefix != nullptr && !TextString::IsEmpty(prefix)) {
    // Appending only adds at the end, so the joined text starts from a copy of the prefix: "p" and
    // "item" give "p:item".
    CTextStringPtr joined(TextString::Clone(prefix));
    joined += Record(":");
    joined += name;
    name = std::move(joined);
  }
  node_->EntryByAtom(kName.Get()) = CAgg(name.get());
}

void CAggElement::SetName(const char* prefix, const char* localName) const {
  // The temporary texts live until the end of the whole expression, so the pointers taken from
  // them stay valid during the call.
  SetName(prefix != nullptr ? Record(prefix).get() : nullptr, Record(localName).get());
}

}  // namespace vidadi
