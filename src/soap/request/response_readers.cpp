#include "soap/request/response_readers.h"

#include <algorithm>

#include "core/text/text_string.h"
#include "net/http/network_texts.h"
#include "soap/envelope/owned_bytes_stream.h"
#include "soap/envelope/soap_members.h"
#include "soap/xml/xml_text.h"

namespace vidadi::soap {

namespace {

constexpr std::size_t kBodyBlock = std::size_t{1} << 20;

}  // namespace

std::string CXMLResponseReader::ErrorText() {
  if (meter_.exceeded()) return meter_.Refusal();
  if (!finished_ && !parser_.HasError()) {
    const CTextStringPtr text(LoadLocalizedTextString(IDS_NETWORK_ABORTED));
    return Utf8Of(text.get());
  }
  const CTextStringPtr text(parser_.GetErrorText());
  return Utf8Of(text.get());
}

bool CXMLResponseReader::Consume(const char* bytes, std::size_t length) {
  if (finished_ || !meter_.Take(length)) return false;
  if (length == 0) finished_ = true;
  parser_.ParseChunk(bytes, static_cast<std::int32_t>(length), length == 0);
  return !parser_.HasError();
}

std::string CRawResponseReader::ErrorText() {
  if (meter_.exceeded()) return meter_.Refusal();
  const CTextStringPtr text(LoadLocalizedTextString(HTTPStatusStringId(status_)));
  return Utf8Of(text.get());
}

bool CRawResponseReader::Consume(const char* bytes, std::size_t length) {
  if (!meter_.Take(length)) {
    std::vector<std::string>().swap(body_);
    return false;
  }
  if (length > 0) {
    if (body_.empty() || body_.back().size() + length > kBodyBlock) {
      body_.emplace_back();
      body_.back().reserve(std::max(length, kBodyBlock));
    }
    body_.back().append(bytes, length);
    any_ = true;
  }
  return true;
}

CAgg CRawResponseReader::TakeBody() {
  if (!any_) return CAgg();
  return OwnedStreamValue(OpenOwnedBytesStream(std::move(body_)));
}

}  // namespace vidadi::soap
