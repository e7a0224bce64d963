/*
 * Hands one note factory, made on first use and owned here, to the annotation registry for the
 * text subtype, and takes it back at the end.
 */
#include "types/note/note_registration.h"

#include <memory>

#include "core/objects/pdf_names.h"
#include "model/pd_annot_factory.h"
#include "types/note/pd_note.h"

namespace vidadi {

namespace {

// The registry holds a plain pointer; this owns the object.
std::unique_ptr<CPDAnnotImplFactory> gFactory;

}  // namespace

bool RegisterNoteImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  if (registry == nullptr) return false;
  if (gFactory == nullptr) gFactory = std::make_unique<CPDNoteImplFactory>();
  registry->RegisterImplFactory(pdf_names::gText.Get(), gFactory.get());
  return true;
}

bool UnregisterNoteImpl() {
  CPDAnnotFactory* registry = AnnotFactory();
  const CPDAnnotImplFactory* returned =
      registry == nullptr ? nullptr : registry->UnregisterImplFactory(pdf_names::gText.Get());
  // The factory is freed only once the registry has returned it or there is no registry; otherwise
  // the plain pointer could still be in use.
  if (returned == gFactory.get() || registry == nullptr) gFactory.reset();
  return true;
}

}  // namespace vidadi
