/*
 * Fills in the family, stretch and weight entries of a font's descriptor and reads the family
 * back. SetFontDescriptorStyleKeys writes attributes the caller already has;
 * EnsureFontDescriptorStyleKeys first asks the host for them and keeps the document's flags as
 * they were. GetFontFamilyOfFontDict calls the latter when the family is missing, so what looks
 * like a read can add entries to the descriptor.
 */
#include "appearance/fonts/font_style_keys.h"

#include <cstring>

#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLightestWeight = 100;
constexpr std::int32_t kHeaviestWeight = 900;
constexpr std::uint32_t kAllDocFlags = 0xFFFFFFFFu;

const ZilTable& Zil() { return *gHost.zil.table; }

// A Type0 font has no descriptor of its own, so that of its first descendant is used. Anything of
// an unexpected type on the way ends in the null object, which callers must test for.
ZilObj DescriptorOf(ZilObj font) {
  if (Zil().ObjectType(font) != kZilDict || !gHost.pdModel->IsFontObject(font)) {
    return Zil().NewNull();
  }
  if (gHost.pdModel->FontSubtype(font) == pdf_names::gType0.Get()) {
    const ZilObj descendants = Zil().DictGet(font, pdf_names::gDescendantFonts.Get());
    if (Zil().ObjectType(descendants) != kZilArray) return Zil().NewNull();
    font = Zil().ArrayGet(descendants, 0);
    if (Zil().ObjectType(font) != kZilDict) return Zil().NewNull();
  }
  const ZilObj descriptor = Zil().DictGet(font, pdf_names::gFontDescriptor.Get());
  return Zil().ObjectType(descriptor) == kZilDict ? descriptor : Zil().NewNull();
}

// A PDF text string: single bytes when PDFDocEncoding holds the text,
// else UTF-16 with its mark.
ZilObj TextStringOf(ZilDoc doc, SXAtom atom) {
  const char* utf8 = gHost.core->AtomText(atom);
  CHostText text(utf8, std::strlen(utf8), kUnicodeUTF8);
  std::size_t count = 0;
  const char* bytes = text.GetBytes(&count, HostTextForm::kPDFText);
  // Text that yields no bytes is written as an empty string.
  return Zil().NewString(doc, false, bytes != nullptr ? bytes : "", bytes != nullptr ? count : 0);
}

// Releases the page-content font when the scope ends.
class PageContentFont {
 public:
  explicit PageContentFont(ZilObj dict) : font_(gHost.pdfEditWrite->FontFromObject(dict)) {}
  ~PageContentFont() { gHost.pdfEditRead->ReleaseFont(font_); }
  // A copy would release the same font a second time.
  PageContentFont(const PageContentFont&) = delete;
  PageContentFont& operator=(const PageContentFont&) = delete;
  PDEFont get() const { return font_; }

 private:
  PDEFont font_;
};

}  // namespace

// Adds missing entries and leaves those already present alone, so the values a document came with
// win over the host's. An attribute that is not known is skipped.
void SetFontDescriptorStyleKeys(ZilObj font, const FontStyleAttributes& attributes) {
  const ZilObj descriptor = DescriptorOf(font);
  if (Zil().ObjectType(descriptor) == kZilNull) return;
  const ZilDoc doc = Zil().DocOfObject(descriptor);
  if (attributes.family != kNullAtom &&
      !Zil().DictHasKey(descriptor, pdf_names::gFontFamily.Get())) {
    Zil().DictPut(descriptor, pdf_names::gFontFamily.Get(), TextStringOf(doc, attributes.family));
  }
  if (attributes.stretch != kNullAtom &&
      !Zil().DictHasKey(descriptor, pdf_names::gFontStretch.Get())) {
    Zil().DictPut(descriptor, pdf_names::gFontStretch.Get(),
                  Zil().NewName(doc, false, attributes.stretch));
  }
  // A structure left at zero has weight 0, which falls below 100, so no FontWeight is written; 400
  // or 900 would be.
  const bool weightKnown =
      attributes.weight >= kLightestWeight && attributes.weight <= kHeaviestWeight;
  if (weightKnown && !Zil().DictHasKey(descriptor, pdf_names::gFontWeight.Get())) {
    Zil().DictPut(descriptor, pdf_names::gFontWeight.Get(),
                  Zil().NewInteger(doc, false, attributes.weight));
  }
}

void EnsureFontDescriptorStyleKeys(ZilObj font) {
  // Adding the keys is bookkeeping: the document must not read as changed.
  const StDocFlagsSaver flags(font, kAllDocFlags);
  const PageContentFont content(font);
  FontStyleAttributes attributes{};
  attributes.size = sizeof attributes;
  gHost.coreTool->GetFontAttributes(content.get(), &attributes, kFontAttributesGuessFamily);
  SetFontDescriptorStyleKeys(font, attributes);
}

SXAtom GetFontFamilyOfFontDict(ZilObj font) {
  // A font without a readable descriptor has no family: kNullAtom, as when absent.
  return Guarded(kNullAtom, WarnOnError("read the font's family", ""), [&] {
    ZilObj descriptor = DescriptorOf(font);
    if (Zil().ObjectType(descriptor) == kZilNull) return kNullAtom;
    ZilObj family = Zil().DictGet(descriptor, pdf_names::gFontFamily.Get());
    if (Zil().ObjectType(family) == kZilNull) {
      EnsureFontDescriptorStyleKeys(font);
      // The keys were added to this same descriptor, so a second read finds the family if the host
      // knew one. If not, the entry is still null and the type tests below answer kNullAtom.
      family = Zil().DictGet(descriptor, pdf_names::gFontFamily.Get());
    }
    // The family may be stored as a name or as a text string; both end as an atom.
    if (Zil().ObjectType(family) == kZilName) return Zil().NameValue(family);
    if (Zil().ObjectType(family) != kZilString) return kNullAtom;
    CHostText text(family, false);
    return text.ToAtom();
  });
}

}  // namespace vidadi
