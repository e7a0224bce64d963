#pragma once
// CMultipartReader: the parts of a received multipart/related body, as the
// MIME standard frames them.
//
// The body is fed in blocks of any size (Feed, then Finish); each part's
// data is spooled to a temporary file that is removed when the part's
// stream is closed, so a large attachment is never held in memory. Header
// names are matched without regard to case ("Content-ID", "Content-Id"),
// values keep their colons, folded lines are joined, and the boundary and
// start parameters are read wherever they stand. A body without a boundary,
// without an opening delimiter, with an oversized header block or cut before
// the closing delimiter fails: Feed or Finish answers false and GetErrorText
// says why. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "net/http/multipart_reply.h"
#include "soap/mime/part_resolver.h"
#include "verd_types.h"

namespace vidadi::soap {

class CMultipartReader : public CPartResolver, public CMultipartReply {
 public:
  /// Header blocks longer than this are damage, not data.
  static constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

  /// Reads the boundary and start from a Content-Type header value; a value
  /// without a boundary makes a reader whose first Feed fails.
  explicit CMultipartReader(const std::string& contentType);
  /// A reader that takes its boundary from the reply's Content-Type header
  /// when the HTTP layer hands it the reply.
  CMultipartReader();
  ~CMultipartReader() override;
  CMultipartReader(const CMultipartReader&) = delete;
  CMultipartReader& operator=(const CMultipartReader&) = delete;

  /// Takes the boundary and start from a Content-Type header value.
  void SetContentType(const std::string& contentType);
  bool Feed(const char* bytes, std::size_t length);
  bool Finish();
  /// Reads a whole stream through Feed and Finish, in blocks.
  bool ReadParts(SXStream body);
  /// The HTTP layer's call: the bytes already read, then the rest of the
  /// file; raises a host error when the body does not parse.
  void ReadParts(const std::vector<HTTPHeader>& headers, std::string_view readAhead,
                 SXFile file) override;
  std::string StartContentType() const override;
  SXStream StartData() override;

  bool HasError() const { return !error_.empty(); }
  const std::string& GetErrorText() const { return error_; }
  /// A body of more than `bytes` fails with `refusal` (none by default).
  void SetLimit(std::int64_t bytes, std::string refusal) {
    limit_ = bytes;
    refusal_ = std::move(refusal);
  }
  /// True when the body failed for passing the limit.
  bool OverLimit() const { return limit_ >= 0 && fed_ > limit_; }

  CAgg GetPart(const std::string& contentId) override;
  bool HasPart(const std::string& contentId) override;
  std::vector<std::string> PartIds() override { return ids_; }

  /// The Content-ID of the root part ("<...>"): the start parameter, else
  /// the first part's.
  const std::string& start() const { return start_; }
  /// A header of a part (name in any case), "" when it has none.
  std::string PartHeader(const std::string& contentId, const std::string& name) const;

 private:
  enum class State { kPreamble, kHeaders, kData, kEpilogue };
  struct Part {
    std::map<std::string, std::string> headers;  // lower-case name to value
    CAgg data;  // a stream value that closes the spooled file's stream
  };
  struct OpenPart;

  bool Fail(const std::string& why);
  bool Step(bool atEnd);
  bool StepPreamble(bool atEnd);
  bool StepHeaders(bool atEnd);
  bool StepData(bool atEnd);
  /// After a delimiter: "--" closes, anything else up to the line end is
  /// padding. Answers false while more bytes are needed.
  enum class Delimiter { kNeedMore, kNone, kNextPart, kClose };
  /// Reads what follows a delimiter at `at`; `end` is where its line ends.
  Delimiter AfterDelimiter(std::size_t at, bool atEnd, std::size_t& end) const;
  void StartPart();
  void WriteData(const char* bytes, std::size_t length);
  void EndPart();

  std::int64_t limit_ = -1;
  std::int64_t fed_ = 0;
  std::string refusal_;
  std::string delimiter_;  // "--" + boundary
  std::string start_;
  std::string error_;
  std::string buffer_;
  std::size_t headerBytes_ = 0;
  State state_ = State::kPreamble;
  std::unique_ptr<OpenPart> open_;
  std::map<std::string, Part> parts_;
  std::vector<std::string> ids_;
};

/// The value of a parameter of a header value ("name=value" or
/// name="value" after a ";"), names compared without regard to case.
std::string HeaderParameter(const std::string& headerValue, const std::string& name);

}  // namespace vidadi::soap
