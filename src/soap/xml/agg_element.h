#pragma once
// CAggElement: a view through which element trees are read and built (the
// tree's shape is in xml_tree_keys.h). Every operation works on the viewed
// node; a view found empty views a scratch node of its own.

#include "core/agg/agg.h"
#include "core/text/text_string.h"
#include "soap/xml/xml_qname.h"

namespace vidadi {

class CAggElement {
 public:
  /// Views the node and makes it an element (sets its "type").
  explicit CAggElement(CAgg& node);
  CAggElement(const CAggElement& other);
  CAggElement& operator=(const CAggElement& other);

  CAgg& node() const { return *node_; }
  /// True for the view FindChild gives when nothing matched.
  bool IsEmpty() const { return node_ == &scratch_; }

  XMLQName GetQName() const;
  /// A copy of "name"; null when the node has none.
  CTextStringPtr GetName() const;
  /// "children" and "attr", made empty when missing.
  CAggArray& GetChildren() const;
  CAggStringDict& GetAttributes() const;
  /// A copy of the attribute's value; an empty text when it is missing.
  CTextStringPtr GetAttribute(const TextString* name) const;
  CTextStringPtr GetAttribute(const char* name) const;
  /// The texts of the direct text children, in order; element children add
  /// nothing.
  CTextStringPtr GetText() const;
  /// The first element child of that local name (namespaces are not
  /// compared), or an empty view.
  CAggElement FindChild(const TextString* localName) const;
  CAggElement FindChild(const char* localName) const;

  /// A new empty node at the end of "children"; wrap it in a view to make it
  /// an element.
  CAgg& AppendChild() const;
  /// A text node holding a copy of the text; `encoded` asks the writer to
  /// escape it (see OpenCAggXMLStream).
  void AppendText(const TextString* text, bool encoded) const;
  /// A text node whose "text" is the stream value (shared, not copied),
  /// written as it reads, unescaped.
  void AddStreamChild(const CAgg& stream) const;
  void SetAttribute(const TextString* name, const TextString* value) const;
  void SetAttribute(const char* name, const char* value) const;
  /// "name" = prefix, ":" and local name, or the local name alone for a null
  /// or empty prefix.
  void SetName(const TextString* prefix, const TextString* localName) const;
  void SetName(const char* prefix, const char* localName) const;

 private:
  CAggElement() : node_(&scratch_) {}

  CAgg* node_;
  CAgg scratch_;
};

}  // namespace vidadi
