/*
 * Encodes and decodes hexadecimal and base64 behind the one Transform call, chosen by the two
 * factory functions at the end. Input may be cut at any byte: a decoder or the base64 encoder
 * keeps an incomplete group in its members and goes on with it at the next call. The final call
 * must set `flush`, or the base64 filters hold back their last partial group. Each object serves
 * one run of input, since its state carries over between calls.
 */
#include "net/filters/byte_filters.h"

#include <array>
#include <cstdint>

namespace vidadi {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

class CHexEncoder : public CFilter {
 public:
  bool Transform(std::string_view in, bool, std::string& out) override {
    for (const char c : in) {
      // Unsigned first: a negative char would shift to a negative index.
      const auto byte = static_cast<unsigned char>(c);
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xF];
    }
    return true;
  }
};

// White space is skipped, and pairs may span calls: "4" in one call and "1" in the next give the
// byte 0x41.
class CHexDecoder : public CFilter {
 public:
  bool Transform(std::string_view in, bool, std::string& out) override {
    for (const char c : in) {
      if (IsSpace(c)) continue;
      const int digit = Value(c);
      if (high_ < 0) {
        high_ = digit;
      } else {
        out += static_cast<char>((high_ << 4) | digit);
        high_ = -1;
      }
    }
    return true;  // a last odd digit is dropped at the end
  }

 private:
  static int Value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Any other character counts as digit 0, so "4G" decodes to 0x40 and no input is refused.
    return 0;
  }
  // The first digit of an open pair, 0 to 15; -1 when none is waiting.
  int high_ = -1;
};

class CBase64Encoder : public CFilter {
 public:
  bool Transform(std::string_view in, bool flush, std::string& out) override {
    for (const char c : in) {
      group_[count_++] = static_cast<unsigned char>(c);
      if (count_ == 3) Emit(out);
    }
    if (flush && count_ > 0) Emit(out);
    return true;
  }

 private:
  // Writes four characters for the one to three bytes in group_. A lone "M" (77) gives 19 and 16,
  // hence "TQ=="; "Man" gives "TWFu". Slots at or beyond count_ may hold bytes of an earlier
  // group, so they are masked out by the tests on count_.
  void Emit(std::string& out) {
    const std::uint32_t bits =
        (group_[0] << 16) | (count_ > 1 ? group_[1] << 8 : 0) | (count_ > 2 ? group_[2] : 0);
    out += kBase64[(bits >> 18) & 63];
    out += kBase64[(bits >> 12) & 63];
    out += count_ > 1 ? kBase64[(bits >> 6) & 63] : '=';
    out += count_ > 2 ? kBase64[bits & 63] : '=';
    count_ = 0;
  }
  std::array<std::uint32_t, 3> group_{};
  int count_ = 0;
};

class CBase64Decoder : public CFilter {
 public:
  bool Transform(std::string_view in, bool flush, std::string& out) override {
    // Bad input stays bad, even for a flush. What was decoded before the bad character has already
    // been appended to `out`.
    if (bad_) return false;
    static const std::array<std::int8_t, 256> kValues = MakeValues();
    // Room for the whole groups in `in` plus one completed by carried digits.
    out.reserve(out.size() + in.size() / 4 * 3 + 3);
    for (const char c : in) {
      const std::int8_t value = kValues[static_cast<unsigned char>(c)];
      // Once "=" was seen, a digit falls through to the last branch and is refused; white space
      // and further "=" are still accepted.
      if (value >= 0 && padding_ == 0) {
        bits_ = (bits_ << 6) | static_cast<std::uint32_t>(value);
        if (++count_ == 4) {
          const char bytes[3] = {static_cast<char>(bits_ >> 16), static_cast<char>(bits_ >> 8),
                                 static_cast<char>(bits_)};
          out.append(bytes, 3);
          bits_ = 0;
          count_ = 0;
        }
      } else if (value == kSpace) {
        continue;
      } else if (value == kPad) {
        ++padding_;
      } else {  // outside the alphabet, or data after the end
        bad_ = true;
        return false;
      }
    }
    // Padding closes the group at once. If a second "=" comes in a later call, count_ is already 0
    // and nothing is written twice.
    if (padding_ > 0 || flush) EmitPartial(out);
    return true;
  }

 private:
  // The markers are negative so that `value >= 0` alone picks out the 64 digits.
  static constexpr std::int8_t kSpace = -2;
  static constexpr std::int8_t kPad = -3;
  static constexpr std::int8_t kBad = -1;

  static std::array<std::int8_t, 256> MakeValues() {
    std::array<std::int8_t, 256> values{};
    values.fill(kBad);
    for (int i = 0; i < 64; ++i)
      values[static_cast<unsigned char>(kBase64[i])] = static_cast<std::int8_t>(i);
    for (const char c : {' ', '\t', '\r', '\n', '\f', '\v'})
      values[static_cast<unsigned char>(c)] = kSpace;
    values['='] = kPad;
    return values;
  }

  /// A group closed by "=" (or cut by the end) gives what its digits hold.
  void EmitPartial(std::string& out) {
    // Two digits hold 12 bits, so the low 4 are dropped: "TQ" is 1232, and 1232 >> 4 is 77, "M".
    // Three digits hold 18 bits and give two bytes. A single digit holds too little for a byte and
    // is discarded.
    if (count_ == 2) out += static_cast<char>((bits_ >> 4) & 0xFF);
    if (count_ == 3) {
      out += static_cast<char>((bits_ >> 10) & 0xFF);
      out += static_cast<char>((bits_ >> 2) & 0xFF);
    }
    bits_ = 0;
    count_ = 0;
  }

  std::uint32_t bits_ = 0;
  int count_ = 0;
  int padding_ = 0;
  bool bad_ = false;
};

}  // namespace

std::unique_ptr<CFilter> NewEncoder(bool hex) {
  if (hex) return std::make_unique<CHexEncoder>();
  return std::make_unique<CBase64Encoder>();
}

std::unique_ptr<CFilter> NewDecoder(bool hex) {
  if (hex) return std::make_unique<CHexDecoder>();
  return std::make_unique<CBase64Decoder>();
}

}  // namespace vidadi
