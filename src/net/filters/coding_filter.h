#pragma once
// Filters that encode or decode hexadecimal and base64 text as it passes:
// each turns input bytes into output bytes and keeps back what it cannot
// turn yet (an odd hex digit, a part of a base64 group). No host calls.

#include <memory>
#include <string>
#include <string_view>

namespace vidadi {

/// What the callers pass for the coding: 1 hexadecimal, anything else base64.
inline constexpr int kHexCoding = 1;
inline constexpr int kBase64Coding = 0;

class CFilter {
 public:
  virtual ~CFilter() = default;
  /// Appends to `output` what `input` gives, carrying what is left over.
  /// An empty input flushes: whatever is carried is turned out as the
  /// coding's end requires.
  virtual void Transform(std::string_view input, std::string& output) = 0;
  /// How many source bytes to read for about `wanted` output bytes.
  virtual std::size_t SourceBytesFor(std::size_t wanted) const { return wanted; }
  bool HasCarry() const { return !carry_.empty(); }

 protected:
  std::string carry_;
};

/// Upper-case digits, high half first.
class CHexEncoder : public CFilter {
 public:
  void Transform(std::string_view input, std::string& output) override;
  std::size_t SourceBytesFor(std::size_t wanted) const override;
};

/// Pairs of digits; a character that is not a digit counts as 0; an odd
/// last digit is carried (and dropped at the end).
class CHexDecoder : public CFilter {
 public:
  void Transform(std::string_view input, std::string& output) override;
};

/// Standard alphabet, "=" padding at the end, no line breaks.
class CBase64Encoder : public CFilter {
 public:
  void Transform(std::string_view input, std::string& output) override;
  std::size_t SourceBytesFor(std::size_t wanted) const override;
};

/// Skips white space; "=" ends a group early; a character outside the
/// alphabet ends the decoding (what follows it is dropped).
class CBase64Decoder : public CFilter {
 public:
  void Transform(std::string_view input, std::string& output) override;

 private:
  bool stopped_ = false;
};

std::unique_ptr<CFilter> NewEncoder(int coding);
std::unique_ptr<CFilter> NewDecoder(int coding);

}  // namespace vidadi
