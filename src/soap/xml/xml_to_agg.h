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
// kTreeCostFactor times the document's bytes read so far, plus
// kTreeAllowance: a node of the tree takes several hundred bytes, so a
// document of many tiny elements would otherwise take a hundred times its
// size. A reader that keeps only what it reads of an element (a feed's
// items) hands a taker (xml_element_taker.h): an element it takes leaves the
// tree as it ends, and its cost with it. Callers check HasError before
// reading the result.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "soap/xml/xml_element_taker.h"
#include "soap/xml/xml_parser.h"

namespace vidadi {

class CXML2CAgg : public CXMLParser {
 public:
  static constexpr std::int32_t kMaxDepth = 512;
  static constexpr std::int64_t kTreeCostFactor = 3;
  // The fixed cost: a document of a few thousand small elements (which take
  // a hundred times their bytes) fits in it; feeds, read item by item, need
  // room only for their largest item. SOAP replies are read into compact
  // trees instead (compact_xml_builder.h).
  static constexpr std::int64_t kTreeAllowance = std::int64_t{8} << 20;

  CXML2CAgg();

  /// Hands elements to the taker as they end (null: none). The taker
  /// outlives the parse.
  void SetElementTaker(CXMLElementTaker* taker) { taker_ = taker; }

  /// The root element node; empty until the first element started.
  CAgg& GetResult() { return result_; }
  /// True when GetErrorText tells a problem of this class (an unknown
  /// encoding, elements nested too deeply, a tree too large, entities
  /// refused) rather than the engine's.
  bool HasOwnError() const { return ownError_ || RefusedEntities(); }
  TextString* GetErrorText() override;
  /// Stops the parse with an error of this class: how a taker refuses a
  /// document whose elements it cannot keep.
  void Refuse(CTextStringPtr reason) { FailWith(std::move(reason)); }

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

  /// Offers the element ending at the top of the stack to the taker.
  void OfferToTaker();

  CAgg result_;
  std::vector<CAgg*> open_;  // the open elements, the root first
  // The tree's cost when each open element started: what is given back
  // when the taker takes it.
  std::vector<std::int64_t> costBefore_;
  CXMLElementTaker* taker_ = nullptr;
  CAgg declarationsSeen_;  // text-keyed: prefix to URI; only grows
  // The record of declarationsSeen_ the elements share; null once it grew.
  std::shared_ptr<const CAggStringDict::Map> declarationsShared_;
  /// The pending run as one record, its blocks freed as they are copied.
  CTextStringPtr TakePendingText();

  // UTF-8 of the run not yet stored, in blocks: a long run grows without a
  // buffer that doubles (and is copied, both held for a while).
  std::vector<std::string> pendingText_;
  std::int64_t pendingBytes_ = 0;
  CTextStringPtr ownErrorText_;
  bool ownError_ = false;
  std::int64_t treeCost_ = 0;  // estimated bytes the tree takes now
};

}  // namespace vidadi
