/*
 * Reads, looks up and writes the "NM" entry of annotations through the host's tables. Lookups end
 * in the host's own search by page and name, so no names are kept here; the only shared state is
 * the instance pointer. A new name goes from AssignUniqueName to SetName, which asks IsNameUsed,
 * and through it FindByName, before writing. Lookup and write both use PdfBytesOf, so they work on
 * the same form of a name.
 */
#include "pd_annot_name_index.h"

#include "host_error.h"
#include "host_tables.h"
#include "model_keys.h"
#include "scoped_pd_page.h"
#include "text_string.h"

namespace vidadi {

namespace keys = model_keys;

namespace {

CPDAnnotNameIndex* gIndex = nullptr;

/// The name as PDF text-string bytes, which "NM" and the host's index hold.
CTextStringPtr PdfBytesOf(const TextString* name) {
  // Conversion works in place, so it is done on a clone and the caller's name stays as it was.
  CTextStringPtr bytes(TextString::Clone(name));
  if (bytes->kind != kTextPDF && bytes->kind != kTextUnicode) {
    TextString::ConvertTo(bytes.get(), kTextUnicode);
  }
  return bytes;
}

PDDoc DocOfAnnot(PDAnnot annot) {
  return gHost.pdModel->DocOfZilDoc(gHost.zil->DocOfObject(gHost.pdModel->AnnotObject(annot)));
}

}  // namespace

CPDAnnotNameIndex& CPDAnnotNameIndex::CreateInstance() {
  if (gIndex == nullptr) gIndex = new CPDAnnotNameIndex();
  return *gIndex;
}

void CPDAnnotNameIndex::DestroyInstance() {
  delete gIndex;
  gIndex = nullptr;
}

bool CPDAnnotNameIndex::GetName(PDAnnot annot, TextString* out) const {
  const ZilObj dict = gHost.pdModel->AnnotObject(annot);
  // Without the entry, `out` is left untouched.
  if (!gHost.zil->DictHasKey(dict, keys::kNM.Get())) return false;
  const CTextStringPtr name(TextString::FromZilObj(gHost.zil->DictGet(dict, keys::kNM.Get())));
  *out = *name.get();
  return true;
}

PDAnnot CPDAnnotNameIndex::FindByName(PDDoc doc, std::int32_t page, const TextString* name) const {
  // In a document of 5 pages, 0 to 4 reach the host; -1 and 5 give the null handle at once.
  if (page < 0 || name == nullptr || page >= gHost.pdModel->PageCount(doc)) return PDAnnot{};
  return Guarded(PDAnnot{}, [&] {
    const CTextStringPtr bytes = PdfBytesOf(name);
    const PDAnnot found = gHost.pdModel->FindAnnotByName(doc, page, bytes->bytes,
                                                         static_cast<std::size_t>(bytes->length));
    return found;
  });
}

bool CPDAnnotNameIndex::IsNameUsed(PDDoc doc, std::int32_t page, const TextString* name) const {
  if (page < 0 || name == nullptr) return false;
  const PDAnnot found = FindByName(doc, page, name);
  return found != nullptr;
}

bool CPDAnnotNameIndex::SetName(std::int32_t page, PDAnnot annot, const TextString* name) const {
  if (page < 0 || name == nullptr) return false;
  const PDDoc doc = DocOfAnnot(annot);
  // The annotation itself counts too: giving it the name it already has on this page returns false
  // and writes nothing.
  if (IsNameUsed(doc, page, name)) return false;
  return Guarded(false, [&] {
    const CTextStringPtr bytes = PdfBytesOf(name);
    const ZilObj dict = gHost.pdModel->AnnotObject(annot);
    const SXAtom key = keys::kNM.Get();
    // Told around the write, so that the host's name index follows it.
    gHost.pdModel->NotifyAnnotWillChange(annot, key);
    gHost.zil->DictPut(dict, key,
                       gHost.zil->NewString(gHost.zil->DocOfObject(dict), false, bytes->bytes,
                                            static_cast<std::size_t>(bytes->length)));
    gHost.pdModel->NotifyAnnotDidChange(annot, key, 0);
    return true;
  });
}

void CPDAnnotNameIndex::AssignUniqueName(std::int32_t page, PDAnnot annot,
                                         const TextString* prefix) const {
  VerdUniqueId id{};
  char text[kUniqueIdTextSize];
  gHost.support->NewUniqueId(&id);
  gHost.support->UniqueIdToText(&id, text, sizeof(text));
  CTextStringPtr name(TextString::Create(text, kTextPDF));
  if (prefix != nullptr) {
    CTextStringPtr joined(TextString::Clone(prefix));
    // The id takes the prefix's kind, so that both parts are joined in one encoding.
    TextString::ConvertTo(name.get(), prefix->kind);
    TextString::Concat(joined.get(), {name.get()});
    name = std::move(joined);
  }
  // When SetName refuses, as for page -1, the annotation keeps the entry it had.
  SetName(page, annot, name.get());
}

}  // namespace vidadi
