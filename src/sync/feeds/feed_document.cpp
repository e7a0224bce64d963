#include "sync/feeds/feed_document.h"

#include <algorithm>

#include "core/agg/agg_footprint.h"
#include "soap/xml/agg_xml_writer.h"
#include "soap/xml/xml_text.h"
#include "soap/xml/xml_to_agg.h"
#include "string_ids.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_readers.h"
#include "sync/feeds/feed_values.h"
#include "sync/wire/feed_limits.h"

namespace vidadi {

namespace {

constexpr std::int32_t kTypeXML = 3;
constexpr std::int32_t kTypeRSS = 4;
constexpr std::int32_t kTypeAtom = 5;
constexpr std::int32_t kTypeOPML = 6;
constexpr std::size_t kParsePiece = 64 * 1024;

std::string Message(TextString* owned) {
  const CTextStringPtr text(owned);
  return Utf8Of(text.get());
}

/// Hands the elements of an RSS, Atom or OPML document to its reader as they end,
/// so that the tree holds one item at a time rather than the whole feed, and
/// refuses the feed once what the reader keeps passes the feed's limits.
class FeedItemsAsParsed : public CXMLElementTaker {
 public:
  explicit FeedItemsAsParsed(CXML2CAgg& converter) : converter_(converter) {}

  bool TakeElement(std::int32_t depth, CAgg& element, CAgg& parent) override {
    CAgg& root = converter_.GetResult();
    if (kind_ == Kind::kUnknown)
      kind_ = IsRSSDocument(root)    ? Kind::kRSS
              : IsAtomDocument(root) ? Kind::kAtom
              : IsOPMLDocument(root) ? Kind::kOPML
                                     : Kind::kOther;
    CXMLReader* reader = nullptr;
    bool taken = false;
    // The footprint of the element as parsed, before the reader takes it: what
    // a child of the channel that is no item keeps, in its two extension forms.
    const std::int64_t parsedCost = AggFootprint(element);
    if (kind_ == Kind::kRSS) {
      reader = &rss_;
      taken = rss_.TakeElement(depth, element, parent, root);
    } else if (kind_ == Kind::kAtom) {
      reader = &atom_;
      taken = atom_.TakeElement(depth, element, parent, root);
    } else if (kind_ == Kind::kOPML) {
      const bool took = opml_.TakeElement(depth, element, parent, root);
      if (took) CheckKept(opml_.outlines(), opml_.keptCost(), kOutlinesCostFactor);
      return took;
    }
    if (taken) CountKept(reader->result(), 2 * parsedCost);
    return taken;
  }

  CRSSReader& rss() { return rss_; }
  std::int64_t keptCost() const { return keptCost_; }
  CATOMReader& atom() { return atom_; }
  COPMLReader& opml() { return opml_; }

 private:
  enum class Kind { kUnknown, kRSS, kAtom, kOPML, kOther };

  /// Counts the items read since the last call; an element that was no item
  /// (a child of the channel: its text or its extension entries) counts
  /// `otherCost`, so that a channel of a great many children is bounded too.
  void CountKept(CAgg& result, std::int64_t otherCost) {
    CAgg* items = result.HasEntryByAtom(feed_keys::kItems.Get())
                      ? &result.EntryByAtom(feed_keys::kItems.Get())
                      : nullptr;
    const std::size_t before = counted_;
    if (items != nullptr && items->GetKind() == kAggArray) {
      CAggArray& read = items->AsArray();
      for (; counted_ < read.size(); ++counted_) keptCost_ += AggFootprint(read[counted_]);
    }
    if (counted_ == before) keptCost_ += otherCost;
    CheckKept(static_cast<std::int64_t>(counted_), keptCost_, kFeedItemsCostFactor);
  }

  /// Refuses the feed once what its reader keeps passes the feed's limits.
  void CheckKept(std::int64_t items, std::int64_t keptCost, std::int64_t factor) {
    if (items > kMostFeedItems) {
      converter_.Refuse(TextFromUtf8("the feed has more than " + std::to_string(kMostFeedItems) +
                                     " items, the most a feed may have, so it was not read"));
    } else if (keptCost > factor * converter_.bytesFed() + kFeedItemsAllowance) {
      converter_.Refuse(TextFromUtf8("the feed's items would take more than " +
                                     std::to_string(factor) + " times its size in memory (and " +
                                     std::to_string(kFeedItemsAllowance >> 20) +
                                     " MiB), the most a feed may take, so it was not read"));
    }
  }

  CXML2CAgg& converter_;
  Kind kind_ = Kind::kUnknown;
  CRSSReader rss_;
  CATOMReader atom_;
  COPMLReader opml_;
  std::size_t counted_ = 0;
  std::int64_t keptCost_ = 0;
};

}  // namespace

ParsedFeed ParseFeedDocument(const std::string& bytes) {
  ParsedFeed parsed;
  if (static_cast<std::int64_t>(bytes.size()) > kMostFeedBytes) {
    parsed.type = kTypeXML;
    parsed.error = "the feed is " + std::to_string(bytes.size() >> 20) + " MiB, larger than the " +
                   std::to_string(kMostFeedBytes >> 20) +
                   " MiB a feed may have, so it was not read";
    return parsed;
  }
  CXML2CAgg converter;
  FeedItemsAsParsed asParsed(converter);
  converter.SetElementTaker(&asParsed);
  // In pieces: the engine copies what it is handed into a buffer of its own.
  std::int32_t ok = 1;
  for (std::size_t at = 0; ok == 1 && at < bytes.size(); at += kParsePiece)
    ok = converter.ParseChunk(bytes.data() + at,
                              static_cast<std::int32_t>(std::min(kParsePiece, bytes.size() - at)),
                              false);
  if (ok == 1) ok = converter.ParseChunk(bytes.data(), 0, true);
  parsed.itemBytes = asParsed.keptCost();
  if (ok != 1 || converter.HasError()) {
    parsed.error = converter.HasOwnError() ? Message(converter.GetErrorText())
                                           : Message(LoadLocalizedTextString(IDS_SERVICE_BAD_XML));
    const std::string detail = Message(converter.GetErrorText());
    if (!converter.HasOwnError() && !detail.empty()) parsed.error += " " + detail;
    return parsed;
  }
  CAgg& root = converter.GetResult();
  if (IsRSSDocument(root)) {
    asParsed.rss().Read(root);
    parsed.feed = std::move(asParsed.rss().result());
    parsed.type = kTypeRSS;
  } else if (IsAtomDocument(root)) {
    asParsed.atom().Read(root);
    parsed.feed = std::move(asParsed.atom().result());
    parsed.type = kTypeAtom;
  } else if (IsOPMLDocument(root)) {
    asParsed.opml().Read(root);
    parsed.feed = std::move(asParsed.opml().result());
    parsed.type = kTypeOPML;
  } else {
    parsed.type = kTypeXML;
    parsed.error = Message(LoadLocalizedTextString(IDS_SERVICE_NOT_RSS));
  }
  return parsed;
}

std::string WriteFeedDocument(CAgg& feed) {
  CAggXMLWriter writer(WriteRSSFeed(feed), true);
  std::string out;
  char block[2048];
  for (std::int32_t n; (n = writer.Read(block, sizeof block)) > 0;)
    out.append(block, static_cast<std::size_t>(n));
  return out;
}

}  // namespace vidadi
