#pragma once
// The elements of the XFDF namespace that a feed item carries: in a review's
// feed, the one comment of each item. The reader keeps them under the item's
// "XFDFElements" as their XML text, one after another, rather than as the
// two element trees of the extension entries: an element tree takes about
// ten times its text, and a reviewer's feed is mostly these elements. They
// are read back through a compact tree when they are needed.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "soap/xml/agg_element.h"
#include "soap/xml/compact_xml_tree.h"

namespace vidadi {

class XFDFElements {
 public:
  /// The item's elements, parsed; none when it keeps none, or when its text
  /// does not read (it was not this reader's: a script's aggregate).
  static XFDFElements Of(CAgg& item);

  const std::vector<CompactXMLElement>& elements() const { return elements_; }
  const std::shared_ptr<const CompactXMLTree>& tree() const { return tree_; }

  /// A parsed element's text as the item keeps it: a reader gathers the
  /// texts of an item's elements and keeps them at once.
  static std::string TextOf(const CAggElement& element);
  /// The item keeps these texts (the elements one after another), or none.
  static void Keep(CAgg& item, const std::string& texts);
  /// The item keeps one element of a compact tree.
  static void Keep(CAgg& item, std::shared_ptr<const CompactXMLTree> tree,
                   const CompactXMLElement& element);
  /// Each kept element of the item written again from its tree, well-formed
  /// whatever the item held.
  static std::vector<std::string> Texts(CAgg& item);
  /// The feed's items (or the one item) with their kept elements in the
  /// extension entries, "Extension" and "VerboseExtension", as the readers
  /// give every other namespaced element: the shape scripts are given.
  static void Expand(CAgg& feedOrItem);

 private:
  std::shared_ptr<const CompactXMLTree> tree_;
  std::vector<CompactXMLElement> elements_;
};

}  // namespace vidadi
