/*
 * Keeps, for each document with an open batch, a nesting depth and copies of the annotation lists
 * touched so far. Opening raises the depth and closing lowers it; the close that brings it to zero
 * writes the copies back. The scoped class and the Begin and End operations share this state, so
 * they may nest in each other. In between, the page operations reach the copies through
 * BatchedAnnotList.
 */
#include "host/document/annots/annot_list_batch.h"

#include <map>

#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_document.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::pdmodel {

namespace {

constexpr const char* kAnnotsKey = "/Annots";

struct HeldList {
  QPDFObjectHandle page;
  std::vector<QPDFObjectHandle> items;
};

struct OpenBatch {
  int depth = 0;
  std::map<std::uint64_t, HeldList> lists;  // by the page object's key
};

std::map<PDDoc, OpenBatch>& Batches() {
  static std::map<PDDoc, OpenBatch> batches;
  return batches;
}

// Runs under the batch destructor, so nothing may escape it. An existing array is refilled in
// place, which keeps a list that is an object of its own the same object, as MarkListChanged in
// the page operations expects.
void WriteBack(HeldList& held) noexcept {
  try {
    QPDFObjectHandle list = held.page.getKey(kAnnotsKey);
    if (list.isArray()) {
      list.setArrayFromVector(held.items);
    } else {
      held.page.replaceKey(kAnnotsKey, QPDFObjectHandle::newArray(held.items));
    }
  } catch (const std::exception&) {
    // Unreachable in practice (see the header); the list keeps its old entries.
  }
}

void Open(PDDoc doc) {
  // The index is read from the lists themselves: build it while they are current.
  AnnotIndexOf(doc);
  // Counted only after the index is built: if building raises, no batch is left open without an
  // owner to close it.
  ++Batches()[doc].depth;
}

/// Ends the innermost batch of the document; false when none is open.
bool Close(PDDoc doc) noexcept {
  const auto found = Batches().find(doc);
  if (found == Batches().end()) return false;
  // After two opens the depth is 2: the first close leaves 1 and writes nothing, the second
  // reaches 0 and writes.
  if (--found->second.depth > 0) return true;
  OpenBatch batch = std::move(found->second);
  // The batch leaves the map before its lists are written, so from here on BatchedAnnotList
  // answers null for the document.
  Batches().erase(found);
  for (auto& [key, held] : batch.lists) WriteBack(held);
  return true;
}

}  // namespace

AnnotListBatch::AnnotListBatch(PDDoc doc) : doc_(doc) { Open(doc); }

AnnotListBatch::~AnnotListBatch() { Close(doc_); }

void BeginAnnotListBatch(PDDoc doc) {
  GuardHostOp("PDModel.BeginAnnotListBatch", [&] {
    ModelDocumentOf(doc, "PDModel.BeginAnnotListBatch");
    Open(doc);
  });
}

void EndAnnotListBatch(PDDoc doc) {
  GuardHostOp("PDModel.EndAnnotListBatch", [&] {
    const ModelDocument& document = ModelDocumentOf(doc, "PDModel.EndAnnotListBatch");
    if (!Close(doc)) {
      RaiseError(kErrBadParameter,
                 "PDModel.EndAnnotListBatch: no batch of " + document.path() + " is open");
    }
  });
}

// The pointer leads into a map node, so copying another page's list does not move it; it dies when
// the outermost batch ends.
std::vector<QPDFObjectHandle>* BatchedAnnotList(const PageTarget& target, bool take) {
  const auto found = Batches().find(target.doc);
  if (found == Batches().end()) return nullptr;
  QPDFObjectHandle page = target.page;
  // Keyed by object number and generation, so different handles of one page share one copy.
  const std::uint64_t key = ObjectKey(page.getObjGen());
  auto& lists = found->second.lists;
  if (const auto held = lists.find(key); held != lists.end()) return &held->second.items;
  if (!take) return nullptr;
  HeldList held{page, {}};
  QPDFObjectHandle list = page.getKey(kAnnotsKey);
  if (list.isArray()) held.items = list.getArrayAsVector();
  return &lists.emplace(key, std::move(held)).first->second.items;
}

}  // namespace verdant::pdmodel
