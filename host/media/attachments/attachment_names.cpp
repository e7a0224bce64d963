#include "host/media/attachments/attachment_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace verdant::attachments {

namespace {

constexpr std::string_view kFallback = "attachment";
constexpr std::size_t kMaxNameBytes = 255;  // what common file systems allow

// Names that some systems take for devices, with or without an extension.
constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN", "AUX", "NUL", "COM", "LPT"};

bool IsReserved(unsigned char c) {
  return c < 0x20 || c == 0x7F ||
         std::string_view("<>:\"|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsDeviceName(const std::string& name) {
  std::string stem = name.substr(0, name.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  std::transform(stem.begin(), stem.end(), stem.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  for (const std::string_view device : kDevices) {
    if (stem == device) return true;
    const bool numbered = device == "COM" || device == "LPT";
    if (numbered && stem.size() == 4 && stem.starts_with(device) && stem[3] >= '0' &&
        stem[3] <= '9')
      return true;
  }
  return false;
}

/// Cuts at a character boundary of UTF-8 so that the name stays valid.
void LimitLength(std::string& name) {
  if (name.size() <= kMaxNameBytes) return;
  std::size_t end = kMaxNameBytes;
  while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
  name.resize(end);
}

}  // namespace

std::string SafeFileName(const std::string& fromDocument) {
  const std::size_t slash = fromDocument.find_last_of("/\\");
  const std::string last =
      slash == std::string::npos ? fromDocument : fromDocument.substr(slash + 1);
  std::string name;
  for (const char c : last)
    if (!IsReserved(static_cast<unsigned char>(c))) name += c;
  // Blanks and dots at the ends vanish on some systems and hide a name on others.
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  while (!name.empty() && (name.front() == '.' || name.front() == ' ')) name.erase(0, 1);
  if (IsDeviceName(name)) name = "_" + name;
  LimitLength(name);
  return name.empty() ? std::string(kFallback) : name;
}

}  // namespace verdant::attachments
