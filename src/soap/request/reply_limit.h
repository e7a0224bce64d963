#pragma once
// How large a reply to a script's SOAP or raw request may be. The reply is
// read into memory (a raw one whole, a SOAP one as its element tree), so a
// server could otherwise fill the memory of whoever opened a document whose
// script calls it. The user may allow more in the Internet preferences
// (the number "ReplyLimitMB"; 64 when none is set).

#include <cstdint>
#include <string>

namespace vidadi::soap {

inline constexpr std::int32_t kDefaultReplyLimitMB = 64;

/// The limit now in force, in bytes (read from the preferences each time).
std::int64_t ReplyLimitBytes();

/// Counts a reply's bytes against the limit of its request.
class ReplyMeter {
 public:
  ReplyMeter() : limit_(ReplyLimitBytes()) {}
  explicit ReplyMeter(std::int64_t limit) : limit_(limit) {}
  /// False once the bytes so far are more than the limit.
  bool Take(std::size_t length) {
    taken_ += static_cast<std::int64_t>(length);
    return taken_ <= limit_;
  }
  bool exceeded() const { return taken_ > limit_; }
  std::int64_t limit() const { return limit_; }
  /// What the user reads when the reply was refused.
  std::string Refusal() const;

 private:
  std::int64_t limit_;
  std::int64_t taken_ = 0;
};

}  // namespace vidadi::soap
