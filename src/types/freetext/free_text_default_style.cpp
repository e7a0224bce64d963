// The default style ("DS") of a FreeText: its "DA" font, size and colour as
// the CSS text that readers of the rich contents take for unstyled runs.

#include <string>
#include <vector>

#include "appearance/cssfont/css_font_data.h"
#include "appearance/fonts/font_resources.h"
#include "core/fonts/standard_fonts.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/text_string.h"
#include "types/freetext/pd_free_text.h"

namespace vidadi {

void CPDFreeText::RebuildDefaultStyle() {
  const ZilObj resources = GetFormDefaultResources(GetZilDoc());
  const SXAtom baseFont = GetDAFont() == kNullAtom ? pdf_names::gHelvetica.Get() : GetDAFont();
  ZilObj font = GetFontResource(resources, ResourceNameFromBaseFont(baseFont));
  if (gHost.zil->ObjectType(font) != kZilDict) {
    // A font the form cannot make: the one its resources offer instead.
    CSSFontData fallback(resources);
    const SXAtom resolved = fallback.ResolveResourceFont(true);
    if (resolved == kNullAtom) return;
    font = GetFontResource(resources, resolved);
    if (gHost.zil->ObjectType(font) != kZilDict) return;
  }
  CSSStyleData style(resources);
  style.MatchFont(font);
  // A standard font's dictionary names no family of its own; CSS needs one.
  std::erase_if(style.families, [](const CSSFontData::FamilyEntry& entry) {
    const char* name = entry.family == kNullAtom ? nullptr : gHost.core->AtomText(entry.family);
    return name == nullptr || *name == '\0';
  });
  if (style.families.empty() &&
      (style.genericFamily == kNullAtom || style.genericFamily == SXAtom{0}))
    style.families.push_back({baseFont, ResourceNameFromBaseFont(baseFont)});
  ColorValue color{};
  GetStrokeColor(color);
  style.SetStyle(color, kRunAlignLeft, CSSStyleData::Decoration{}, Fixed::FromInt(-1));
  const std::string css = style.FormatStyleText(GetDAFontSize());
  CTextStringPtr text(TextString::Create(css.c_str(), kTextPDF));
  SetTextKey(pdf_names::gDS.Get(), text.get(), nullptr);
}

}  // namespace vidadi
