#include "ui/strings/ui_strings.h"

#include <array>
#include <cstring>
#include <string_view>

#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/c_text.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"

namespace vidadi {

namespace {

constexpr std::size_t kLanguageCodeSize = 8;
constexpr Fixed kJapaneseLabelSize{0xA8000};  // 10.5
constexpr Fixed kLabelSize{0xC0000};          // 12.0

std::string_view LanguageCode(std::array<char, kLanguageCodeSize>& buffer) {
  gHost.verdView->GetLanguageCode(buffer.data(), buffer.size());
  buffer.back() = '\0';
  return buffer.data();
}

}  // namespace

bool LoadUIStringByKey(const char* key, SXText text) {
  if (text == nullptr || key == nullptr) return false;
  const StVerdResourceContext pluginResources;
  LoadStringResourceByName(key, text);
  return true;
}

bool IsJapaneseUI() {
  std::array<char, kLanguageCodeSize> buffer{};
  return LanguageCode(buffer) == "JPN";
}

bool IsCJKUILanguage() {
  std::array<char, kLanguageCodeSize> buffer{};
  const std::string_view code = LanguageCode(buffer);
  return code == "JPN" || code == "KOR" || code == "CHS" || code == "CHT";
}

}  // namespace vidadi
