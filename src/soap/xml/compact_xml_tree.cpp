/*
 * Stores a document as records that refer to each other by index, and reads it back through
 * element views. Nodes form a first-child and next-sibling list, while names and attribute keys
 * are kept once and found again through hash maps. Attribute values and texts share one byte
 * store, each record holding a start and a length. This works only when building follows document
 * order: an element's attributes right after the element, a text's bytes right after its node.
 * Views hold just a tree pointer and an index, so the tree must stay in place while they are used.
 */
#include "soap/xml/compact_xml_tree.h"

#include <algorithm>
#include <utility>

#include "core/agg/agg_containers.h"
#include "soap/xml/xml_text.h"

namespace vidadi {

namespace {

// Accessors that answer by reference need a string that outlives the call when the view is empty.
const std::string kNoText;

// The separator keeps pairs apart that would otherwise join alike, such as "ab" with "c" and "a"
// with "bc".
std::string NameKey(std::string_view nameSpace, std::string_view localName) {
  std::string key(nameSpace);
  key += '\x01';
  key += localName;
  return key;
}

}  // namespace

CompactXMLElement CompactXMLTree::Root() const {
  // The first node added gets index 0, so the root has to be added before everything else.
  return nodes_.empty() ? CompactXMLElement() : CompactXMLElement(this, 0);
}

// With root 0 and children 1 and 2, node 0 has firstChild 1 and node 1 has next 2. Passing kNone
// as previous for a second child would overwrite firstChild and drop the earlier children from the
// list.
CompactXMLTree::NodeId CompactXMLTree::Link(NodeId parent, NodeId previous, Node node) {
  const auto id = static_cast<NodeId>(nodes_.size());
  nodes_.push_back(node);
  if (previous != kNone)
    nodes_[previous].next = id;
  else if (parent != kNone)
    nodes_[parent].firstChild = id;
  return id;
}

CompactXMLTree::NodeId CompactXMLTree::AddElement(NodeId parent, NodeId previous,
                                                  std::string_view nameSpace,
                                                  std::string_view localName) {
  const std::string key = NameKey(nameSpace, localName);
  auto found = nameIndex_.find(key);
  if (found == nameIndex_.end()) {
    found = nameIndex_.emplace(key, static_cast<std::uint32_t>(names_.size())).first;
    names_.push_back(Name{std::string(nameSpace), std::string(localName)});
  }
  Node node;
  // The index the element's first attribute will get. Attributes added to another element in
  // between would break the run that at and length describe.
  node.at = attributes_.size();
  node.name = found->second;
  // The list starts with one empty record, so the subtraction cannot wrap and elements before the
  // first declaration use index 0.
  node.declarations = static_cast<std::uint32_t>(declarations_.size() - 1);
  return Link(parent, previous, node);
}

void CompactXMLTree::AddAttribute(NodeId element, std::string_view key, std::string_view value) {
  auto found = keyIndex_.find(std::string(key));
  if (found == keyIndex_.end()) {
    found = keyIndex_.emplace(std::string(key), static_cast<std::uint32_t>(keys_.size())).first;
    keys_.emplace_back(key);
  }
  // The start offset is taken before the value's bytes are appended on the next line.
  attributes_.push_back(
      Attribute{texts_.size(), static_cast<std::uint32_t>(value.size()), found->second});
  texts_.insert(texts_.end(), value.begin(), value.end());
  ++nodes_[element].length;
}

CompactXMLTree::NodeId CompactXMLTree::AddText(NodeId parent, NodeId previous) {
  Node node;
  node.at = texts_.size();
  node.name = kTextName;
  return Link(parent, previous, node);
}

// Only the length grows, so the bytes must directly follow those the node already has; nothing
// else may be added to texts_ during a run.
void CompactXMLTree::AppendText(NodeId text, std::string_view bytes) {
  texts_.insert(texts_.end(), bytes.begin(), bytes.end());
  nodes_[text].length += static_cast<std::uint32_t>(bytes.size());
}

void CompactXMLTree::SetDeclarations(Declarations declarations) {
  // Earlier records stay, because elements already built refer to them by index.
  declarations_.push_back(std::move(declarations));
}

std::int64_t CompactXMLTree::NameCost(std::string_view nameSpace,
                                      std::string_view localName) const {
  if (nameIndex_.contains(NameKey(nameSpace, localName))) return 0;
  // Doubled because the bytes are kept both in names_ and in the index key: "urn:a" with "item"
  // costs 96 + 2 * 9 = 114.
  return kNameBytes + 2 * static_cast<std::int64_t>(nameSpace.size() + localName.size());
}

std::int64_t CompactXMLTree::KeyCost(std::string_view key) const {
  if (keyIndex_.contains(std::string(key))) return 0;
  return kNameBytes + 2 * static_cast<std::int64_t>(key.size());
}

// Copies, since a deque's bytes are not contiguous and cannot be handed out as one view.
std::string CompactXMLTree::Bytes(std::uint64_t at, std::uint64_t length) const {
  std::string bytes(length, '\0');
  const auto first = texts_.begin() + static_cast<std::ptrdiff_t>(at);
  std::copy(first, first + static_cast<std::ptrdiff_t>(length), bytes.begin());
  return bytes;
}

const std::string& CompactXMLElement::LocalName() const {
  return IsEmpty() ? kNoText : tree_->names_[node().name].localName;
}

const std::string& CompactXMLElement::NameSpace() const {
  return IsEmpty() ? kNoText : tree_->names_[node().name].nameSpace;
}

// Scans the element's run of records, so at 5 with length 2 means records 5 and 6. A missing
// attribute and an empty one both give ""; HasAttribute tells them apart.
std::string CompactXMLElement::Attribute(std::string_view key) const {
  if (IsEmpty()) return {};
  const CompactXMLTree::Node& element = node();
  for (std::uint64_t i = element.at; i < element.at + element.length; ++i) {
    const CompactXMLTree::Attribute& attribute = tree_->attributes_[i];
    if (tree_->keys_[attribute.key] == key) return tree_->Bytes(attribute.at, attribute.length);
  }
  return {};
}

bool CompactXMLElement::HasAttribute(std::string_view key) const {
  if (IsEmpty()) return false;
  const CompactXMLTree::Node& element = node();
  for (std::uint64_t i = element.at; i < element.at + element.length; ++i)
    if (tree_->keys_[tree_->attributes_[i].key] == key) return true;
  return false;
}

std::string CompactXMLElement::Text() const {
  std::string text;
  // Text inside child elements is left out: <a>x<b>y</b>z</a> gives "xz".
  ForEachChild([](CompactXMLElement&) {}, [&](const std::string& part) { text += part; });
  return text;
}

CompactXMLElement CompactXMLElement::FindChild(std::string_view localName) const {
  if (IsEmpty()) return {};
  for (auto id = node().firstChild; id != CompactXMLTree::kNone; id = tree_->nodes_[id].next) {
    const CompactXMLTree::Node& child = tree_->nodes_[id];
    // The text check must come first, as kTextName is no index into names_.
    if (child.name != CompactXMLTree::kTextName && tree_->names_[child.name].localName == localName)
      return CompactXMLElement(tree_, id);
  }
  return {};
}

void CompactXMLElement::ForEachChild(
    const std::function<void(CompactXMLElement& child)>& onElement,
    const std::function<void(const std::string& text)>& onText) const {
  if (IsEmpty()) return;
  for (auto id = node().firstChild; id != CompactXMLTree::kNone; id = tree_->nodes_[id].next) {
    const CompactXMLTree::Node& child = tree_->nodes_[id];
    if (child.name == CompactXMLTree::kTextName) {
      onText(tree_->Bytes(child.at, child.length));
    } else {
      // The view lives only for this call; a callback that wants to keep the element copies the
      // view, not its address.
      CompactXMLElement view(tree_, id);
      onElement(view);
    }
  }
}

const CompactXMLTree::Declarations& CompactXMLElement::Declarations() const {
  static const CompactXMLTree::Declarations kNoDeclarations;
  if (IsEmpty()) return kNoDeclarations;
  return tree_->declarations_[DeclarationsIndex()];
}

void CompactXMLElement::ForEachAttribute(
    const std::function<void(const std::string& key, const std::string& value)>& visit) const {
  if (IsEmpty()) return;
  const CompactXMLTree::Node& element = node();
  for (std::uint64_t i = element.at; i < element.at + element.length; ++i) {
    const CompactXMLTree::Attribute& attribute = tree_->attributes_[i];
    // The value is a temporary, so a visitor must copy what it keeps.
    visit(tree_->keys_[attribute.key], tree_->Bytes(attribute.at, attribute.length));
  }
}

CAgg CompactXMLElement::Attributes() const {
  CAgg attributes;
  // Asked for before the empty check, so that an empty view also answers a dictionary.
  CAggStringDict& entries = attributes.AsStringDict();
  if (IsEmpty()) return attributes;
  const CompactXMLTree::Node& element = node();
  for (std::uint64_t i = element.at; i < element.at + element.length; ++i) {
    const CompactXMLTree::Attribute& attribute = tree_->attributes_[i];
    const CTextStringPtr key = TextFromUtf8(tree_->keys_[attribute.key]);
    const CTextStringPtr value = TextFromUtf8(tree_->Bytes(attribute.at, attribute.length));
    // Should a key occur twice, the later value wins here, while Attribute answers the first.
    entries[key.get()] = CAgg(value.get());
  }
  return attributes;
}

}  // namespace vidadi
