/*
 * Turns WebDAV multistatus XML, fed in chunks, into MultistatusEntry records. Expat calls the
 * static Engine handlers from inside XML_Parse, and these forward to Start, Characters and End. A
 * stack of element codes tells where the parse stands; text gathers for the innermost element and
 * goes into the current entry when that element closes. The end of a response builds the entry's
 * absolute URL, applies the selection and stores the entry. The first failure sets error_ and ends
 * the parse for good.
 */
#include "net/dav/multistatus_parser.h"

#include <expat.h>
#include <strings.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "conduit_table.h"
#include "core/files/url_compare.h"
#include "core/host/host_tables.h"

namespace vidadi::dav {

namespace {

// Codes of the elements the parser knows; -1 for any other.
enum ElementCode : std::int16_t {
  kOther = -1,
  // From here on the values are indexes into kElementNames: a new code needs its name at the same
  // position there, or CodeOf answers the wrong element.
  kResponse = 0,
  kHref,
  kPropstat,
  kProp,
  kCreationDate,
  kLastModified,
  kContentLength,
  kResourceType,
  kCollection,
  kCheckedIn,
  kVersionName,
  kCreator,
  kComment,
  kETag,
};

// Element names as the engine gives them: namespace URI then local name.
constexpr std::array<std::string_view, 14> kElementNames{
    "DAV:response",         "DAV:href",
    "DAV:propstat",         "DAV:prop",
    "DAV:creationdate",     "DAV:getlastmodified",
    "DAV:getcontentlength", "DAV:resourcetype",
    "DAV:collection",       "DAV:checked-in",
    "DAV:version-name",     "DAV:creator-displayname",
    "DAV:comment",          "DAV:getetag"};

std::int16_t CodeOf(const char* name) {
  for (std::size_t index = 0; index < kElementNames.size(); ++index)
    if (kElementNames[index] == name) return static_cast<std::int16_t>(index);
  return kOther;
}

// Text directly inside other elements, such as line breaks between properties, is ignored and so
// does not count toward kMaxText.
bool KeepsText(std::int16_t code) {
  switch (code) {
    case kHref:
    case kCreationDate:
    case kLastModified:
    case kContentLength:
    case kVersionName:
    case kCreator:
    case kComment:
    case kETag:
      return true;
    default:
      return false;
  }
}

// The parts of entry URLs, compared as the folder listing needs them.
constexpr std::uint32_t kSameEntry = kCompareKind | kCompareScheme | kComparePort | kCompareHost |
                                     kCompareUser | kComparePath | kCompareFragment |
                                     kPathLowerEscapes;

// The view points into `text`, which must be the same string SplitURL was given, and must outlive
// the view.
std::string_view Part(const char* text, const ConduitURLPart& part) {
  if (part.length <= 0) return {};
  return std::string_view(text + part.offset, static_cast<std::size_t>(part.length));
}

}  // namespace

struct MultistatusParser::Engine {
  XML_Parser parser;

  static void OnStart(void* data, const XML_Char* name, const XML_Char**) {
    static_cast<MultistatusParser*>(data)->Start(name);
  }
  static void OnEnd(void* data, const XML_Char*) { static_cast<MultistatusParser*>(data)->End(); }
  static void OnText(void* data, const XML_Char* bytes, int length) {
    static_cast<MultistatusParser*>(data)->Characters(bytes, length);
  }
};

// The '\0' separator makes expat join namespace URI and local name with nothing between them, so
// `href` in namespace `DAV:` arrives as "DAV:href", the form CodeOf looks up.
MultistatusParser::MultistatusParser(std::string baseURL, EntrySelection selection)
    : base_(WithoutTrailingSlashes(std::move(baseURL))),
      selection_(selection),
      engine_(new Engine{XML_ParserCreateNS(nullptr, '\0')}) {
  // Expat keeps this raw address for the handlers, so the object has to stay where it was built.
  XML_SetUserData(engine_->parser, this);
  XML_SetElementHandler(engine_->parser, &Engine::OnStart, &Engine::OnEnd);
  XML_SetCharacterDataHandler(engine_->parser, &Engine::OnText);
}

MultistatusParser::~MultistatusParser() {
  XML_ParserFree(engine_->parser);
  delete engine_;
}

std::string MultistatusParser::WithoutTrailingSlashes(std::string url) {
  while (!url.empty() && (url.back() == '/' || url.back() == '\\')) url.pop_back();
  return url;
}

bool MultistatusParser::Feed(const char* bytes, std::size_t length, bool final) {
  // An error is final: later pieces are refused without reaching expat.
  if (!error_.empty()) return false;
  if (XML_Parse(engine_->parser, bytes, static_cast<int>(length), final) != XML_STATUS_OK) {
    // When a handler called Fail, XML_Parse also reports an error; the handler's more exact reason
    // is kept.
    if (error_.empty())
      error_ = std::string("the listing is not well-formed XML (") +
               XML_ErrorString(XML_GetErrorCode(engine_->parser)) + " at line " +
               std::to_string(XML_GetCurrentLineNumber(engine_->parser)) + ")";
    return false;
  }
  return error_.empty();
}

void MultistatusParser::Fail(std::string why) {
  if (error_.empty()) error_ = std::move(why);
  // XML_FALSE means the parse cannot be resumed. XML_Parse then returns an error, which is how
  // Feed learns of the failure.
  XML_StopParser(engine_->parser, XML_FALSE);
}

// Compares `codes`, innermost element first, with the top of the stack. {kHref, kResponse} matches
// an href directly inside a response, however deep that response lies; elements further out are
// not looked at.
bool MultistatusParser::PathIs(std::initializer_list<std::int16_t> codes) const {
  if (codes.size() > codes_.size()) return false;
  auto stacked = codes_.rbegin();
  for (const std::int16_t code : codes)
    if (*stacked++ != code) return false;
  return true;
}

void MultistatusParser::Start(const char* name) {
  if (codes_.size() >= kMaxDepth) return Fail("the listing nests deeper than it may");
  // Each start tag drops the text so far, so a closing element sees only characters that came
  // after the latest start tag.
  text_.clear();
  const std::int16_t code = CodeOf(name);
  // Unknown elements are pushed too, as kOther: End pops once per element, and an unknown one in
  // between must make PathIs fail.
  codes_.push_back(code);
  if (code == kResponse) {
    current_ = MultistatusEntry{};
    href_.clear();
  }
}

// Expat may split one run of text over several calls, hence the append. The bound is checked
// first, so text_ never passes kMaxText.
void MultistatusParser::Characters(const char* bytes, int length) {
  if (codes_.empty() || !KeepsText(codes_.back())) return;
  if (text_.size() + static_cast<std::size_t>(length) > kMaxText)
    return Fail("a text of the listing is longer than " + std::to_string(kMaxText) + " bytes");
  text_.append(bytes, static_cast<std::size_t>(length));
}

void MultistatusParser::End() {
  if (codes_.empty()) return;
  const std::int16_t code = codes_.back();
  auto& properties = current_.properties;
  auto& versions = current_.versions;
  // True for a direct child of prop inside propstat inside response; the same name elsewhere is
  // ignored.
  const bool inProp = codes_.size() >= 4 && PathIs({code, kProp, kPropstat, kResponse});
  switch (code) {
    case kHref:
      if (PathIs({kHref, kResponse})) {
        href_ = text_;
        // An entry exists once its response has a direct href, whatever properties follow.
        properties.exists = true;
      } else if (PathIs({kHref, kCheckedIn, kProp, kPropstat, kResponse})) {
        versions.checkedIn = text_;
      }
      break;
    case kCreationDate:
    case kLastModified:
      if (inProp && gHost.conduit) {
        DateTimeRec date{};
        // A date that does not parse clears the known flag and leaves the stored date untouched.
        const bool known = gHost.conduit->ParseHTTPDate(text_.c_str(), &date);
        (code == kCreationDate ? properties.creationKnown : properties.modifiedKnown) = known;
        if (known) (code == kCreationDate ? properties.creation : properties.modified) = date;
      }
      break;
    case kContentLength:
      if (inProp) properties.length = std::strtoll(text_.c_str(), nullptr, 10);
      break;
    case kETag:
      if (inProp) properties.etag = text_;
      break;
    case kCollection:
      if (PathIs({kCollection, kResourceType, kProp, kPropstat, kResponse})) {
        properties.folder = true;
        properties.folderSize = -1;
      }
      break;
    case kVersionName:
      if (inProp) versions.name = text_;
      break;
    case kCreator:
      if (inProp) versions.creator = text_;
      break;
    case kComment:
      if (inProp) {
        versions.comment = text_;
        // Set for an empty comment element too, which tells an empty comment from none.
        versions.hasComment = true;
      }
      break;
    case kResponse:
      EndResponse();
      break;
    default:
      break;
  }
  // Popped last, because PathIs above expects the closing element on top of the stack.
  codes_.pop_back();
}

std::string MultistatusParser::EntryURL(const std::string& href) {
  ConduitURLParts hrefParts{};
  hrefParts.size = sizeof hrefParts;
  ConduitURLParts baseParts{};
  baseParts.size = sizeof baseParts;
  if (gHost.conduit->SplitURL(href.c_str(), &hrefParts) != kConduitURLOk ||
      gHost.conduit->SplitURL(base_.c_str(), &baseParts) != kConduitURLOk)
    return {};
  const bool hrefHasScheme = hrefParts.scheme.length > 0;
  const std::string_view scheme =
      hrefHasScheme ? Part(href.c_str(), hrefParts.scheme) : Part(base_.c_str(), baseParts.scheme);
  const std::string_view host = hrefParts.host.length > 0 ? Part(href.c_str(), hrefParts.host)
                                                          : Part(base_.c_str(), baseParts.host);
  std::string url(scheme);
  url += "://";
  url += host;
  // The port is taken from base_ alone. It is written only for http and https, and only when it is
  // not the scheme's default: https with 443 adds nothing, https with 8443 adds ":8443".
  const std::int32_t port = baseParts.port;
  const std::string schemeText(scheme);
  const bool http = strcasecmp(schemeText.c_str(), "http") == 0;
  const bool https = strcasecmp(schemeText.c_str(), "https") == 0;
  if (port != 0 && ((http && port != 80) || (https && port != 443)))
    url += ":" + std::to_string(port);
  // No slash is added between host and path, so the path part has to bring its own.
  url += Part(href.c_str(), hrefParts.path);
  return WithoutTrailingSlashes(std::move(url));
}

void MultistatusParser::EndResponse() {
  // Without the conduit table a response is passed over: no entry, no error.
  if (!gHost.conduit) return;
  current_.url = EntryURL(href_);
  if (current_.url.empty()) return Fail("an entry of the listing has no usable href");
  if (current_.url.size() > kMaxEntryURL)
    return Fail("an entry's URL is longer than " + std::to_string(kMaxEntryURL) + " bytes");
  if (selection_ != EntrySelection::kAll) {
    std::int32_t error = 0;
    // Any answer but 1 counts as a different URL. kSelf then drops the entry and kChildren keeps
    // it; for the base URL itself it is the other way round.
    const bool same = CompareURLs(current_.url.c_str(), base_.c_str(), kSameEntry, &error) == 1;
    if (same != (selection_ == EntrySelection::kSelf)) return;
  }
  // Comes after the selection, so entries that were filtered out do not count toward the bound.
  if (entries_.size() >= kMaxEntries)
    return Fail("the listing holds more than " + std::to_string(kMaxEntries) + " entries");
  entries_.push_back(std::move(current_));
  current_ = MultistatusEntry{};
}

}  // namespace vidadi::dav
