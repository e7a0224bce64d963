#pragma once
// Writing an element of a compact tree (compact_xml_tree.h) as XML text, on
// demand: each read produces a little more, so a large element is never
// held as one text beside its tree.
//
// Names keep their namespaces: each element declares the namespaces in
// force where it began that the text written so far does not, takes the
// default namespace's prefix when it may (undeclaring the default for an
// element of none), and a namespaced attribute takes a prefix bound to its
// namespace (declared when none is). Texts and attribute values are escaped.
// Line breaks follow the declaration, empty-element tags and every end tag
// but the outermost's. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "soap/xml/compact_xml_tree.h"
#include "verd_types.h"

namespace vidadi {

/// A new read stream (the caller closes it) producing the element as a
/// document, with the XML declaration first when asked for. The stream
/// shares the tree.
SXStream OpenCompactXMLStream(std::shared_ptr<const CompactXMLTree> tree,
                              const CompactXMLElement& element, bool withDeclaration);

/// The element written whole as one text (for elements of a few hundred
/// bytes, such as one comment's), without the XML declaration.
std::string CompactXMLText(std::shared_ptr<const CompactXMLTree> tree,
                           const CompactXMLElement& element);

class CCompactXMLWriter {
 public:
  CCompactXMLWriter(std::shared_ptr<const CompactXMLTree> tree, const CompactXMLElement& element,
                    bool withDeclaration);

  /// Fills up to `size` bytes; answers the bytes filled, 0 once the whole
  /// document was delivered.
  std::int32_t Read(void* buffer, std::int32_t size);

 private:
  struct Open {
    std::string name;                    // as written in its tags
    CompactXMLTree::Declarations scope;  // the bindings in force inside it, as written
    CompactXMLTree::NodeId next;         // the child to write next
  };

  /// Writes the start tag of the element and opens it; an element without
  /// children is written whole.
  void Start(const CompactXMLElement& element);
  /// Writes the next child of the innermost open element, or its end tag.
  void Step();

  std::shared_ptr<const CompactXMLTree> tree_;
  std::string out_;  // produced, not yet delivered
  std::vector<Open> open_;
  bool started_ = false;
  bool done_ = false;
  CompactXMLElement root_;
  bool withDeclaration_;
};

}  // namespace vidadi
