#pragma once
// Writing element trees (see xml_tree_keys.h) as XML text, on demand.
//
// OpenCAggXMLStream opens a host read stream over a copy of a tree; each
// read produces a little more of the document, so a large tree or a
// stream-valued text is never held as one text. What the writer understands
// beyond parsed trees:
//  - a text node's "encoded": true escapes the text, false (or none) copies
//    it as it is, which must then already be XML;
//  - a text node's "text" may be a host stream, read to its end in pieces;
//  - a node of type "processing" is a processing instruction from its
//    "name" and "attr";
//  - an element's "name" is a local name, a prefix in scope, ":" and a local
//    name, or a namespace URI, ":" and a local name (split at the last ":");
//    "nameSpace" and "nsDict" guide the choice of prefixes, and a namespace
//    with none in scope is declared on the element that needs it;
//  - attribute values are plain text and are escaped here; an attribute
//    keyed by namespace URI, ":" and local name, as the parser keys one,
//    takes a prefix bound to that namespace (declared when none is).
// Line breaks follow the declaration, processing instructions, empty-element
// tags and every end tag but the root's. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "verd_types.h"

namespace vidadi {

/// A new read stream (the caller closes it) producing the tree as a
/// document, with the XML declaration first when asked for. The stream owns
/// its copy of the tree.
SXStream OpenCAggXMLStream(const CAgg& tree, bool withDeclaration);

class CAggXMLWriter {
 public:
  CAggXMLWriter(const CAgg& tree, bool withDeclaration);

  /// Fills up to `size` bytes; answers the bytes filled, 0 once the whole
  /// document was delivered. Every read but the last fills all `size`. A
  /// stream-valued text that fails to read raises, and so does every read
  /// after it: the document is never delivered as if whole.
  std::int32_t Read(void* buffer, std::int32_t size);

 private:
  enum class Phase { kStartTag, kChildren, kEndTag };
  struct OpenNode {
    CAgg* node;
    Phase phase = Phase::kStartTag;
    std::size_t nextChild = 0;
  };
  /// Prefix (empty for the default namespace) to namespace URI, UTF-8.
  using Scope = std::map<std::string, std::string>;

  /// Writes the next piece of the node on top; true once nothing is open.
  bool Step();
  /// Each answers whether the node is finished.
  bool StepElement(OpenNode& open);
  bool StepText(CAgg& node);
  void WriteInstruction(CAgg& node);
  /// "<" + name + attributes, with the element's own scope pushed.
  void WriteStartTag(CAgg& node);
  void WriteAttributes(CAgg& node);

  // Namespaces (agg_xml_writer_names.cpp).
  void PushScope(CAgg& node);
  void PopScope() { scopes_.pop_back(); }
  /// The name to write for the node, declaring its namespace on the node
  /// when the scope has no prefix for it.
  std::string QualifiedName(CAgg& node, bool isElement);
  /// The name to write for an attribute. One keyed by namespace URI, ":" and local name (as the
  /// parser keys a namespaced attribute) takes a prefix bound to that URI, declared in
  /// `declarations` (text for the start tag) when the scope has none; other names stay.
  std::string AttributeName(const std::string& name, std::string& declarations);

  std::string out_;  // produced, not yet delivered
  CAgg tree_;
  std::vector<OpenNode> open_;
  std::vector<Scope> scopes_;
  std::int32_t depth_ = 0;
  bool declarationDone_;
  bool finished_ = false;
  bool done_ = false;
  bool failed_ = false;  // a step raised: the document is cut, and every later read fails
};

}  // namespace vidadi
