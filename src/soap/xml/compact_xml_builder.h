#pragma once
// CCompactXMLBuilder: parses a document, as its pieces arrive, into a
// compact tree (compact_xml_tree.h).
//
// The limits are CXML2CAgg's: elements nested deeper than kMaxDepth, and a
// tree that would take more than kTreeCostFactor times the bytes read so
// far plus kTreeAllowance, stop the parse with an error of this class. The
// compact records take a few tens of bytes a node, so a document of any
// honest shape fits in 3 times its size, and only a document of tiny
// elements in their millions is refused. Callers check HasError before
// reading the tree.

#include <cstdint>
#include <vector>

#include "core/text/text_string.h"
#include "soap/xml/compact_xml_tree.h"
#include "soap/xml/xml_parser.h"

namespace vidadi {

class CCompactXMLBuilder : public CXMLParser {
 public:
  static constexpr std::int32_t kMaxDepth = 512;
  static constexpr std::int64_t kTreeCostFactor = 3;
  static constexpr std::int64_t kTreeAllowance = std::int64_t{8} << 20;

  CCompactXMLBuilder();

  const CompactXMLTree& tree() const { return tree_; }
  /// The tree, for a reader that keeps it past the builder.
  CompactXMLTree TakeTree() { return std::move(tree_); }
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
  struct Open {
    CompactXMLTree::NodeId id;
    CompactXMLTree::NodeId lastChild;
  };

  /// Counts bytes the tree takes; false, after stopping the parse with the
  /// error that names the limit, once it would take more than it may.
  bool Charge(std::int64_t bytes);
  void FailWith(CTextStringPtr text);
  /// Ends the run of character data that the open element holds.
  void EndText() { text_ = CompactXMLTree::kNone; }

  CompactXMLTree tree_;
  std::vector<Open> open_;  // the open elements, the root first
  CompactXMLTree::Declarations declarationsSeen_;
  bool declarationsChanged_ = false;
  CompactXMLTree::NodeId text_ = CompactXMLTree::kNone;  // the run being read
  std::int64_t textBytes_ = 0;
  std::int64_t treeCost_ = 0;
  CTextStringPtr ownErrorText_;
  bool ownError_ = false;
};

}  // namespace vidadi
