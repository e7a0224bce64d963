#pragma once
// CompactXMLTree: a parsed document held as small fixed-size records, for
// readers that walk it once and keep values of their own (SOAP replies).
//
// An element tree of CAgg nodes (xml_to_agg.h) takes several hundred bytes
// per node; here a node is one record of a few words, names are kept once
// however often they occur, and texts lie end to end in one store of UTF-8.
// Records live in blocks that never move, so the tree grows without a copy.
// The tree reads as CXML2CAgg's does: expanded names, attributes keyed by
// namespace URI, ":" and local name, a run of character data as one text,
// white space between elements dropped. CompactXMLElement views one element.
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/agg/agg.h"

namespace vidadi {

class CompactXMLElement;

class CompactXMLTree {
 public:
  using NodeId = std::uint32_t;
  static constexpr NodeId kNone = 0xFFFFFFFFu;
  /// Prefix (empty for the default namespace) to URI, UTF-8.
  using Declarations = std::map<std::string, std::string>;

  /// What one record of each kind takes, for the builder's budget.
  static constexpr std::int64_t kNodeBytes = 32;
  static constexpr std::int64_t kAttributeBytes = 16;
  static constexpr std::int64_t kNameBytes = 96;  // a kept name beside its own bytes

  CompactXMLTree() = default;
  CompactXMLTree(CompactXMLTree&&) = default;
  CompactXMLTree& operator=(CompactXMLTree&&) = default;

  /// The root element; an empty view before the first element.
  CompactXMLElement Root() const;
  bool IsEmpty() const { return nodes_.empty(); }

  // Walking the nodes one by one (kNone ends a list).
  NodeId FirstChild(NodeId id) const { return nodes_[id].firstChild; }
  NodeId NextSibling(NodeId id) const { return nodes_[id].next; }
  bool IsText(NodeId id) const { return nodes_[id].name == kTextName; }
  /// A text node's bytes.
  std::string TextOf(NodeId id) const { return Bytes(nodes_[id].at, nodes_[id].length); }

  // Building, in document order (the builder's).
  /// A new element under `parent` (kNone for the root) after `previous`, its
  /// last child so far (kNone: none). Answers the new node.
  NodeId AddElement(NodeId parent, NodeId previous, std::string_view nameSpace,
                    std::string_view localName);
  void AddAttribute(NodeId element, std::string_view key, std::string_view value);
  /// A text child after `previous`; its bytes follow with AppendText.
  NodeId AddText(NodeId parent, NodeId previous);
  void AppendText(NodeId text, std::string_view bytes);
  /// From the next element on, these declarations are in force.
  void SetDeclarations(Declarations declarations);
  /// The bytes names would take when first kept (0 for a name kept already).
  std::int64_t NameCost(std::string_view nameSpace, std::string_view localName) const;
  std::int64_t KeyCost(std::string_view key) const;

 private:
  friend class CompactXMLElement;

  struct Node {
    std::uint64_t at = 0;      // element: its first attribute; text: its first byte
    std::uint32_t length = 0;  // element: its attributes; text: its bytes
    std::uint32_t name = 0;    // element: index in names_; text: kTextName
    NodeId firstChild = kNone;
    NodeId next = kNone;
    std::uint32_t declarations = 0;  // element: index in declarations_
  };
  static_assert(sizeof(Node) == kNodeBytes);
  struct Attribute {
    std::uint64_t at;  // the value's first byte in texts_
    std::uint32_t length;
    std::uint32_t key;  // index in keys_
  };
  struct Name {
    std::string nameSpace;
    std::string localName;
  };
  static constexpr std::uint32_t kTextName = 0xFFFFFFFFu;

  NodeId Link(NodeId parent, NodeId previous, Node node);
  std::string Bytes(std::uint64_t at, std::uint64_t length) const;

  std::deque<Node> nodes_;
  std::deque<Attribute> attributes_;
  std::deque<char> texts_;
  std::vector<Name> names_;
  std::unordered_map<std::string, std::uint32_t> nameIndex_;  // URI, '\1', local name
  std::vector<std::string> keys_;
  std::unordered_map<std::string, std::uint32_t> keyIndex_;
  std::vector<Declarations> declarations_ = {Declarations()};
};

/// A view of one element of a tree that outlives it.
class CompactXMLElement {
 public:
  CompactXMLElement() = default;
  CompactXMLElement(const CompactXMLTree* tree, CompactXMLTree::NodeId id) : tree_(tree), id_(id) {}

  bool IsEmpty() const { return tree_ == nullptr || id_ == CompactXMLTree::kNone; }
  CompactXMLTree::NodeId id() const { return id_; }
  /// Each attribute's key and value, in document order.
  void ForEachAttribute(
      const std::function<void(const std::string& key, const std::string& value)>& visit) const;
  const std::string& LocalName() const;
  const std::string& NameSpace() const;
  /// The attribute's value by its key (a plain name, or namespace URI, ":"
  /// and local name); "" when it is missing.
  std::string Attribute(std::string_view key) const;
  /// Whether the element has the attribute, empty or not.
  bool HasAttribute(std::string_view key) const;
  /// The texts of the direct text children, in order, as UTF-8.
  std::string Text() const;
  /// The first element child of that local name (namespaces are not
  /// compared), or an empty view.
  CompactXMLElement FindChild(std::string_view localName) const;
  /// The children in document order: elements to `onElement`, each text (UTF-8)
  /// to `onText`.
  void ForEachChild(const std::function<void(CompactXMLElement& child)>& onElement,
                    const std::function<void(const std::string& text)>& onText) const;
  /// The attributes as an element tree keeps them: a text-keyed dictionary,
  /// empty when there are none.
  CAgg Attributes() const;
  /// The namespace declarations in force where the element began, and
  /// which record of them that is (elements between declarations share one).
  const CompactXMLTree::Declarations& Declarations() const;
  std::uint32_t DeclarationsIndex() const { return IsEmpty() ? 0 : node().declarations; }

 private:
  const CompactXMLTree::Node& node() const { return tree_->nodes_[id_]; }

  const CompactXMLTree* tree_ = nullptr;
  CompactXMLTree::NodeId id_ = CompactXMLTree::kNone;
};

}  // namespace vidadi
