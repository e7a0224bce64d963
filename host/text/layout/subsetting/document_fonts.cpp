#include "host/text/layout/subsetting/document_fonts.h"

#include <string>

namespace verdant::text_layout {

namespace {

// Resource names of laid-out fonts: a prefix that forms' own fonts do not use.
constexpr const char* kKeyPrefix = "VdLF";

}  // namespace

EmbeddedFont& DocumentFonts::FontFor(ShapingFace& face) {
  std::unique_ptr<EmbeddedFont>& font = fonts_[&face];
  if (!font)
    font = std::make_unique<EmbeddedFont>(doc_, face, kKeyPrefix + std::to_string(fonts_.size()));
  return *font;
}

void DocumentFonts::UpdateAll() {
  for (auto& entry : fonts_) entry.second->Update();
}

DocumentFonts& FontsOfDocument(LowLevelDocument& doc) {
  // Serials are never reused, so a closed document's entry can only be stale.
  static std::map<std::uintptr_t, std::unique_ptr<DocumentFonts>> registry;
  std::erase_if(registry, [](const auto& entry) { return FindDocument(entry.first) == nullptr; });
  std::unique_ptr<DocumentFonts>& fonts = registry[doc.serial()];
  if (!fonts) fonts = std::make_unique<DocumentFonts>(doc);
  return *fonts;
}

}  // namespace verdant::text_layout
