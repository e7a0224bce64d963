#pragma once
// The font of a run of rich text as a CSS declaration describes it, and the
// default-style record of a free-text comment built on it.

#include <cstdint>
#include <string>
#include <vector>

#include "appearance/richtext/run_attributes.h"
#include "core/agg/agg.h"
#include "core/agg/color_value.h"
#include "verd_fixed.h"
#include "verd_types.h"

namespace vidadi {

/// Script codes of the wanted font.
inline constexpr std::int32_t kCSSScriptAny = -1;
inline constexpr std::int32_t kCSSScriptRoman = 0;

class CSSFontData {
 public:
  /// One family of the list, with the resource font it resolved to.
  struct FamilyEntry {
    SXAtom family = kNullAtom;
    SXAtom resourceFont = kNullAtom;  // kNullAtom while unresolved
  };

  /// A record with the defaults, for fonts of the resource dictionary.
  explicit CSSFontData(ZilObj resources);
  CSSFontData(const CSSFontData&) = default;
  CSSFontData& operator=(const CSSFontData&) = default;
  virtual ~CSSFontData() = default;

  /// Weight, style, stretch and families of a run; the script becomes "any".
  virtual void SetFromAttributes(RunAttributeRecord& run);
  /// The same from a property dictionary (no Helvetica default).
  void SetFromProperties(const CAgg& properties);

  /// The "font:" shorthand at a size (0: the default text size).
  std::string FormatFontText(Fixed size) const;

  /// Takes weight, style, script, stretch and the one family from the host's
  /// attributes of a font dictionary of the resources.
  void MatchFont(ZilObj fontDict);
  /// Gives family entries the resource fonts of the same family, weight and
  /// style; true when any entry got one.
  bool MatchFamiliesToResources();
  /// Makes the standard font of the script or generic family (when it can
  /// be made) the fallback; false when it cannot.
  bool ChooseStandardFont();
  /// The resource font to use: a matched family, a standard font, a form
  /// font of the same script, or (when allowed) a Helvetica member; kNullAtom
  /// when nothing was found and no fallback is allowed.
  SXAtom ResolveResourceFont(bool allowFallback);

  std::vector<SXAtom> GetFamilyNames() const;
  /// The resource font of the first named family entry, else the fallback.
  SXAtom GetResourceFontName() const;

  // The record's fields, for the resolution and the printers.
  bool unmatched = true;
  bool useNonEmbeddable = true;
  bool useSymbolicNonEmbeddable = true;
  ZilObj resources;
  std::int32_t weight = kNormalFontWeight;
  SXAtom style;
  std::int32_t script = kCSSScriptRoman;
  SXAtom stretch;
  /// "serif", "sans-serif", "cursive", "monospace", "fantasy", "Symbol";
  /// kNullAtom when none was given.
  SXAtom genericFamily = kNullAtom;
  /// The font the record was matched to named no generic family; it is
  /// never printed, and resolving reads it as sans-serif.
  bool genericUnknown = false;
  SXAtom fallbackResourceFont = kNullAtom;
  std::vector<FamilyEntry> families;

 protected:
  /// Splits names into generic families and real ones.
  void ClassifyFamilies(const std::vector<SXAtom>& names);
};

/// The default style of a free-text comment: a font and colour, alignment,
/// decorations and size.
class CSSStyleData : public CSSFontData {
 public:
  explicit CSSStyleData(ZilObj resources);

  void SetFromAttributes(RunAttributeRecord& run) override;
  /// The lines drawn with the text.
  struct Decoration {
    bool underline = false;
    bool lineThrough = false;
  };
  void SetStyle(const ColorValue& color, RunAlignment alignment, Decoration decoration, Fixed size);

  /// The default-style string; a negative size means the record's own.
  std::string FormatStyleText(Fixed size) const;
  SXText FormatStyle(Fixed size) const;

  ColorValue color;
  RunAlignment alignment = kRunAlignLeft;
  bool underline = false;
  bool lineThrough = false;
  Fixed fontSize = Fixed::FromInt(-1);  // negative: not set
};

/// The default text size: 10.5 points under a Japanese interface, else 12.
Fixed DefaultTextFontSize();

}  // namespace vidadi
