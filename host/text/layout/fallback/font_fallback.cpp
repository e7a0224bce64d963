#include "host/text/layout/fallback/font_fallback.h"

#include <fontconfig/fontconfig.h>

#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant::text_layout {

namespace {

constexpr const char* kDefaultFamily = "sans-serif";
constexpr const char* kTrueTypeFormat = "TrueType";

/// A fontconfig pattern, destroyed with its owner.
class Pattern {
 public:
  explicit Pattern(FcPattern* pattern) : pattern_(pattern) {}
  ~Pattern() { FcPatternDestroy(pattern_); }
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;
  FcPattern* get() const { return pattern_; }

 private:
  FcPattern* pattern_;
};

class FontSet {
 public:
  explicit FontSet(FcFontSet* set) : set_(set) {}
  ~FontSet() {
    if (set_ != nullptr) FcFontSetDestroy(set_);
  }
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  int size() const { return set_ == nullptr ? 0 : set_->nfont; }
  FcPattern* at(int i) const { return set_->fonts[i]; }

 private:
  FcFontSet* set_;
};

FcPattern* PatternFor(const FontRequest& request) {
  FcPattern* pattern = FcPatternCreate();
  for (const std::string& family : request.families)
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (request.families.empty())
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kDefaultFamily));
  FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

/// The location of a font that embeds well, or nothing.
std::optional<FontLocation> UsableLocation(FcPattern* font) {
  FcChar8* format = nullptr;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
      std::string(reinterpret_cast<const char*>(format)) != kTrueTypeFormat)
    return std::nullopt;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontLocation{reinterpret_cast<const char*>(file), index};
}

bool HasCharacter(FcPattern* font, char32_t character) {
  FcCharSet* characters = nullptr;
  return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
         FcCharSetHasChar(characters, character);
}

}  // namespace

FontFallback& FontFallback::Instance() {
  static FontFallback fonts;
  return fonts;
}

FontFallback::FontFallback() {
  if (FcInit() == FcFalse) RaiseError(kErrGeneral, "text layout: fontconfig did not start");
  // No FcFini at exit: Qt and Poppler may still hold fontconfig's caches
  // then, and fontconfig aborts on them. The leak checker knows its blocks.
}

ShapingFace& FontFallback::FaceAt(const FontLocation& location) {
  std::unique_ptr<ShapingFace>& face = faces_[location];
  if (!face) face = std::make_unique<ShapingFace>(location);
  return *face;
}

ShapingFace& FontFallback::Match(const FontRequest& request) {
  if (ShapingFace* known = matches_[request]) return *known;
  const Pattern pattern(PatternFor(request));
  FcResult result = FcResultNoMatch;
  const FontSet sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  for (int i = 0; i < sorted.size(); ++i) {
    if (const std::optional<FontLocation> location = UsableLocation(sorted.at(i))) {
      ShapingFace& face = FaceAt(*location);
      matches_[request] = &face;
      return face;
    }
  }
  RaiseError(kErrGeneral, "text layout: no installed TrueType font serves the text");
}

ShapingFace* FontFallback::Cover(const FontRequest& request, char32_t character) {
  const auto key = std::make_tuple(request.bold, request.italic, character);
  if (const auto known = covers_.find(key); known != covers_.end()) return known->second;
  // Fonts that served before come first, so one script keeps one font.
  for (ShapingFace* earlier : fallbacks_)
    if (earlier->HasCharacter(character)) return covers_[key] = earlier;
  ShapingFace* found = nullptr;
  const Pattern pattern(PatternFor(FontRequest{{}, request.bold, request.italic}));
  FcResult result = FcResultNoMatch;
  const FontSet sorted(FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
  for (int i = 0; i < sorted.size() && found == nullptr; ++i) {
    if (!HasCharacter(sorted.at(i), character)) continue;
    if (const std::optional<FontLocation> location = UsableLocation(sorted.at(i))) {
      ShapingFace& face = FaceAt(*location);
      if (face.HasCharacter(character)) found = &face;
    }
  }
  if (found != nullptr) fallbacks_.push_back(found);
  covers_[key] = found;
  return found;
}

}  // namespace verdant::text_layout
