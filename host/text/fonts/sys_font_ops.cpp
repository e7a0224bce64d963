// System-font operations of PDSysFont and CoreTool.
#include <unicode/unistr.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_record.h"
#include "host/text/fonts/code_page_unicodes.h"
#include "host/text/fonts/font_ops.h"
#include "host/text/fonts/standard_font_metrics.h"
#include "host/text/fonts/sys_font_catalog.h"

namespace verdant::fonts {

namespace {

constexpr std::int32_t kStyleBold = 1;
constexpr std::int32_t kStyleItalic = 2;
constexpr std::int32_t kBoldWeight = 600;  // semibold and heavier count as bold

// The script a font's character collection writes.
std::int32_t ScriptOfCollection(const std::string& collection) {
  if (collection == "Japan1") return 1;
  if (collection == "CNS1") return 2;
  if (collection == "Korea1") return 3;
  if (collection == "GB1") return 25;
  return 0;
}

// The caller fills in size before the call. A null record, or one whose size word differs, is
// refused before anything is written to it.
template <typename Record>
void CheckSize(const Record* record, const char* operation) {
  if (record == nullptr || record->size != sizeof(Record)) {
    RaiseError(kErrBadParameter, std::string(operation) + ": the record's size word is not " +
                                     std::to_string(sizeof(Record)));
  }
}

// Platform data and its strings in one block.
struct PlatformBlock {
  // A member placed above this one would shift the address that ReleasePlatformData deletes.
  PDSysFontPlatformData data;
  std::string family;
  std::string style;
};

}  // namespace

void EnumerateFonts(PDSysFontEnumProc proc, void* clientData) {
  GuardHostOp("PDSysFont.EnumerateFonts", [&] {
    if (proc == nullptr) RaiseError(kErrBadParameter, "PDSysFont.EnumerateFonts: no procedure");
    for (PDSysFontRec* font : SystemFonts()) {
      // A false answer from the procedure ends the walk early and is no error.
      if (!proc(font, clientData)) break;
    }
  });
}

void GetAttributes(PDSysFont font, PDSysFontAttributes* attributes) {
  GuardHostOp("PDSysFont.GetAttributes", [&] {
    // Both checks come before the first write, so a bad record or a null font leaves the caller's
    // data as it was.
    CheckSize(attributes, "PDSysFont.GetAttributes");
    const PDSysFontRec& record = SysFontOf(font, "PDSysFont.GetAttributes");
    // The first question about a font opens its file; the call below gets the kept answer.
    attributes->flags = SysFontFlags(record);
    attributes->styleFlags =
        (SysFontFlags(record) & kSysFontNotEmbeddable) != 0 ? kSysFontReferenceOnly : 0;
    attributes->fontKind = record.kind;
    attributes->collection = record.collection.empty() ? kNullAtom : InternAtom(record.collection);
    attributes->postScriptName = InternAtom(record.postScriptName);
    attributes->weight = record.weight;
  });
}

SXAtom NameAtom(PDSysFont font) {
  return GuardHostOp("PDSysFont.NameAtom", [&] {
    return InternAtom(SysFontOf(font, "PDSysFont.NameAtom").postScriptName);
  });
}

PDSysFontPlatformData* AcquirePlatformData(PDSysFont font) {
  return GuardHostOp("PDSysFont.AcquirePlatformData", [&]() -> PDSysFontPlatformData* {
    const PDSysFontRec& record = SysFontOf(font, "PDSysFont.AcquirePlatformData");
    // No family name means no platform data, which is not an error; ReleasePlatformData accepts
    // the null.
    if (record.family.empty()) return nullptr;
    auto block = std::make_unique<PlatformBlock>();
    block->family = record.family;
    block->style = record.style;
    // The pointers are taken once the strings sit in the heap block, since a short string may keep
    // its text inside itself and would leave them dangling if it moved afterwards.
    block->data = {sizeof(PDSysFontPlatformData), record.familyId, block->family.c_str(),
                   block->style.c_str()};
    // The data record is the block's first member, so the block comes back from it.
    return &block.release()->data;
  });
}

// Takes a pointer that AcquirePlatformData gave, and only once; the names it points to go with it.
void ReleasePlatformData(PDSysFontPlatformData* data) {
  if (data == nullptr) return;
  delete reinterpret_cast<PlatformBlock*>(data);
}

std::int32_t StandardGlyphWidth(SXAtom baseFont, SXAtom glyphName) {
  return GuardHostOp("PDSysFont.StandardGlyphWidth", [&] {
    // The qualified name reaches the measuring function, which this one of the same name hides;
    // its -1 for a missing glyph passes through.
    return static_cast<std::int32_t>(
        verdant::StandardGlyphWidth(AtomText(baseFont), AtomText(glyphName)));
  });
}

void SysFontName(PDSysFont font, SXText text) {
  GuardHostOp("CoreTool.SysFontName", [&] {
    const PDSysFontRec& record = SysFontOf(font, "CoreTool.SysFontName");
    // The name given is the family, not the PostScript name. The length counts UTF-16 units, so a
    // character above U+FFFF takes two.
    const icu::UnicodeString family = icu::UnicodeString::fromUTF8(record.family);
    TextOf(text, "CoreTool.SysFontName")
        .SetUnits(std::u16string(reinterpret_cast<const char16_t*>(family.getBuffer()),
                                 static_cast<std::size_t>(family.length())));
  });
}

std::int32_t SysFontStyleKind(PDSysFont font) {
  return GuardHostOp("CoreTool.SysFontStyleKind", [&] {
    const PDSysFontRec& record = SysFontOf(font, "CoreTool.SysFontStyleKind");
    // Weight 700 with italic gives 1 | 2 = 3; weight 500 upright gives 0.
    return (record.weight >= kBoldWeight ? kStyleBold : 0) | (record.italic ? kStyleItalic : 0);
  });
}

void GetSysFontAttributes(PDSysFont font, FontStyleAttributes* attributes) {
  GuardHostOp("CoreTool.GetSysFontAttributes", [&] {
    CheckSize(attributes, "CoreTool.GetSysFontAttributes");
    // Reads only what the catalogue already holds, so unlike GetAttributes it does not ask for the
    // flags that need the font file.
    const PDSysFontRec& record = SysFontOf(font, "CoreTool.GetSysFontAttributes");
    attributes->weight = record.weight;
    attributes->italic = record.italic ? 1 : 0;
    attributes->script = ScriptOfCollection(record.collection);
    attributes->stretch = InternAtom(record.stretch);
    attributes->family = InternAtom(record.family);
    attributes->fixedPitch = record.fixedPitch ? 1 : 0;
  });
}

void CodePageUnicodes(std::int32_t codePage, std::uint16_t unicodes[256]) {
  GuardHostOp("CoreTool.CodePageUnicodes", [&] {
    if (unicodes == nullptr) RaiseError(kErrBadParameter, "CoreTool.CodePageUnicodes: no buffer");
    const auto table = verdant::CodePageUnicodes(codePage);
    // The language does not enforce the bound in the parameter: the caller's buffer needs room for
    // the whole table.
    std::memcpy(unicodes, table.data(), sizeof(std::uint16_t) * table.size());
  });
}

}  // namespace verdant::fonts
