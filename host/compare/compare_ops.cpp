/*
 * Implements the table operations behind opaque handles: each one checks its handle and turns it
 * back into the object, which does the work. Words are reached through a finder's acquired pages,
 * and a comparison is built over two finders, run, queried and destroyed. Live comparisons are
 * kept in a set, so that a handle can be checked before it is used.
 */
#include "host/compare/compare_ops.h"

#include <memory>
#include <set>
#include <string>

#include "host/compare/doc_comparison.h"
#include "host/document/model/model_document.h"
#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_record.h"

namespace verdant::compare {

namespace {

// The handle is the PageWord's own address; a null one raises with the operation's name in the
// message.
const PageWord& WordOf(PDWord word, const char* operation) {
  if (word == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no word");
  return *static_cast<const PageWord*>(word);
}

// With two quads, indexes 0 and 1 fill `out`, while -1 and 2 return false and leave it untouched.
bool QuadAt(const std::vector<FixedQuad>& quads, std::int32_t index, FixedQuad* out) {
  if (out == nullptr || index < 0 || index >= static_cast<std::int32_t>(quads.size())) return false;
  *out = quads[static_cast<std::size_t>(index)];
  return true;
}

std::set<const DocComparison*>& LiveComparisons() {
  static std::set<const DocComparison*> live;
  return live;
}

// The set is searched by address before anything is read through the pointer, so a destroyed
// comparison's handle raises instead of being dereferenced.
DocComparison& ComparisonOf(DocCompare compare, const char* operation) {
  auto* comparison = static_cast<DocComparison*>(compare);
  if (comparison == nullptr || LiveComparisons().count(comparison) == 0)
    RaiseError(kErrBadParameter, std::string(operation) + ": not a live comparison");
  return *comparison;
}

// No text gives an empty instruction, so the request may leave it out.
QString InstructionOf(SXText text) {
  if (text == nullptr) return {};
  return QString::fromStdU16String(TextOf(text, "DigSigPrivHFT.NewDocCompare").units);
}

}  // namespace

// The options value is accepted and ignored.
PDWordFinder NewWordFinder(PDDoc doc, std::uint32_t) {
  ModelDocumentOf(doc, "PDModel.NewWordFinder");
  return GuardHostOp("making a word finder", [&] { return WordFinder::New(doc); });
}

void DestroyWordFinder(PDWordFinder finder) { WordFinder::Destroy(finder); }

// Returns how many words the page has, which bounds the indexes GetWord takes. The page has to be
// acquired before GetWord can find anything on it.
std::int32_t AcquirePageWords(PDWordFinder finder, std::int32_t page) {
  WordFinder& words = WordFinder::Of(finder, "PDModel.AcquirePageWords");
  ModelDocumentOf(words.doc(), "PDModel.AcquirePageWords");
  return static_cast<std::int32_t>(words.Acquire(page).size());
}

void ReleasePageWords(PDWordFinder finder, std::int32_t page) {
  WordFinder::Of(finder, "PDModel.ReleasePageWords").Release(page);
}

// Null for a page that is not held and for an index out of range; only a bad finder is left to
// WordFinder::Of.
PDWord GetWord(PDWordFinder finder, std::int32_t page, std::int32_t index) {
  const std::vector<PageWord>* words = WordFinder::Of(finder, "PDModel.GetWord").Held(page);
  if (words == nullptr || index < 0 || index >= static_cast<std::int32_t>(words->size()))
    return nullptr;
  // Points into the held vector, so nothing is allocated for the caller to free.
  return const_cast<PageWord*>(&(*words)[static_cast<std::size_t>(index)]);
}

std::int32_t WordQuadCount(PDWord word) {
  return static_cast<std::int32_t>(WordOf(word, "PDModel.WordQuadCount").quads.size());
}

bool GetWordQuad(PDWord word, std::int32_t index, FixedQuad* out) {
  return QuadAt(WordOf(word, "PDModel.GetWordQuad").quads, index, out);
}

std::int32_t WordCharCount(PDWord word) {
  return static_cast<std::int32_t>(WordOf(word, "PDModel.WordCharCount").chars.size());
}

bool GetCharQuad(PDWord word, std::int32_t index, FixedQuad* out) {
  return QuadAt(WordOf(word, "PDModel.GetCharQuad").chars, index, out);
}

SXText WordText(PDWord word) {
  return NewTextObject(WordOf(word, "PDModel.WordText").text.toStdU16String());
}

// The comparison keeps references to both finders and releases pages on them in its destructor, so
// both finders must outlive it.
DocCompare NewDocCompare(const DocCompareRequest* request) {
  // The size is tested right after null, before any other field is read, and must match exactly.
  if (request == nullptr || request->size != sizeof(DocCompareRequest) ||
      request->first == nullptr || request->second == nullptr)
    RaiseError(kErrBadParameter, "DigSigPrivHFT.NewDocCompare: a request of two documents");
  WordFinder& first = WordFinder::Of(request->firstWords, "DigSigPrivHFT.NewDocCompare");
  WordFinder& second = WordFinder::Of(request->secondWords, "DigSigPrivHFT.NewDocCompare");
  // Each finder must read the document named beside it, because Map later recognises and reports
  // documents through the finders.
  if (first.doc() != request->first || second.doc() != request->second)
    RaiseError(kErrBadParameter, "DigSigPrivHFT.NewDocCompare: a word finder of another document");
  auto comparison =
      std::make_unique<DocComparison>(first, second, InstructionOf(request->cancelInstruction));
  // Inserted while the unique_ptr still owns the comparison, so it is freed if the insertion
  // throws.
  LiveComparisons().insert(comparison.get());
  return comparison.release();
}

// False means that the user stopped the comparison; mapping then finds nothing.
bool RunDocCompare(DocCompare compare) {
  DocComparison& comparison = ComparisonOf(compare, "DigSigPrivHFT.RunDocCompare");
  return GuardHostOp("comparing documents", [&] { return comparison.Run(); });
}

void MapDocLocation(DocCompare compare, const DocCompareLocation* from, DocCompareLocation* out) {
  const DocComparison& comparison = ComparisonOf(compare, "DigSigPrivHFT.MapDocLocation");
  if (from == nullptr || out == nullptr)
    RaiseError(kErrBadParameter, "DigSigPrivHFT.MapDocLocation: no location");
  *out = comparison.Map(*from);
}

void DestroyDocCompare(DocCompare compare) {
  auto* comparison = static_cast<DocComparison*>(compare);
  // Null, unknown and already destroyed handles end here without an error. Erasing first also
  // means the handle is no longer live while the destructor releases pages.
  if (LiveComparisons().erase(comparison) == 0) return;
  delete comparison;
}

void EnumDocs(VerdDocEnumProc proc, void* clientData) {
  const ViewerFront* front = CurrentViewerFront();
  if (front == nullptr || proc == nullptr) return;
  // The callback ends the enumeration early by returning false.
  for (const VXDoc doc : front->OpenDocs())
    if (!proc(doc, clientData)) return;
}

// Without a viewer front the result is still a new text object, with an empty title.
SXText DocWindowTitle(VXDoc doc) {
  const ViewerFront* front = CurrentViewerFront();
  const std::string title = front == nullptr ? std::string() : front->WindowTitleOf(doc);
  return NewTextObject(QString::fromStdString(title).toStdU16String());
}

}  // namespace verdant::compare
