#pragma once
// One comment type as a feed item carries it: its PDF subtype, its XFDF
// element, and the groups of attributes its element has beyond the ones
// every comment has (rss_annot_collection.cpp reads and writes those).

#include <cstdint>
#include <string>

#include "core/agg/agg.h"
#include "sync/annots/rss_annot_collection.h"

namespace vidadi {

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
      : owner_(owner), subtype_(subtype), element_(XFDFName(element)), levels_(levels) {}

  const std::string& GetType() const { return subtype_; }
  const std::string& GetElementName() const { return element_; }
  /// Appends the comment the item's element carries to the collection.
  void ReadElement(CAgg& item, CAgg& element);
  /// Fills a fresh item from a comment.
  void WriteItem(CAgg& props, CAgg& item);

 private:
  void ReadCommon(CAgg& value, bool popup, CAgg& d);
  void ReadLevels(CAgg& item, CAgg& attributes, CAgg& d);
  void WriteLevels(CAgg& props, CAgg& attributes, CAgg& children, CAgg& item);

  CRSSAnnotCollection& owner_;
  std::string subtype_;
  std::string element_;
  std::uint32_t levels_;
};

}  // namespace vidadi
