#pragma once
// The readers of parsed feeds: each turns the root element of a document
// into the feed aggregate (feed_keys.h) as it is constructed. A reader of
// the wrong kind leaves an empty result.
//
// The RSS and Atom readers also read as the document is parsed: made empty,
// they are handed each element as it ends (TakeElement, as the parser's
// element taker asks) and read the ones they take (the channel's children,
// RSS 1.0's items, Atom's entries) in document order, exactly as a whole
// tree would be read; Read then reads what the tree still holds. So a
// feed's tree holds one item at a time. The OPML reader reads its outlines
// so too.

#include <cstdint>
#include <vector>

#include "core/agg/agg.h"
#include "core/text/text_string.h"

namespace vidadi {

class CXMLReader {
 public:
  CXMLReader() = default;
  virtual ~CXMLReader() = default;
  CXMLReader(const CXMLReader&) = delete;
  CXMLReader& operator=(const CXMLReader&) = delete;

  CAgg& result() { return result_; }
  /// A new record (the caller's): why nothing was read, or an empty text.
  virtual TextString* GetErrorText();

 protected:
  CAgg result_;
  CTextStringPtr errorText_;
};

/// RSS 0.91 to 0.93 (kind 0), RSS 1.0 / RDF (kind 1), RSS 2.0 (kind 2).
class CRSSReader : public CXMLReader {
 public:
  CRSSReader() = default;
  explicit CRSSReader(CAgg& root) { Read(root); }
  TextString* GetErrorText() override;
  std::int32_t kind() const { return kind_; }

  /// An element that ended at `depth` below `parent`, in the document of
  /// `root` as far as it is parsed; true when it was read (the caller then
  /// drops it).
  bool TakeElement(std::int32_t depth, CAgg& element, CAgg& parent, CAgg& root);
  /// Reads the document's tree, or what is left of it after TakeElement.
  void Read(CAgg& root);

 private:
  /// The kind the root gives (as kind_), or -1 for a root that is no RSS.
  static std::int32_t KindOf(CAgg& root);
  void ReadChannel(CAgg& channel);
  void ReadChannelChild(CAgg& child);
  void ReadItem(CAgg& element, CAgg& items);
  void ReadImage(CAgg& element, CAgg& image);
  bool IsCore(CAgg& element, bool image) const;

  std::int32_t kind_ = 0;
  std::int32_t refresh_ = 120;
  bool kindKnown_ = false;
};

/// Atom 0.3 (kind 0) and 1.0 (kind 1).
class CATOMReader : public CXMLReader {
 public:
  CATOMReader() = default;
  explicit CATOMReader(CAgg& root) { Read(root); }
  TextString* GetErrorText() override;
  std::int32_t kind() const { return kind_; }

  /// As CRSSReader's: the feed's children are read as they end.
  bool TakeElement(std::int32_t depth, CAgg& element, CAgg& parent, CAgg& root);
  void Read(CAgg& root);

 private:
  void ReadFeedChild(CAgg& child);
  void ReadEntry(CAgg& element, CAgg& items);

  std::int32_t kind_ = 0;
};

/// Subscription lists: groups of outlines, nested.
class COPMLReader : public CXMLReader {
 public:
  COPMLReader() = default;
  explicit COPMLReader(CAgg& root) { Read(root); }

  /// As CRSSReader's: the head, the body and every outline of the body are
  /// read as they end, the outlines inside one waiting for it.
  bool TakeElement(std::int32_t depth, CAgg& element, CAgg& parent, CAgg& root);
  void Read(CAgg& root);
  /// The outlines read so far, and about the heap their entries take.
  std::int64_t outlines() const { return outlines_; }
  std::int64_t keptCost() const { return keptCost_; }

 private:
  // By depth: the entries of outlines that ended there, waiting for the
  // element around them to end.
  std::vector<std::vector<CAgg>> levels_;
  std::int64_t outlines_ = 0;
  std::int64_t keptCost_ = 0;
  bool isOPML_ = false;
  bool kindKnown_ = false;
};

bool IsRSSDocument(CAgg& root);
bool IsAtomDocument(CAgg& root);
bool IsOPMLDocument(CAgg& root);

/// The RSS 2.0 element tree of a feed aggregate, for OpenCAggXMLStream.
CAgg WriteRSSFeed(CAgg& feed);

}  // namespace vidadi
