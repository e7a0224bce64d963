#pragma once
// The readers of parsed feeds: each turns the root element of a document
// into the feed aggregate (feed_keys.h) as it is constructed. A reader of
// the wrong kind leaves an empty result.

#include <cstdint>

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
  explicit CRSSReader(CAgg& root);
  TextString* GetErrorText() override;
  std::int32_t kind() const { return kind_; }

 private:
  void ReadChannel(CAgg& channel);
  void ReadItem(CAgg& element, CAgg& items);
  void ReadImage(CAgg& element, CAgg& image);
  bool IsCore(CAgg& element, bool image) const;

  std::int32_t kind_ = 0;
  std::int32_t refresh_ = 120;
};

/// Atom 0.3 (kind 0) and 1.0 (kind 1).
class CATOMReader : public CXMLReader {
 public:
  explicit CATOMReader(CAgg& root);
  TextString* GetErrorText() override;
  std::int32_t kind() const { return kind_; }

 private:
  void ReadEntry(CAgg& element, CAgg& items);

  std::int32_t kind_ = 0;
};

class COPMLReader : public CXMLReader {
 public:
  explicit COPMLReader(CAgg& root);
};

bool IsRSSDocument(CAgg& root);
bool IsAtomDocument(CAgg& root);
bool IsOPMLDocument(CAgg& root);

/// The RSS 2.0 element tree of a feed aggregate, for OpenCAggXMLStream.
CAgg WriteRSSFeed(CAgg& feed);

}  // namespace vidadi
