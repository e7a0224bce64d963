/*
 * Wraps the host's document comparison: building the mapper opens a comparison over two documents,
 * Run carries it out, and Map then asks it about one word at a time. DocCompareTable decides
 * whether the host offers this at all, and the constructor raises an error when it does not. Map
 * raises one too until a Run has succeeded.
 */
#include "features/migrate/word_position_mapper.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

const DigSigPrivTable& RequireTable() {
  const DigSigPrivTable* table = DocCompareTable();
  if (table == nullptr) RaiseHostError(kErrGeneral, "the viewer offers no document comparison");
  return *table;
}

}  // namespace

const DigSigPrivTable* DocCompareTable() {
  if (!IsPresent(gHost.digSigPriv)) return nullptr;
  const auto* table = reinterpret_cast<const DigSigPrivTable*>(gHost.digSigPriv.table);
  // The size is tested first: a shorter table may end before NewDocCompare, and reading that field
  // would then run past it.
  return table->header.size >= sizeof(DigSigPrivTable) && table->NewDocCompare != nullptr ? table
                                                                                          : nullptr;
}

WordPositionMapper::WordPositionMapper(PDDoc first, PDWordFinder firstWords, PDDoc second,
                                       PDWordFinder secondWords, const CHostText& cancelInstruction)
    : table_(RequireTable()) {
  const DocCompareRequest request{
      sizeof(DocCompareRequest), first, second, firstWords, secondWords, 0,
      cancelInstruction.get()};
  compare_ = table_.NewDocCompare(&request);
}

WordPositionMapper::~WordPositionMapper() {
  WarnOfHostError("release the page comparison", "", [&] { table_.DestroyDocCompare(compare_); });
}

bool WordPositionMapper::Run() {
  ready_ = table_.RunDocCompare(compare_);
  return ready_;
}

WordPosition WordPositionMapper::Map(const WordPosition& position) const {
  if (!ready_) RaiseHostError(kErrGeneral, "the word positions are not mapped yet");
  const DocCompareLocation from{position.doc, position.page, position.word};
  // Starts out invalid, so a target the host leaves untouched fails IsValid().
  DocCompareLocation to{nullptr, -1, -1};
  table_.MapDocLocation(compare_, &from, &to);
  return {to.doc, to.page, to.word};
}

}  // namespace vidadi
