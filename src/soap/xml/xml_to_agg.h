#pragma once
// CXML2CAgg: parses a document into an element tree (see xml_tree_keys.h).
//
// The root element node is the result; there is no document node. Element
// nodes get "name" and "nameSpace" from the expanded name, "attr" keyed by
// the plain name or by namespace URI, ":" and local name, "children" (always,
// possibly empty) and, below the root, "nsDict": every namespace declaration
// seen so far in the document, prefix to URI. Declarations themselves never
// appear among the attributes. A run of character data becomes one text
// node, except that a run of only white space between elements is dropped.
//
// Elements nested deeper than kMaxDepth stop the parse with an error of this
// class: a tree that deep is damage or abuse, and every later copy of it
// would recurse as deep. So does a tree that would cost more memory than
// kTreeCostFactor times the document's bytes, plus kTreeAllowance: a node
// of the tree takes several hundred bytes, so a document of many tiny
// elements would otherwise take a hundred times its size. Callers check
// HasError before reading the result.

#include <cstdint>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "soap/xml/xml_parser.h"

namespace vidadi {

class CXML2CAgg : public CXMLParser {
 public:
  static constexpr std::int32_t kMaxDepth = 512;
  static constexpr std::int64_t kTreeCostFactor = 3;
  // Ordinary feeds and replies take ten to fifty times their size (their
  // elements are small); the allowance lets those of a few thousand items
  // through, while a document of millions of tiny elements is refused.
  static constexpr std::int64_t kTreeAllowance = std::int64_t{64} << 20;

  CXML2CAgg();

  /// The root element node; empty until the first element started.
  CAgg& GetResult() { return result_; }
  /// True when GetErrorText tells a problem of this class (an unknown
  /// encoding, elements nested too deeply, a tree too large, entities
  /// refused) rather than the engine's.
  bool HasOwnError() const { return ownError_ || RefusedEntities(); }
  TextString* GetErrorText() override;

 protected:
  void StartElement(const char* name, const char** attributes) override;
  void EndElement(const char* name) override;
  void CharacterData(const char* bytes, std::int32_t length) override;
  void StartNamespaceDecl(const char* prefix, const char* uri) override;
  void UnknownEncoding(const char* encodingName) override;

 private:
  /// The node a new element goes into: the result, or a new child of the
  /// open element carrying the declarations in force.
  CAgg& OpenNode();
  /// Puts the pending character data into the open element.
  void FlushText();
  void FailWith(CTextStringPtr text);
  /// Counts bytes the tree takes; false, after stopping the parse with the
  /// error that names the limit, once it would take more than it may.
  bool Charge(std::int64_t bytes);
  bool WithinBudget(std::int64_t more) const;

  CAgg result_;
  std::vector<CAgg*> open_;  // the open elements, the root first
  CAgg declarationsSeen_;    // text-keyed: prefix to URI; only grows
  std::string pendingText_;  // UTF-8 of the run not yet stored
  CTextStringPtr ownErrorText_;
  bool ownError_ = false;
  std::int64_t treeCost_ = 0;  // estimated bytes of the tree so far
};

}  // namespace vidadi
