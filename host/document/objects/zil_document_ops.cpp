// Zil: making and closing low-level documents.
#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::zil {

namespace {
// Raised before it is used, so the first name is "new document 1"; the number only tells documents
// apart in messages.
std::uint64_t gNewDocCount = 0;
}

ZilDoc NewDoc(std::uint32_t /*flags*/) {
  return GuardHostOp("Zil.NewDoc", [&] {
    std::unique_ptr<QPDF> pdf = NewQuietPdf();
    // A QPDF holds no document until it is given one, so this comes before the registration that
    // lets callers reach it.
    pdf->emptyPDF();
    return RegisterDocument(std::make_unique<LowLevelDocument>(
        std::move(pdf), "new document " + std::to_string(++gNewDocCount)));
  });
}

void CloseDoc(ZilDoc doc) {
  GuardHostOp("Zil.CloseDoc", [&] {
    const LowLevelDocument& document = DocumentOf(doc, "Zil.CloseDoc");
    // A document with an owner is refused before anything is destroyed, so the error leaves it as
    // it was.
    if (document.owner() != nullptr) {
      RaiseError(kErrBadParameter, "Zil.CloseDoc: " + document.name() +
                                       " belongs to an open document; close that one");
    }
    DestroyDocument(doc);
  });
}

ZilDoc DocOfObject(ZilObj obj) {
  return GuardHostOp("Zil.DocOfObject", [&]() -> ZilDoc {
    const ObjectRef ref = ResolveObject(obj, "Zil.DocOfObject");
    // An object that resolves to no document gives nullptr, not an error.
    return ref.doc == nullptr ? nullptr : ref.doc->handle();
  });
}

}  // namespace verdant::zil
