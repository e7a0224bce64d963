/*
 * Parses the bytes of a DNS response in one forward pass. The questions are stepped over, then
 * each answer record is sorted by its type into instances, services or texts. Reader does the
 * checked reading of numbers and names, and one offset is carried from field to field; the length
 * each record declares decides where the next one starts.
 */
#include "soap/discovery/dns_message.h"

namespace vidadi::discovery {

namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordFixedSize = 10;  // type, class, time to live, data length
constexpr std::size_t kMaxNameLength = 255;
// The top two bits of a length byte tell its kind: both set is a pointer, both clear a plain label
// of up to 63 bytes, and a mix is refused.
constexpr unsigned char kPointerBits = 0xC0;

/// Bounds-checked reading of one message.
class Reader {
 public:
  Reader(const unsigned char* message, std::size_t length) : m_(message), n_(length) {}

  // Numbers are stored high byte first: 0x01 0xBB reads as 443. On failure `value` keeps what it
  // had.
  bool U16(std::size_t at, std::uint16_t& value) const {
    if (at + 2 > n_) return false;
    value = static_cast<std::uint16_t>((m_[at] << 8) | m_[at + 1]);
    return true;
  }

  /// A dotted name at `at` (every label followed by "."); `next` is the
  /// offset after the name where it stood. A pointer must lead to an
  /// earlier offset than the one it stands at, so every jump goes back and
  /// the walk ends.
  bool Name(std::size_t at, std::string& name, std::size_t& next, std::string& why) const {
    name.clear();
    bool jumped = false;
    std::size_t position = at;
    for (;;) {
      if (position >= n_) return Fail(why, "a name runs past the end of the answer");
      const unsigned char length = m_[position];
      if ((length & kPointerBits) == kPointerBits) {
        if (position + 2 > n_) return Fail(why, "a name pointer is cut short");
        // The low six bits and the next byte form the offset from the start of the message: C0 0C
        // leads to 12, the first byte after the header.
        const std::size_t target = ((length & 0x3F) << 8) | m_[position + 1];
        // Only the first pointer fixes `next`, since the name takes up space only up to there: 3
        // "Web" C0 0C occupies six bytes, however long the name it expands to.
        if (!jumped) next = position + 2;
        if (target >= position) return Fail(why, "a name pointer does not point back");
        jumped = true;
        position = target;
        continue;
      }
      if ((length & kPointerBits) != 0) return Fail(why, "a name has a label of unknown kind");
      if (length == 0) {
        if (!jumped) next = position + 1;
        return true;
      }
      if (position + 1 + length > n_) return Fail(why, "a label runs past the end of the answer");
      name.append(reinterpret_cast<const char*>(m_ + position + 1), length);
      name += '.';
      // This limit also ends a walk that the backward rule alone would not: a label at 12 followed
      // by a pointer to 12 jumps back each time, but adds to the name on every round until it
      // passes 255.
      if (name.size() > kMaxNameLength) return Fail(why, "a name is longer than 255 bytes");
      position += 1 + length;
    }
  }

  static bool Fail(std::string& why, const char* text) {
    why = text;
    return false;
  }

  const unsigned char* bytes() const { return m_; }

 private:
  const unsigned char* m_;
  std::size_t n_;
};

}  // namespace

bool ReadDnsAnswer(const unsigned char* message, std::size_t length, DnsAnswer& answer,
                   std::string& why) {
  const Reader reader(message, length);
  std::uint16_t questions = 0, answers = 0;
  if (length < kHeaderSize || !reader.U16(4, questions) || !reader.U16(6, answers))
    return Reader::Fail(why, "the answer is shorter than its header");
  DnsAnswer read;
  std::size_t at = kHeaderSize;
  std::string name;
  for (std::uint16_t index = 0; index < questions; ++index) {
    // `at` goes in by value and comes back as `next`, so one variable can serve as both.
    if (!reader.Name(at, name, at, why)) return false;
    // Skips the question's type and class, two bytes each.
    at += 4;
    if (at > length) return Reader::Fail(why, "a question runs past the end of the answer");
  }
  for (std::uint16_t index = 0; index < answers; ++index) {
    std::string owner;
    if (!reader.Name(at, owner, at, why)) return false;
    std::uint16_t type = 0, dataLength = 0;
    // The data length is the last of the fixed fields, so reading it at offset 8 also proves that
    // all ten bytes are there.
    if (!reader.U16(at, type) || !reader.U16(at + 8, dataLength))
      return Reader::Fail(why, "a record is cut short");
    const std::size_t data = at + kRecordFixedSize;
    const std::size_t end = data + dataLength;
    if (end > length) return Reader::Fail(why, "a record's data runs past the end of the answer");
    std::size_t after = 0;
    switch (type) {
      case kTypeTXT: {
        // Several TXT records of one owner add to the same text. The strings 3 "a=1" and 3 "b=2"
        // become "a=1\nb=2\n".
        std::string& text = read.texts[owner];
        for (std::size_t piece = data; piece < end;) {
          const std::size_t size = message[piece];
          if (piece + 1 + size > end) return Reader::Fail(why, "a TXT string overruns its record");
          text.append(reinterpret_cast<const char*>(message + piece + 1), size);
          text += '\n';
          piece += 1 + size;
        }
        break;
      }
      case kTypeSRV: {
        SrvTarget service;
        // Six bytes of numbers, the port being the last two, and at least one byte of name.
        if (dataLength < 7 || !reader.U16(data + 4, service.port))
          return Reader::Fail(why, "an SRV record is cut short");
        if (!reader.Name(data + 6, service.target, after, why)) return false;
        // Name checks only against the whole message, so the record's own end has to be checked
        // afterwards.
        if (after > end) return Reader::Fail(why, "an SRV target overruns its record");
        read.services[owner] = std::move(service);
        break;
      }
      case kTypePTR: {
        std::string instance;
        if (!reader.Name(data, instance, after, why)) return false;
        if (after > end) return Reader::Fail(why, "a PTR name overruns its record");
        read.instances.push_back(std::move(instance));
        break;
      }
      default:
        break;
    }
    // Goes by the declared length, not by what was parsed, so types not read here and spare bytes
    // are passed over.
    at = end;
  }
  answer = std::move(read);
  return true;
}

}  // namespace vidadi::discovery
