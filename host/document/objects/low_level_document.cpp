#include "host/document/objects/low_level_document.h"

#include <vector>

#include "host/document/objects/handle_table.h"
#include "host/document/objects/object_table_access.h"
#include "host/runtime/core/host_errors.h"
#include "pdmodel_table.h"

namespace verdant {

namespace {
// The numbered objects whose handles are kept for the next question: the
// plug-in asks for the same few again and again, but a script that makes
// many comments names each new one too, and those would all stay listed.
constexpr std::size_t kIndirectsKept = 4096;

// Never destroyed: a document still open when the process exits would
// otherwise be torn down after the file and stream records it reads from.
HandleTable<LowLevelDocument, ZilDoc>& Documents() {
  static auto* const documents = new HandleTable<LowLevelDocument, ZilDoc>;
  return *documents;
}
}  // namespace

LowLevelDocument::LowLevelDocument(std::unique_ptr<QPDF> pdf, std::string name)
    : pdf_(std::move(pdf)),
      name_(std::move(name)),
      unparsed_(*pdf_),
      record_(PrimeNewObjectNumbers(*pdf_)) {}

void LowLevelDocument::MarkChanged(QPDFObjGen object) {
  flags_ |= kPDDocNeedsSave;
  ++changes_;
  if (object.isIndirect()) {
    record_.Mark(object);
    unparsed_.Touch(object);
  }
}

void LowLevelDocument::MarkChanged(const QPDFObjectHandle& object, QPDFObjGen holder) {
  flags_ |= kPDDocNeedsSave;
  ++changes_;
  if (object.isIndirect()) {
    record_.Mark(object.getObjGen());
    unparsed_.Touch(object.getObjGen());
  } else if (holder.isIndirect()) {
    record_.Mark(holder);
    unparsed_.Touch(holder);
  } else {
    record_.MarkLoose(object);
  }
}

void LowLevelDocument::MarkTrailerChanged() {
  flags_ |= kPDDocNeedsSave;
  ++changes_;
  record_.MarkTrailer();
}

void LowLevelDocument::MarkChanged() {
  flags_ |= kPDDocNeedsSave;
  ++changes_;
  record_.MarkUnnamed();
}

std::unique_ptr<QPDF> NewQuietPdf() {
  auto pdf = std::make_unique<QPDF>();
  pdf->setSuppressWarnings(true);
  pdf->setAttemptRecovery(true);
  // Copies out of this document take their stream data at once, so the
  // document may close while the copies live on.
  pdf->setImmediateCopyFrom(true);
  return pdf;
}

ZilDoc RegisterDocument(std::unique_ptr<LowLevelDocument> document) {
  LowLevelDocument& kept = *document;
  kept.handle_ = Documents().Add(std::move(document));
  return kept.handle_;
}

LowLevelDocument& DocumentOf(ZilDoc doc, const char* operation) {
  LowLevelDocument* document = Documents().Find(doc);
  if (document == nullptr) {
    RaiseError(kErrBadParameter,
               std::string(operation) + (doc == nullptr ? ": no document given"
                                                        : ": the document is closed or unknown"));
  }
  return *document;
}

LowLevelDocument* FindDocument(std::uintptr_t serial) { return Documents().FindSerial(serial); }

void DestroyDocument(ZilDoc doc) {
  DocumentOf(doc, "closing a document");
  // Taken out of the registry first: its objects are refused from here on.
  const std::unique_ptr<LowLevelDocument> document = Documents().Take(doc);
}

QPDFObjectHandle LowLevelDocument::Indirect(int number, int generation) {
  const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(number)) << 32 |
                            static_cast<std::uint32_t>(generation);
  const auto found = indirects_.find(key);
  if (found != indirects_.end()) return found->second;
  QPDFObjectHandle object = pdf_->getObject(number, generation);
  // Only what the library keeps as a numbered object: a number it does not
  // know may still be made later.
  if (object.isIndirect()) {
    if (indirects_.size() >= kIndirectsKept) indirects_.clear();
    indirects_.emplace(key, object);
  }
  return object;
}

void ReleaseDocumentAtExit(ZilDoc doc) {
  DocumentOf(doc, "closing a document");
  static auto* const released = new std::vector<std::unique_ptr<LowLevelDocument>>;
  released->push_back(Documents().Take(doc));
}

std::size_t OpenLowLevelDocumentCount() { return Documents().size(); }

std::size_t HeldObjectCount(LowLevelDocument& document) {
  std::size_t count = document.directs().size();
  ResolveEveryObject(document.pdf());
  for (QPDFObjectHandle& object : document.pdf().getAllObjects()) {
    if (!object.isNull()) ++count;
  }
  return count;
}

std::size_t HeldLowLevelObjectCount() {
  std::size_t count = 0;
  Documents().ForEach([&](LowLevelDocument& document) { count += HeldObjectCount(document); });
  return count;
}

}  // namespace verdant
