/*
 * Lists the fonts of each document's form resources by family and finds one whose script matches.
 * The lists live in one map shared by the whole program, keyed by document and built at the first
 * search. A font's attributes are read only when a search reaches it and are then kept in its
 * record. A search does not rebuild an entry that exists, so one lasts until ForgetDocumentFonts
 * erases it.
 */
#include "appearance/cssfont/document_font_catalogue.h"

#include <cstring>
#include <map>

#include "appearance/fonts/font_style_keys.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

const ZilTable& Zil() { return *gHost.zil.table; }

/// Families in byte order of their names.
struct FamilyLess {
  bool operator()(SXAtom a, SXAtom b) const {
    // Null atoms and atoms without text share one literal, so strcmp gets no null pointer and such
    // families form one group.
    const char* left = a == kNullAtom ? "" : gHost.core->AtomText(a);
    const char* right = b == kNullAtom ? "" : gHost.core->AtomText(b);
    return std::strcmp(left ? left : "", right ? right : "") < 0;
  }
};

using FamilyMap = std::map<SXAtom, std::vector<DocumentFontRecord>, FamilyLess>;

std::map<ZilDoc, FamilyMap>& Catalogue() {
  static std::map<ZilDoc, FamilyMap> catalogue;
  return catalogue;
}

/// The form's "Font" resources, or the null object; nothing is created.
ZilObj FormFonts(ZilDoc doc) {
  const ZilObj form = Zil().DictGet(Zil().DocRoot(doc), pdf_names::gAcroForm.Get());
  if (Zil().ObjectType(form) != kZilDict) return ZilObj{};
  const ZilObj resources = Zil().DictGet(form, pdf_names::gDR.Get());
  if (Zil().ObjectType(resources) != kZilDict) return ZilObj{};
  const ZilObj fonts = Zil().DictGet(resources, pdf_names::gFont.Get());
  return Zil().ObjectType(fonts) == kZilDict ? fonts : ZilObj{};
}

struct AddWalk {
  ZilDoc doc;
  FamilyMap* families;
};

bool AddCatalogueFontProc(ZilObj key, ZilObj value, void* data) {
  auto& walk = *static_cast<AddWalk*>(data);
  if (Zil().ObjectType(value) != kZilDict) return true;
  // A font whose family cannot be read is listed under no family, not dropped.
  const SXAtom family = Guarded(kNullAtom, WarnOnError("read the font's family", ""),
                                [&] { return GetFontFamilyOfFontDict(value); });
  const SXAtom name = Zil().NameValue(key);
  std::vector<DocumentFontRecord>& records = (*walk.families)[family];
  // Within a family a key is listed once, so building the same document again adds no second
  // record for it.
  for (const DocumentFontRecord& record : records)
    if (record.key == name) return true;
  records.push_back({false, name, walk.doc, {}});
  return true;
}

}  // namespace

void BuildDocumentFontCatalogue(ZilDoc doc) {
  const ZilObj fonts = FormFonts(doc);
  if (Zil().ObjectType(fonts) != kZilDict) return;
  // The entry is made only after the Font dictionary is found; a document without one stays
  // unlisted and is looked at again by the next search.
  AddWalk walk{doc, &Catalogue()[doc]};
  Zil().Enumerate(fonts, AddCatalogueFontProc, &walk);
}

const FontStyleAttributes& GetCatalogueFontAttributes(DocumentFontRecord& record) {
  if (record.attributesKnown) return record.attributes;
  record.attributes = FontStyleAttributes{};
  record.attributes.size = sizeof record.attributes;
  WarnOfHostError("read the font's attributes", "", [&] {
    const ZilObj font = Zil().DictGet(FormFonts(record.document), record.key);
    const PDEFont content = gHost.pdfEditWrite->FontFromObject(font);
    // The error is held back so that the font is released on both paths, then raised again for the
    // outer guard to report.
    const std::int32_t error = CatchHostError([&] {
      gHost.coreTool->GetFontAttributes(content, &record.attributes, kFontAttributesGuessFamily);
    });
    gHost.pdfEditRead->ReleaseFont(content);
    Reraise(error);
  });
  // Set after a failure too, so a font that cannot be read is tried once.
  record.attributesKnown = true;
  return record.attributes;
}

SXAtom FindCatalogueFontOfScript(ZilDoc doc, std::int32_t script) {
  if (!doc) return kNullAtom;
  auto found = Catalogue().find(doc);
  if (found == Catalogue().end()) {
    BuildDocumentFontCatalogue(doc);
    found = Catalogue().find(doc);
  }
  if (found == Catalogue().end()) return kNullAtom;
  // Records are taken by reference because their attributes are stored in them; the search ends at
  // the first match and leaves later fonts unread.
  for (auto& [family, records] : found->second)
    for (DocumentFontRecord& record : records)
      if (GetCatalogueFontAttributes(record).script == script) return record.key;
  return kNullAtom;
}

// References that GetCatalogueFontAttributes returned for this document's records are no longer
// valid after this.
void ForgetDocumentFonts(ZilDoc doc) { Catalogue().erase(doc); }

}  // namespace vidadi
