#include "core/text/pdf_number_text.h"

#include <array>
#include <string_view>

#include "core/host/host_tables.h"

namespace vidadi {
namespace {

constexpr std::size_t kNumberBuffer = 34;
constexpr std::string_view kEscapedInNames = "%()<>[]{}/#";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr unsigned char kFirstVisible = 33;
constexpr unsigned char kLastVisible = 126;

}  // namespace

std::string FixedText(Fixed value, int digits) {
  std::array<char, kNumberBuffer> buffer{};
  const std::size_t length =
      gHost.support->FixedToText(value, buffer.data(), buffer.size(), digits);
  return std::string(buffer.data(), length);
}

std::string FormatName(SXAtom atom) {
  std::string token = "/";
  for (const char ch : std::string_view(gHost.core->AtomText(atom))) {
    const auto byte = static_cast<unsigned char>(ch);
    // Every byte is kept, escaped when it is not plainly visible: a name that
    // lost bytes would not find its resource.
    if (byte < kFirstVisible || byte > kLastVisible ||
        kEscapedInNames.find(ch) != std::string_view::npos) {
      token += '#';
      token += kHexDigits[byte >> 4];
      token += kHexDigits[byte & 0xF];
    } else {
      token += ch;
    }
  }
  return token;
}

}  // namespace vidadi
