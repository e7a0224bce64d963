/*
 * Keeps a table of drivers by ExData subtype and forwards model events to the matching one. Each
 * forwarding function looks up its entry and falls back to a default when the driver or the entry
 * is missing. An observer on the annotation factory passes on newly created annotations. It works
 * only while both the observer and the factory exist.
 */
#include "model/handlers/annot_drivers.h"

#include <map>
#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

/// Tells the driver of a new annotation's ExData subtype of it.
class DriverAnnotObserver : public CPDAnnotFactoryObserver {
 public:
  void OnAnnotCreated(CPDAnnot* annot) override {
    const AnnotDriverTable* driver = FindAnnotDriver(annot->GetExDataSubtype());
    if (driver != nullptr && driver->OnAnnotCreated != nullptr)
      driver->OnAnnotCreated(annot->GetAnnotHandle());
  }
};

// Map nodes do not move, so a pointer from FindAnnotDriver survives the registration of other
// keys. It ends when its own key is unregistered or the map is cleared.
std::map<SXAtom, AnnotDriverTable>& Drivers() {
  static std::map<SXAtom, AnnotDriverTable> drivers;
  return drivers;
}

std::unique_ptr<DriverAnnotObserver> gObserver;

void AttachObserver(bool attach) {
  CPDAnnotFactory* factory = AnnotFactory();
  // Makes registration before the init step harmless: the driver is stored, and
  // CreateDriverAnnotObserver attaches later.
  if (gObserver == nullptr || factory == nullptr) return;
  if (attach)
    factory->AddObserver(gObserver.get());
  else
    factory->RemoveObserver(gObserver.get());
}

/// The entry of the driver of `key`, or null.
template <typename Entry>
Entry DriverEntry(SXAtom key, Entry AnnotDriverTable::*member) {
  // A missing driver and an empty entry both come back as null, so callers need one test.
  const AnnotDriverTable* driver = FindAnnotDriver(key);
  return driver == nullptr ? nullptr : driver->*member;
}

}  // namespace

void RegisterAnnotDriver(SXAtom key, const AnnotDriverTable* table) {
  // The table is copied, so the caller's need not outlive the call. A known key is overwritten in
  // place.
  if (table != nullptr) Drivers()[key] = *table;
  if (Drivers().size() == 1) AttachObserver(true);
}

void UnregisterAnnotDriver(SXAtom key) {
  Drivers().erase(key);
  if (Drivers().empty()) AttachObserver(false);
}

const AnnotDriverTable* FindAnnotDriver(SXAtom key) {
  if (key == kNoExDataSubtype) return nullptr;
  const auto found = Drivers().find(key);
  return found == Drivers().end() ? nullptr : &found->second;
}

std::size_t AnnotDriverCount() { return Drivers().size(); }

SXAtom ExDataSubtypeOfAnnot(PDAnnot annot) {
  if (!gHost.pdModel->AnnotIsValid(annot) || AnnotFactory() == nullptr) return kNoExDataSubtype;
  // kFindOnly keeps this a lookup that does not create a wrapper for the annotation.
  CPDAnnot* wrapped = AnnotFactory()->FindOrCreateAnnot(kFindOnly, annot);
  if (wrapped == nullptr) return kNoExDataSubtype;
  const SXAtom subtype = wrapped->GetExDataSubtype();
  return subtype == kNullAtom ? kNoExDataSubtype : subtype;
}

bool ResolveExDataSubtype(SXAtom& key, PDAnnot annot) {
  // `key` is changed only when it names nothing, so the caller sees the subtype that was found.
  if (key == kNoExDataSubtype) key = ExDataSubtypeOfAnnot(annot);
  return key != kNoExDataSubtype;
}

void* DriverEndEdit(SXAtom key, void* edit) {
  const auto entry = DriverEntry(key, &AnnotDriverTable::EndEdit);
  return entry == nullptr ? nullptr : entry(edit);
}

bool DriverGetRect(SXAtom key, PDAnnot annot, std::uintptr_t arg, FixedRect& out) {
  if (!ResolveExDataSubtype(key, annot)) return false;
  const auto entry = DriverEntry(key, &AnnotDriverTable::GetRect);
  if (entry == nullptr) return false;
  // True means that a driver was asked. On false `out` is left untouched.
  entry(annot, arg, &out);
  return true;
}

void DriverOnAnnotCopied(SXAtom key, PDAnnot source, PDAnnot copy) {
  if (const auto entry = DriverEntry(key, &AnnotDriverTable::OnAnnotCopied)) entry(source, copy);
}

void DriverOnImport(SXAtom key, PDDoc doc, PDPage page, PDAnnot annot) {
  if (const auto entry = DriverEntry(key, &AnnotDriverTable::OnImport)) entry(doc, page, annot);
}

bool DriverReadExData(SXAtom key, ZilDoc doc, ZilObj& out, SXStream in) {
  const auto entry = DriverEntry(key, &AnnotDriverTable::ReadExData);
  if (entry != nullptr && entry(doc, &out, in)) return true;
  // Also replaces whatever a driver may have written to `out` before it reported failure.
  out = gHost.zil->NewNull();
  return false;
}

bool DriverSetCursor(SXAtom key, PDAnnot annot, std::uintptr_t cursorArg) {
  if (!ResolveExDataSubtype(key, annot)) return false;
  const auto entry = DriverEntry(key, &AnnotDriverTable::SetCursor);
  return entry != nullptr && entry(annot, cursorArg);
}

bool CreateDriverAnnotObserver() {
  if (gObserver == nullptr) gObserver = std::make_unique<DriverAnnotObserver>();
  AttachObserver(true);
  return true;
}

bool DestroyDriverAnnotObserver() {
  // Must come before the reset: without an observer AttachObserver returns early, and the factory
  // would keep a pointer to a destroyed object.
  AttachObserver(false);
  gObserver.reset();
  Drivers().clear();
  return true;
}

}  // namespace vidadi
