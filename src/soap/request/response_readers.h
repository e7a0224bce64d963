#pragma once
// What reads a reply's body as it arrives: XML parsed into a compact tree
// as the blocks come, or raw bytes collected for a stream. Either stops, with
// the error that names it, at the largest reply the user allows
// (reply_limit.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "soap/request/reply_limit.h"
#include "soap/xml/compact_xml_builder.h"

namespace vidadi::soap {

class CResponseReader {
 public:
  virtual ~CResponseReader() = default;
  virtual bool IsRaw() const = 0;
  virtual bool HasError() = 0;
  virtual CAgg ErrorCode() = 0;
  virtual std::string ErrorText() = 0;
  /// One block; length 0 is the end. Answers whether to go on.
  virtual bool Consume(const char* bytes, std::size_t length) = 0;
  /// The HTTP status of the reply, once known.
  void SetStatus(std::int32_t status) { status_ = status; }

 protected:
  std::int32_t status_ = 0;
  ReplyMeter meter_;
};

/// Parses the reply as XML into a compact tree; the last block finishes the
/// parse, so a reply cut off inside the document is an error.
class CXMLResponseReader : public CResponseReader {
 public:
  bool IsRaw() const override { return false; }
  bool HasError() override { return meter_.exceeded() || parser_.HasError() || !finished_; }
  CAgg ErrorCode() override { return CAgg(parser_.GetErrorCode()); }
  std::string ErrorText() override;
  bool Consume(const char* bytes, std::size_t length) override;
  /// The reply's tree, taken over by the caller.
  CompactXMLTree TakeDocument() { return parser_.TakeTree(); }

 private:
  CCompactXMLBuilder parser_;
  bool finished_ = false;
};

/// Collects the reply's bytes; a status above 299 is an error.
class CRawResponseReader : public CResponseReader {
 public:
  bool IsRaw() const override { return true; }
  bool HasError() override { return meter_.exceeded() || status_ > 299; }
  CAgg ErrorCode() override { return CAgg(status_); }
  std::string ErrorText() override;
  bool Consume(const char* bytes, std::size_t length) override;
  /// A new stream value over the body; empty when nothing came.
  CAgg TakeBody();

 private:
  // In blocks: a reply read whole grows without a buffer that doubles (and
  // is copied, both held for a while).
  std::vector<std::string> body_;
  bool any_ = false;
};

}  // namespace vidadi::soap
