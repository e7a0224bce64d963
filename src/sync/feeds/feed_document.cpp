#include "sync/feeds/feed_document.h"

#include "soap/xml/agg_xml_writer.h"
#include "soap/xml/xml_text.h"
#include "soap/xml/xml_to_agg.h"
#include "string_ids.h"
#include "sync/feeds/feed_readers.h"
#include "sync/feeds/feed_values.h"
#include "sync/wire/feed_limits.h"

namespace vidadi {

namespace {

constexpr std::int32_t kTypeXML = 3;
constexpr std::int32_t kTypeRSS = 4;
constexpr std::int32_t kTypeAtom = 5;
constexpr std::int32_t kTypeOPML = 6;

std::string Message(TextString* owned) {
  const CTextStringPtr text(owned);
  return Utf8Of(text.get());
}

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
  const std::int32_t ok =
      converter.ParseChunk(bytes.data(), static_cast<std::int32_t>(bytes.size()), true);
  if (ok != 1 || converter.HasError()) {
    parsed.error = converter.HasOwnError() ? Message(converter.GetErrorText())
                                           : Message(LoadLocalizedTextString(IDS_SERVICE_BAD_XML));
    const std::string detail = Message(converter.GetErrorText());
    if (!converter.HasOwnError() && !detail.empty()) parsed.error += " " + detail;
    return parsed;
  }
  CAgg& root = converter.GetResult();
  if (IsRSSDocument(root)) {
    CRSSReader reader(root);
    parsed.feed = std::move(reader.result());
    parsed.type = kTypeRSS;
  } else if (IsAtomDocument(root)) {
    CATOMReader reader(root);
    parsed.feed = std::move(reader.result());
    parsed.type = kTypeAtom;
  } else if (IsOPMLDocument(root)) {
    COPMLReader reader(root);
    parsed.feed = std::move(reader.result());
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
