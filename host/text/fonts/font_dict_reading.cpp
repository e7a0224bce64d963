// What the document model and page-content layer read from font
// dictionaries: kind, embedding and style.
#include <string>

#include "coretool_table.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/text/fonts/font_ops.h"
#include "host/text/fonts/page_content_font.h"

namespace verdant::fonts {

namespace {

// Compared with the slash included, as QPDF holds names.
constexpr const char* kFontSubtypes[] = {"/Type1", "/MMType1",      "/TrueType",    "/Type3",
                                         "/Type0", "/CIDFontType0", "/CIDFontType2"};
constexpr int kFlagFixedPitch = 1 << 0;
constexpr int kFlagItalic = 1 << 6;
constexpr int kFlagForceBold = 1 << 18;
constexpr std::size_t kSubsetTagLength = 7;  // "ABCDEF+"
// Above this stem width a font without a weight reads as bold.
constexpr int kBoldStemV = 120;

// A missing /Type is tolerated but a different one is not; /Subtype must be present and listed
// above.
bool IsFontDict(QPDFObjectHandle dict) {
  if (!dict.isDictionary()) return false;
  QPDFObjectHandle type = dict.getKey("/Type");
  if (!type.isNull() && !type.isNameAndEquals("/Font")) return false;
  QPDFObjectHandle subtype = dict.getKey("/Subtype");
  for (const char* known : kFontSubtypes) {
    if (subtype.isNameAndEquals(known)) return true;
  }
  return false;
}

// The descriptor of a simple font, or of a Type0 font's descendant.
QPDFObjectHandle DescriptorOf(QPDFObjectHandle dict) {
  if (dict.getKey("/Subtype").isNameAndEquals("/Type0")) {
    QPDFObjectHandle descendants = dict.getKey("/DescendantFonts");
    // The empty handle returned here is no dictionary, so callers must test isDictionary() before
    // reading keys from the result.
    if (!descendants.isArray() || descendants.getArrayNItems() < 1) return {};
    return descendants.getArrayItem(0).getKey("/FontDescriptor");
  }
  return dict.getKey("/FontDescriptor");
}

// Anything that is neither a name nor a string, a missing key included, gives empty text, which
// callers treat as absent.
std::string TextOfStringOrName(QPDFObjectHandle value) {
  if (value.isName()) return NameText(value);
  if (value.isString()) return value.getUTF8Value();
  return {};
}

// "ABCDEF+Nimbus-BoldItalic" → "Nimbus"; "Times New Roman,Bold" → "Times New Roman".
std::string FamilyOfBaseFont(std::string name) {
  // Only the length and the plus sign in seventh place are tested, not the letters before it. The
  // size test also leaves a bare "ABCDEF+" whole, so a tag never strips to nothing.
  if (name.size() > kSubsetTagLength && name[kSubsetTagLength - 1] == '+') {
    name.erase(0, kSubsetTagLength);
  }
  const std::size_t cut = name.find_first_of("-,");
  return cut == std::string::npos ? name : name.substr(0, cut);
}

// The script a Type0 font's character collection writes; 0 for the rest.
std::int32_t ScriptOf(QPDFObjectHandle dict) {
  if (!dict.getKey("/Subtype").isNameAndEquals("/Type0")) return 0;
  QPDFObjectHandle descendants = dict.getKey("/DescendantFonts");
  if (!descendants.isArray() || descendants.getArrayNItems() < 1) return 0;
  QPDFObjectHandle ordering =
      descendants.getArrayItem(0).getKey("/CIDSystemInfo").getKey("/Ordering");
  if (!ordering.isString()) return 0;
  const std::string text = ordering.getUTF8Value();
  // Matched by prefix, so the digit ending an ordering does not matter: "Japan1" gives 1.
  // "Identity", which BuildCidFont writes, matches none and gives 0.
  if (text.starts_with("Japan")) return 1;
  if (text.starts_with("CNS")) return 2;
  if (text.starts_with("Korea")) return 3;
  if (text.starts_with("GB")) return 25;
  return 0;
}

// Drops the fraction toward zero, so 120.9 reads as 120 and -0.5 as 0.
int IntegerOr(QPDFObjectHandle value, int fallback) {
  return value.isNumber() ? static_cast<int>(value.getNumericValue()) : fallback;
}

}  // namespace

bool IsFontObject(ZilObj obj) {
  return GuardHostOp("PDModel.IsFontObject", [&] {
    // An object that cannot be found answers false here, where FontSubtype raises an error for
    // anything that is not a font dictionary.
    const auto ref = FindObject(obj);
    return ref.has_value() && IsFontDict(ref->object);
  });
}

SXAtom FontSubtype(ZilObj fontDict) {
  return GuardHostOp("PDModel.FontSubtype", [&] {
    ObjectRef ref = ResolveObject(fontDict, "PDModel.FontSubtype");
    if (!IsFontDict(ref.object)) {
      RaiseError(kErrBadParameter, DescribeObject(ref) + " is not a font dictionary");
    }
    return verdant::NameAtom(ref.object.getKey("/Subtype"));
  });
}

bool FontIsEmbedded(PDEFont font) {
  return GuardHostOp("PDFEditRead.FontIsEmbedded", [&] {
    QPDFObjectHandle descriptor = DescriptorOf(
        FontDictOf(FontRecordOf(font, "PDFEditRead.FontIsEmbedded"), "PDFEditRead.FontIsEmbedded"));
    if (!descriptor.isDictionary()) return false;
    // The key depends on the font program's format: /FontFile for Type 1, /FontFile2 for TrueType,
    // /FontFile3 for the compact and OpenType forms. Any one of them counts as embedded.
    return descriptor.hasKey("/FontFile") || descriptor.hasKey("/FontFile2") ||
           descriptor.hasKey("/FontFile3");
  });
}

// Fills the caller's record from the font dictionary and its descriptor, falling back on the
// /BaseFont name where the descriptor is silent. Fonts without a descriptor still get an answer,
// from the name and defaults alone.
void GetFontAttributes(PDEFont font, FontStyleAttributes* attributes, std::uint32_t flags) {
  GuardHostOp("CoreTool.GetFontAttributes", [&] {
    // The size must match exactly, and it is checked before anything is written, so a record of
    // another layout is never filled.
    if (attributes == nullptr || attributes->size != sizeof(FontStyleAttributes)) {
      RaiseError(kErrBadParameter, "CoreTool.GetFontAttributes: the record's size word is not 32");
    }
    const PDEFontRec& record = FontRecordOf(font, "CoreTool.GetFontAttributes");
    QPDFObjectHandle dict = FontDictOf(record, "CoreTool.GetFontAttributes");
    QPDFObjectHandle descriptor = DescriptorOf(dict);
    const bool hasDescriptor = descriptor.isDictionary();
    const int descriptorFlags = hasDescriptor ? IntegerOr(descriptor.getKey("/Flags"), 0) : 0;
    const std::string baseFont = TextOfStringOrName(dict.getKey("/BaseFont"));

    std::string family = hasDescriptor ? TextOfStringOrName(descriptor.getKey("/FontFamily")) : "";
    // /FontFamily wins when it has text. The name is cut down to a family only if the caller asked
    // for guessing; otherwise the family stays kNullAtom.
    if (family.empty() && (flags & kFontAttributesGuessFamily) != 0 && !baseFont.empty()) {
      family = FamilyOfBaseFont(baseFont);
    }
    int weight = hasDescriptor ? IntegerOr(descriptor.getKey("/FontWeight"), 0) : 0;
    // Zero means no usable /FontWeight. Any one sign of boldness then gives 700, else 400:
    // "Nimbus-Bold" gives 700 by its name, and a /StemV of 121 does so too, but 120 does not.
    if (weight == 0) {
      const bool bold = baseFont.find("Bold") != std::string::npos ||
                        (descriptorFlags & kFlagForceBold) != 0 ||
                        (hasDescriptor && IntegerOr(descriptor.getKey("/StemV"), 0) > kBoldStemV);
      weight = bold ? 700 : 400;
    }
    // Any one sign is enough. /ItalicAngle is normally negative for a right-leaning font, so it is
    // compared with zero and not tested for being positive.
    const bool italic = (descriptorFlags & kFlagItalic) != 0 ||
                        (hasDescriptor && IntegerOr(descriptor.getKey("/ItalicAngle"), 0) != 0) ||
                        baseFont.find("Italic") != std::string::npos ||
                        baseFont.find("Oblique") != std::string::npos;
    QPDFObjectHandle stretch =
        hasDescriptor ? descriptor.getKey("/FontStretch") : QPDFObjectHandle::newNull();

    // Writing starts only after the font and its descriptor have been read, so a font refused
    // above leaves the record untouched.
    attributes->weight = weight;
    attributes->italic = italic ? 1 : 0;
    attributes->script = ScriptOf(dict);
    attributes->stretch = stretch.isName() ? verdant::NameAtom(stretch) : kNullAtom;
    attributes->family = family.empty() ? kNullAtom : InternAtom(family);
    attributes->fixedPitch = (descriptorFlags & kFlagFixedPitch) != 0 ? 1 : 0;
  });
}

}  // namespace verdant::fonts
