/*
 * Reads and stores the one data object an icon comment carries, taken from a property value or
 * loaded from a named file. New comments go through LoadNewData, which turns the path into data
 * beforehand; existing ones go through SetProperties, which ends in SetData. In both, the file is
 * loaded before anything is stored.
 */
#include "types/attach/enclosure_impl.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/files/host_path.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

const ZilTable& Zil() { return *gHost.zil.table; }

/// The entry of one key, or of every key, that holds a value; else null.
CAgg* GivenEntry(CAgg* props, SXAtom key, SXAtom name) {
  // With a single key, props is itself the value; with kAllKeys it is a map of entries, where an
  // empty entry counts as not given.
  if (key != CPDAnnotImpl::kAllKeys) return key == name ? props : nullptr;
  if (!props->HasEntryByAtom(name)) return nullptr;
  CAgg& entry = props->EntryByAtom(name);
  return entry.GetKind() == kAggEmpty ? nullptr : &entry;
}

CHostPath PathOf(const CAgg& value) {
  CAgg text(value);
  CHostPath path;
  path.SetFromText(text.AsHostText().get(), true);
  return path;
}

// A missing entry, an empty value and a zero-length text all count as no text.
bool HasText(CAgg& props, SXAtom name) {
  if (!props.HasEntryByAtom(name)) return false;
  CAgg text(props.EntryByAtom(name));
  return text.GetKind() != kAggEmpty && !TextString::IsEmpty(text.AsTextString());
}

}  // namespace

CPDEnclosureImpl::CPDEnclosureImpl(const EnclosureNames& names, PDDoc doc, SXAtom subtype)
    : CPDIconAnnotImpl(names.icon, doc, subtype), names_(names) {}

CPDEnclosureImpl::CPDEnclosureImpl(const EnclosureNames& names, std::int32_t pageHint,
                                   PDAnnot handle)
    : CPDIconAnnotImpl(names.icon, pageHint, handle), names_(names) {}

void CPDEnclosureImpl::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  CPDIconAnnotImpl::GetProperties(props, key, onlyExisting);
  if (props == nullptr) return;
  // Gives the place to fill, or null to skip it. For all keys with onlyExisting, just the entries
  // the caller already put in the map are filled.
  const auto want = [&](CachedAtom& name) -> CAgg* {
    if (key != kAllKeys) return key == name.Get() ? props : nullptr;
    if (onlyExisting && !props->HasEntryByAtom(name.Get())) return nullptr;
    return &props->EntryByAtom(name.Get());
  };
  if (CAgg* out = want(names_.dataProperty)) {
    const ZilObj dict = GetObject();
    *out = CAgg(Zil().DictHasKey(dict, names_.dataKey.Get())
                    ? Zil().DictGet(dict, names_.dataKey.Get())
                    : Zil().NewNull());
  }
  if (CAgg* out = want(property_names::gPopupOpen)) *out = CAgg(false);
}

// With namesContents, a path to "report.pdf" and no text, the map ends up with the loaded data, no
// path entry and the text "report.pdf". A text that is already there is kept.
void CPDEnclosureImpl::LoadNewData(const EnclosureNames& names, PDDoc doc, CAgg& props) {
  const SXAtom pathKey = names.pathProperty.Get();
  CAgg* given = GivenEntry(&props, kAllKeys, pathKey);
  if (given == nullptr) return;
  const CHostPath path = PathOf(*given);
  props.EntryByAtom(names.dataProperty.Get()) =
      CAgg(names.load(gHost.pdModel->ZilDocOfDoc(doc), path));
  props.RemoveEntryByAtom(pathKey);
  if (names.namesContents && !HasText(props, property_names::gContents.Get())) {
    const CTextStringPtr name(TextString::Create(path.GetFileName().c_str(), kTextHostScript));
    props.EntryByAtom(property_names::gContents.Get()) = CAgg(name.get());
  }
}

void CPDEnclosureImpl::SetProperties(CAgg* props, SXAtom key) {
  // The file is read first: one that cannot be used changes nothing.
  ZilObj loaded = Zil().NewNull();
  const CAgg* path = props != nullptr ? GivenEntry(props, key, names_.pathProperty.Get()) : nullptr;
  if (path != nullptr) loaded = names_.load(GetZilDoc(), PathOf(*path));
  CPDIconAnnotImpl::SetProperties(props, key);
  if (props == nullptr) return;
  // A data object given directly is stored first, so when a path is given as well, the file's data
  // replaces it.
  if (CAgg* in = GivenEntry(props, key, names_.dataProperty.Get()))
    SetData(in->AsZilObj(GetZilDoc()));
  if (path == nullptr) return;
  SetData(loaded);
  CTextStringPtr contents(TextString::Create(nullptr, kTextPDF));
  // Read after the base class has stored its properties, so a text given in the same call prevents
  // the file name from being used.
  GetContents(contents.get());
  if (!names_.namesContents || !TextString::IsEmpty(contents.get())) return;
  const CTextStringPtr name(
      TextString::Create(PathOf(*path).GetFileName().c_str(), kTextHostScript));
  SetContents(name.get());
}

void CPDEnclosureImpl::SetData(ZilObj data) {
  const ZilDoc doc = GetZilDoc();
  // The annotation must refer to an indirect object of its own document, so anything else is
  // copied there first. The null object skips this, as it needs no copy.
  if (Zil().ObjectType(data) != kZilNull &&
      (Zil().DocOfObject(data) != doc || !Zil().IsIndirect(data)))
    data = Zil().CopyObject(data, doc, true);
  const PDAnnot annot = GetAnnotHandle();
  const SXAtom key = names_.dataKey.Get();
  // The two notices must enclose the write and carry the same key; subtypes with notifyData off
  // store silently.
  if (names_.notifyData) gHost.pdModel->NotifyAnnotWillChange(annot, key);
  Zil().DictPut(GetObject(), key, data);
  if (names_.notifyData) gHost.pdModel->NotifyAnnotDidChange(annot, key, 0);
}

}  // namespace vidadi
