/*
 * Answers what a host system font is called and whether it may be used, asking the host's font
 * tables anew on each call. Platform data is held by a scope object, so an early return releases
 * it too. The display name is put together from the family name and a localized pattern picked by
 * the style kind. Most results go into the caller's text object, while the Mac name lives in a
 * static buffer.
 */
#include "appearance/fonts/sys_font_names.h"

#include <array>
#include <cstring>

#include "core/host/host_tables.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

constexpr std::size_t kMacNameSize = 256;

// Releases the platform data when the scope ends.
class PlatformData {
 public:
  explicit PlatformData(PDSysFont font) : data_(gHost.pdSysFont->AcquirePlatformData(font)) {}
  ~PlatformData() { gHost.pdSysFont->ReleasePlatformData(data_); }
  PlatformData(const PlatformData&) = delete;
  PlatformData& operator=(const PlatformData&) = delete;
  const PDSysFontPlatformData* get() const { return data_; }

 private:
  PDSysFontPlatformData* data_;
};

constexpr std::array<StringId, 4> kStylePatterns = {IDS_FONTNAME_NORMAL, IDS_FONTNAME_BOLD,
                                                    IDS_FONTNAME_ITALIC, IDS_FONTNAME_BOLDITALIC};

}  // namespace

bool IsSysFontUsable(PDSysFont font, std::int32_t mode) {
  if (!IsPresent(gHost.pdSysFont)) return true;
  PDSysFontAttributes attributes{};
  attributes.size = sizeof attributes;
  gHost.pdSysFont->GetAttributes(font, &attributes);
  if ((attributes.flags & kSysFontUnusable) != 0) return false;
  // The embedding ban counts only in mode 1; a font that carries it still passes in other modes.
  return !((attributes.flags & kSysFontNotEmbeddable) != 0 && mode == kSysFontModeEmbedded);
}

const char* GetSysFontMacName(PDSysFont font) {
  static std::array<char, kMacNameSize> buffer;
  const PlatformData data(font);
  if (data.get() == nullptr) return nullptr;
  // At most 255 bytes are copied, and strncpy adds no terminator to a name that long, hence the
  // zero set by hand.
  std::strncpy(buffer.data(), data.get()->familyName, buffer.size() - 1);
  buffer.back() = '\0';
  return buffer.data();
}

void GetSysFontFamilyName(PDSysFont font, SXText text) { gHost.coreTool->SysFontName(font, text); }

std::int32_t SysFontStyleKind(PDSysFont font) {
  const std::int32_t kind = gHost.coreTool->SysFontStyleKind(font);
  // Kinds outside 1 to 3 fold to 0, so the result can index the four entries of kStylePatterns.
  return kind >= 1 && kind <= 3 ? kind : 0;
}

void GetSysFontDisplayName(PDSysFont font, SXText text) {
  CHostText family;
  GetSysFontFamilyName(font, family.get());
  CHostText pattern(kStylePatterns[static_cast<std::size_t>(SysFontStyleKind(font))]);
  if (family.IsEmpty() || pattern.IsEmpty()) return;
  pattern.ReplacePlaceholder("%s", family);
  // The size is handed over in bytes: 10 UTF-16 units make 20.
  const char16_t* units = gHost.sxExtra->TextUnicode(pattern.get());
  gHost.sxExtra->SetTextFromSizedUnicode(
      text, units, static_cast<std::size_t>(pattern.Length()) * 2, kUnicodeUTF16Native);
}

void GetSysFontName(PDSysFont font, SXText text, bool familyOnly) {
  const PlatformData data(font);
  if (data.get() == nullptr) return;
  if (familyOnly) {
    GetSysFontFamilyName(font, text);
  } else {
    GetSysFontDisplayName(font, text);
  }
}

}  // namespace vidadi
