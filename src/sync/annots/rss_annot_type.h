#pragma once
// One comment type as a feed item carries it: its PDF subtype, its XFDF
// element, and the groups of attributes its element has beyond the ones
// every comment has (rss_annot_collection.cpp reads and writes those).

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/agg/agg.h"
#include "soap/xml/compact_xml_tree.h"
#include "sync/annots/rss_annot_collection.h"

namespace vidadi {

/// An element of the XFDF namespace as it is written: its attributes (a
/// later value of a name replaces the earlier), its text and its children.
struct XFDFDraft {
  std::string local;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::string text;
  std::vector<XFDFDraft> children;

  void Set(const char* name, const std::string& value);
  /// Adds the element to the tree; answers its node.
  CompactXMLTree::NodeId AddTo(CompactXMLTree& tree, CompactXMLTree::NodeId parent,
                               CompactXMLTree::NodeId previous) const;
};

/// Attribute groups; a type has several (FreeText has the border style,
/// the border effect and its own).
enum RssAnnotLevel : std::uint32_t {
  kLevelText = 1u << 0,
  kLevelBorderStyle = 1u << 1,
  kLevelBorderEffect = 1u << 2,
  kLevelFreeText = 1u << 3,
  kLevelShape = 1u << 4,
  kLevelLine = 1u << 5,
  kLevelVertices = 1u << 6,
  kLevelTextMarkup = 1u << 7,
  kLevelRedact = 1u << 8,
  kLevelCaret = 1u << 9,
  kLevelInk = 1u << 10,
  kLevelEnclosure = 1u << 11,
  kLevelStamp = 1u << 12,
  kLevelFileAttachment = 1u << 13,
  kLevelSound = 1u << 14,
};

class CRSSAnnotCollection::CRSSAnnot {
 public:
  CRSSAnnot(CRSSAnnotCollection& owner, const char* subtype, const char* element,
            std::uint32_t levels)
      : owner_(owner), subtype_(subtype), element_(element), levels_(levels) {}

  const std::string& GetType() const { return subtype_; }
  /// The local name of its element in the XFDF namespace.
  const std::string& GetElementName() const { return element_; }
  /// Reads the comment the item's element carries.
  void ReadElement(CAgg& item, const CompactXMLElement& element, FeedComment& out);
  /// Fills a fresh item from a comment's properties, its element built in
  /// `tree`.
  void WriteItem(CAgg& props, CAgg& item, const std::shared_ptr<CompactXMLTree>& tree);

 private:
  void ReadCommon(const CompactXMLElement& element, bool popup, FeedComment& out);
  void ReadLevels(CAgg& item, const CompactXMLElement& element, FeedComment& out);
  void WriteLevels(CAgg& props, XFDFDraft& element, CAgg& item);

  CRSSAnnotCollection& owner_;
  std::string subtype_;
  std::string element_;
  std::uint32_t levels_;
};

}  // namespace vidadi
