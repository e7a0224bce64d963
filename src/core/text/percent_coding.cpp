#include "core/text/percent_coding.h"

#include <cstring>
#include <functional>
#include <string_view>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_memory.h"

namespace vidadi {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
// Raised when the work buffer for decoding cannot be had.
constexpr std::int32_t kErrNoWorkBuffer = 0x40000002;

constexpr EscapeSet MakeSet(std::string_view extra, bool withComponentMarks) {
  EscapeSet set{};
  const auto add = [&set](unsigned byte) {
    set[byte / 8] |= static_cast<std::uint8_t>(1u << (byte % 8));
  };
  for (unsigned byte = 0; byte <= 0x20; ++byte) add(byte);
  for (unsigned byte = 0x7F; byte <= 0xFF; ++byte) add(byte);
  for (const char c : extra) add(static_cast<unsigned char>(c));
  if (withComponentMarks) {
    for (const char c : std::string_view("$&/:;=?@|")) add(static_cast<unsigned char>(c));
  }
  return set;
}

constexpr std::string_view kURLMarks = "\"#%<>[\\]^`{}~";

bool IsSet(const EscapeSet& set, unsigned char byte) { return (set[byte / 8] >> (byte % 8)) & 1; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// Collects output up to a capacity while counting all of it.
class Output {
 public:
  Output(char* out, std::size_t* count) : out_(out), capacity_(out ? *count : 0) {}
  void Put(char c) {
    if (written_ < capacity_) out_[written_] = c;
    ++written_;
  }
  CoderResult Finish(std::size_t* count) const {
    *count = written_;
    return written_ > capacity_ ? kCoderTooSmall : kCoderDone;
  }
  std::size_t size() const { return written_; }

 private:
  char* out_;
  std::size_t capacity_;
  std::size_t written_ = 0;
};

bool StartsEscape(const char* bytes, std::size_t n, std::size_t i) {
  return bytes[i] == '%' && i + 2 < n && HexValue(bytes[i + 1]) >= 0 && HexValue(bytes[i + 2]) >= 0;
}

using Coder = std::function<CoderResult(char*, std::size_t*)>;

char* TransformToNewBuffer(std::size_t* length, const Coder& coder) {
  std::size_t ignored = 0;
  if (length == nullptr) length = &ignored;
  *length = 0;
  std::size_t size = 0;
  const CoderResult measured = coder(nullptr, &size);
  if (measured != kCoderDone && measured != kCoderTooSmall) return nullptr;
  auto* block = static_cast<char*>(HostCallocNoRaise(size + 4, 1));
  if (block == nullptr) return nullptr;
  std::size_t written = size;
  if (coder(block, &written) != kCoderDone) {
    HostFree(block);
    return nullptr;
  }
  block[written] = 0;
  *length = written;
  return block;
}

// Well-formed UTF-8 holding at least one multi-byte character.
bool IsMultiByteUTF8(const char* bytes, std::size_t n) {
  bool multiByte = false;
  for (std::size_t i = 0; i < n;) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t follow = 0;
    if (lead < 0xC0 || lead > 0xFD) return false;  // a continuation byte out of place
    // The lead's run of high bits announces 1 to 5 continuation bytes.
    for (unsigned bit = 0x20; (lead & bit) != 0 && follow < 4; bit >>= 1) ++follow;
    ++follow;
    if (i + follow >= n) return false;  // a sequence left open
    for (std::size_t k = 1; k <= follow; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if (next < 0x80 || next > 0xBF) return false;
    }
    multiByte = true;
    i += follow + 1;
  }
  return multiByte;
}

}  // namespace

const EscapeSet kURLEscapeSet = MakeSet(kURLMarks, false);
const EscapeSet kComponentEscapeSet = MakeSet(kURLMarks, true);

CoderResult PercentEncodeBuffer(const char* bytes, std::size_t n, char* out, std::size_t* count,
                                bool spaceAndHashOnly, const EscapeSet& set) {
  Output output(out, count);
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    bool escape = spaceAndHashOnly ? (byte == ' ' || byte == '#') : IsSet(set, byte);
    if (byte == '%') escape = !StartsEscape(bytes, n, i);
    if (!escape) {
      output.Put(static_cast<char>(byte));
      continue;
    }
    output.Put('%');
    output.Put(kHexDigits[byte >> 4]);
    output.Put(kHexDigits[byte & 0xF]);
  }
  return output.Finish(count);
}

CoderResult PercentEncodeURL(const char* bytes, std::size_t n, char* out, std::size_t* count,
                             bool spaceAndHashOnly) {
  return PercentEncodeBuffer(bytes, n, out, count, spaceAndHashOnly, kURLEscapeSet);
}

CoderResult PercentEncodeComponent(const char* bytes, std::size_t n, char* out,
                                   std::size_t* count) {
  return PercentEncodeBuffer(bytes, n, out, count, false, kComponentEscapeSet);
}

CoderResult PercentDecodeBuffer(const char* bytes, std::size_t n, char* out, std::size_t* count,
                                PercentDecoding how) {
  Output output(out, count);
  for (std::size_t i = 0; i < n; ++i) {
    if (bytes[i] != '%') {
      output.Put(bytes[i]);
      continue;
    }
    if (StartsEscape(bytes, n, i)) {
      const int high = HexValue(bytes[i + 1]);
      if (!how.highBytesOnly || high >= 8) {
        output.Put(static_cast<char>(high * 16 + HexValue(bytes[i + 2])));
        i += 2;
      } else {
        output.Put('%');
      }
      continue;
    }
    if (how.strict) {
      *count = output.size();
      return kCoderMalformed;
    }
    output.Put('%');
  }
  return output.Finish(count);
}

CoderResult Latin1ToUTF8(const char* bytes, std::size_t n, char* out, std::size_t* count) {
  Output output(out, count);
  for (std::size_t i = 0; i < n; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x80) {
      output.Put(static_cast<char>(byte));
    } else {
      output.Put(static_cast<char>(0xC0 + (byte >> 6)));
      output.Put(static_cast<char>(0x80 + (byte & 0x3F)));
    }
  }
  return output.Finish(count);
}

char* PercentEncode(const char* bytes, std::size_t n, std::size_t* length, bool spaceAndHashOnly) {
  return TransformToNewBuffer(length, [&](char* out, std::size_t* count) {
    return PercentEncodeURL(bytes, n, out, count, spaceAndHashOnly);
  });
}

char* PercentDecode(const char* bytes, std::size_t n, std::size_t* length, PercentDecoding how) {
  return TransformToNewBuffer(length, [&](char* out, std::size_t* count) {
    return PercentDecodeBuffer(bytes, n, out, count, how);
  });
}

char* PercentEncodeHostText(SXText text) {
  if (text == nullptr) return nullptr;
  const CHostBlock utf8(gHost.sxExtra->TextBytes(text, 2, nullptr));
  char* encoded = PercentEncode(utf8.get(), std::strlen(utf8.get()), nullptr, false);
  if (encoded == nullptr) RaiseHostError(kErrNoMemory, "out of memory while percent-encoding");
  return encoded;
}

void SetHostTextFromPercentEncoded(SXText text, const char* bytes, std::size_t n,
                                   bool highBytesOnly) {
  const std::size_t capacity = 2 * n;
  const CHostBlock work(HostCallocNoRaise(capacity + 1, 1));
  if (work.get() == nullptr)
    RaiseHostError(kErrNoWorkBuffer, "out of memory while percent-decoding");
  std::size_t count = capacity;
  const bool decoded =
      PercentDecodeBuffer(bytes, n, work.get(), &count,
                          {.highBytesOnly = highBytesOnly, .strict = true}) == kCoderDone;
  if (!decoded || !IsMultiByteUTF8(work.get(), count)) {
    count = capacity;
    if (Latin1ToUTF8(bytes, n, work.get(), &count) != kCoderDone) count = 0;
  }
  gHost.sxExtra->SetTextFromSizedUnicode(text, work.get(), count, 2);
}

}  // namespace vidadi
