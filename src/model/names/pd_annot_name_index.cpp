#include "model/names/pd_annot_name_index.h"

#include <set>
#include <utility>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "model/names/derived_annot_name.h"
#include "model/props/model_keys.h"

namespace vidadi {

namespace keys = model_keys;

namespace {

CPDAnnotNameIndex* gIndex = nullptr;

/// The name as PDF text-string bytes, which "NM" and the host's index hold.
CTextStringPtr PdfBytesOf(const TextString* name) {
  CTextStringPtr bytes(TextString::Clone(name));
  if (bytes->kind != kTextPDF && bytes->kind != kTextUnicode) {
    TextString::ConvertTo(bytes.get(), kTextUnicode);
  }
  return bytes;
}

/// Gives back the handle of a text read or made here: the host keeps every direct object it
/// hands out until then, for the document's life.
void LetGo(ZilObj text) {
  if (!gHost.zil->IsIndirect(text)) gHost.zil->DestroyObject(text);
}

PDDoc DocOfAnnot(PDAnnot annot) {
  return gHost.pdModel->DocOfZilDoc(gHost.zil->DocOfObject(gHost.pdModel->AnnotObject(annot)));
}

std::string BytesOf(const TextString* name) {
  const CTextStringPtr bytes = PdfBytesOf(name);
  return std::string(bytes->bytes, static_cast<std::size_t>(bytes->length));
}

/// A new unique name, with `prefix` in front when given.
CTextStringPtr NewUniqueName(const TextString* prefix) {
  VerdUniqueId id{};
  char text[kUniqueIdTextSize];
  gHost.support->NewUniqueId(&id);
  gHost.support->UniqueIdToText(&id, text, sizeof(text));
  CTextStringPtr name(TextString::Create(text, kTextPDF));
  if (prefix == nullptr) return name;
  CTextStringPtr joined(TextString::Clone(prefix));
  TextString::ConvertTo(name.get(), prefix->kind);
  TextString::Concat(joined.get(), {name.get()});
  return joined;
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
  ZilObj entry{};
  if (gHost.zil->DictHasKey(dict, keys::kNM.Get())) {
    entry = gHost.zil->DictGet(dict, keys::kNM.Get());
  } else if (const std::string* held = MemoryNameOf(annot)) {
    // Read through a string object, so that it comes out as a written one would.
    entry = gHost.zil->NewString(gHost.zil->DocOfObject(dict), false, held->data(), held->size());
  } else {
    return false;
  }
  const CTextStringPtr name(TextString::FromZilObj(entry));
  LetGo(entry);
  *out = *name.get();
  return true;
}

const std::string* CPDAnnotNameIndex::MemoryNameOf(PDAnnot annot) const {
  if (memoryNames_.empty()) return nullptr;
  const auto doc = memoryNames_.find(DocOfAnnot(annot));
  if (doc == memoryNames_.end()) return nullptr;
  const auto found = doc->second.find(annot);
  return found == doc->second.end() ? nullptr : &found->second;
}

PDAnnot CPDAnnotNameIndex::FindInMemory(PDDoc doc, std::int32_t page,
                                        const std::string& bytes) const {
  const auto names = memoryNames_.find(doc);
  if (names == memoryNames_.end()) return PDAnnot{};
  for (const auto& [annot, held] : names->second) {
    if (held != bytes || !gHost.pdModel->AnnotIsValid(annot)) continue;
    const ScopedPDPage host(gHost.pdModel->AcquirePage(doc, page));
    if (gHost.pdModel->AnnotIndexOnPage(host.get(), annot) >= 0) return annot;
  }
  return PDAnnot{};
}

void CPDAnnotNameIndex::NameInMemory(std::int32_t page, PDAnnot annot) {
  // A name that cannot be kept in memory is made again when it is asked for.
  Guarded(false, WarnOnError("keep the comment's name in memory", ""), [&] {
    const ZilObj dict = gHost.pdModel->AnnotObject(annot);
    if (gHost.zil->DictHasKey(dict, keys::kNM.Get()) || MemoryNameOf(annot) != nullptr)
      return false;
    NamePageInMemory(DocOfAnnot(annot), page);
    // Not on that page after all: a name of its own, for this run.
    if (MemoryNameOf(annot) == nullptr)
      memoryNames_[DocOfAnnot(annot)][annot] = BytesOf(NewUniqueName(nullptr).get());
    return true;
  });
}

void CPDAnnotNameIndex::NamePageInMemory(PDDoc doc, std::int32_t page) const {
  if (page < 0 || page >= gHost.pdModel->PageCount(doc)) return;
  const ScopedPDPage host(gHost.pdModel->AcquirePage(doc, page));
  std::map<PDAnnot, std::string>& held = memoryNames_[doc];
  std::set<std::string> taken;
  std::vector<std::pair<PDAnnot, ZilObj>> unnamed;
  for (std::int32_t i = 0, n = gHost.pdModel->PageAnnotCount(host.get()); i < n; ++i) {
    const PDAnnot handle = gHost.pdModel->PageAnnotAt(host.get(), i);
    const ZilObj dict = gHost.pdModel->AnnotObject(handle);
    if (gHost.zil->DictHasKey(dict, keys::kNM.Get())) {
      const ZilObj entry = gHost.zil->DictGet(dict, keys::kNM.Get());
      if (gHost.zil->ObjectType(entry) != kZilString) continue;
      std::string bytes(gHost.zil->StringValue(entry, nullptr, 0), '\0');
      gHost.zil->StringValue(entry, bytes.data(), bytes.size());
      taken.insert(std::move(bytes));
    } else if (const auto found = held.find(handle); found != held.end()) {
      taken.insert(found->second);
    } else {
      unnamed.emplace_back(handle, dict);
    }
  }
  for (const auto& [handle, dict] : unnamed) {
    const std::string base = DerivedAnnotName(dict, page);
    std::string name = base;
    for (int number = 2; taken.contains(name); ++number) name = base + "-" + std::to_string(number);
    taken.insert(name);
    held[handle] = name;
  }
}

void CPDAnnotNameIndex::MoveNameToMemory(PDAnnot annot) {
  // A name that cannot be moved stays in the annotation, which is still correct.
  Guarded(false, WarnOnError("move the comment's name", ""), [&] {
    const ZilObj dict = gHost.pdModel->AnnotObject(annot);
    const SXAtom key = keys::kNM.Get();
    const ZilObj entry = gHost.zil->DictGet(dict, key);
    if (gHost.zil->ObjectType(entry) != kZilString) return false;
    CTextStringPtr name(TextString::Create(nullptr, kTextPDF));
    TextString::SetFromZilObj(name.get(), entry);
    gHost.pdModel->NotifyAnnotWillChange(annot, key);
    gHost.zil->DictRemove(dict, key);
    gHost.pdModel->NotifyAnnotDidChange(annot, key, 0);
    memoryNames_[DocOfAnnot(annot)][annot] = BytesOf(name.get());
    return true;
  });
}

void CPDAnnotNameIndex::WriteMemoryName(PDAnnot annot) {
  const std::string* held = MemoryNameOf(annot);
  if (held == nullptr) return;
  const std::string bytes = *held;
  // The name stays in memory; the annotation reads it from there.
  Guarded(false, WarnOnError("write the comment's name", ""),
          [&] { return WriteName(annot, bytes); });
}

void CPDAnnotNameIndex::ForgetDocument(PDDoc doc) { memoryNames_.erase(doc); }

PDAnnot CPDAnnotNameIndex::FindByName(PDDoc doc, std::int32_t page, const TextString* name) const {
  if (page < 0 || name == nullptr || page >= gHost.pdModel->PageCount(doc)) return PDAnnot{};
  // A name that cannot be looked up finds nothing, as the contract says.
  return Guarded(PDAnnot{}, WarnOnError("look up the comment by name", ""), [&] {
    const CTextStringPtr bytes = PdfBytesOf(name);
    const PDAnnot found = gHost.pdModel->FindAnnotByName(doc, page, bytes->bytes,
                                                         static_cast<std::size_t>(bytes->length));
    if (found != nullptr) return found;
    const std::string wanted = BytesOf(name);
    const PDAnnot held = memoryNames_.empty() ? PDAnnot{} : FindInMemory(doc, page, wanted);
    if (held != nullptr || !IsDerivedAnnotName(wanted)) return held;
    // A name of an earlier run, for a comment not read yet in this one.
    NamePageInMemory(doc, page);
    return FindInMemory(doc, page, wanted);
  });
}

bool CPDAnnotNameIndex::IsNameUsed(PDDoc doc, std::int32_t page, const TextString* name) const {
  if (page < 0 || name == nullptr) return false;
  const PDAnnot found = FindByName(doc, page, name);
  return found != nullptr;
}

bool CPDAnnotNameIndex::SetName(std::int32_t page, PDAnnot annot, const TextString* name) {
  if (page < 0 || name == nullptr) return false;
  const PDDoc doc = DocOfAnnot(annot);
  if (IsNameUsed(doc, page, name)) return false;
  // False is this call's failure; the caller picks another name.
  return Guarded(false, WarnOnError("write the comment's name", ""),
                 [&] { return WriteName(annot, BytesOf(name)); });
}

bool CPDAnnotNameIndex::WriteName(PDAnnot annot, const std::string& bytes) {
  const ZilObj dict = gHost.pdModel->AnnotObject(annot);
  const SXAtom key = keys::kNM.Get();
  // Told around the write, so that the host's name index follows it.
  gHost.pdModel->NotifyAnnotWillChange(annot, key);
  const ZilObj name =
      gHost.zil->NewString(gHost.zil->DocOfObject(dict), false, bytes.data(), bytes.size());
  gHost.zil->DictPut(dict, key, name);
  LetGo(name);
  gHost.pdModel->NotifyAnnotDidChange(annot, key, 0);
  if (const auto names = memoryNames_.find(DocOfAnnot(annot)); names != memoryNames_.end())
    names->second.erase(annot);
  return true;
}

void CPDAnnotNameIndex::AssignUniqueName(std::int32_t page, PDAnnot annot,
                                         const TextString* prefix) {
  SetName(page, annot, NewUniqueName(prefix).get());
}

}  // namespace vidadi
