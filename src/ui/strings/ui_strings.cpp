/*
 * Asks the host for its language code and compares it with the four codes for Japanese, Korean and
 * Chinese.
 */
#include "ui/strings/ui_strings.h"

#include <array>
#include <string_view>

#include "core/host/host_tables.h"

namespace vidadi {

namespace {

constexpr std::size_t kLanguageCodeSize = 8;

// The result points into the caller's buffer, which must outlive it.
std::string_view LanguageCode(std::array<char, kLanguageCodeSize>& buffer) {
  gHost.verdView->GetLanguageCode(buffer.data(), buffer.size());
  // Ends the text inside the buffer even if the host filled all 8 bytes, so at most 7 characters
  // are read.
  buffer.back() = '\0';
  return buffer.data();
}

}  // namespace

bool IsCJKUILanguage() {
  // Zeroed first, so if the host writes nothing the code is empty and the answer is false.
  std::array<char, kLanguageCodeSize> buffer{};
  const std::string_view code = LanguageCode(buffer);
  return code == "JPN" || code == "KOR" || code == "CHS" || code == "CHT";
}

}  // namespace vidadi
