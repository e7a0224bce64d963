#include <map>
#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

// Every holder of a shared text counts once; the map lives while any does.
std::unique_ptr<std::map<SXText, std::int32_t>>& Counts() {
  static std::unique_ptr<std::map<SXText, std::int32_t>> counts;
  return counts;
}

std::map<SXText, std::int32_t>& CountMap() {
  auto& counts = Counts();
  if (!counts) counts = std::make_unique<std::map<SXText, std::int32_t>>();
  return *counts;
}

}  // namespace

SharedHostTextRef::SharedHostTextRef(SXText text, bool adopt, bool owned) : owned_(owned) {
  if (text == nullptr) return;
  auto& counts = CountMap();
  if (const auto found = counts.find(text); found != counts.end()) {
    ++found->second;
    text_ = text;
    return;
  }
  SXText kept = text;
  if (!adopt) {
    // Nothing is counted yet: the host's own error travels on as it is.
    kept = gHost.sxExtra->DuplicateText(text);
    if (kept == nullptr) RaiseHostError(kErrGeneral, "the text could not be copied");
  }
  counts.emplace(kept, 1);
  text_ = kept;
}

SharedHostTextRef::SharedHostTextRef(const SharedHostTextRef& source) : owned_(true) {
  Share(source.text_);
}

SharedHostTextRef& SharedHostTextRef::operator=(const SharedHostTextRef& source) {
  if (text_ != source.text_) {
    Release();
    Share(source.text_);
  }
  return *this;
}

SharedHostTextRef::~SharedHostTextRef() {
  // A destructor must not raise: a failed destroy here is left to the host.
  Guarded(false, [&] {
    Release();
    return true;
  });
}

void SharedHostTextRef::Share(SXText text) {
  if (text == nullptr) return;
  ++CountMap()[text];
  text_ = text;
}

void SharedHostTextRef::Release() {
  if (text_ == nullptr) return;
  auto& counts = CountMap();
  const auto found = counts.find(text_);
  SXText text = text_;
  text_ = nullptr;
  if (found == counts.end()) return;
  if (--found->second > 0) return;
  counts.erase(found);
  if (counts.empty()) Counts().reset();
  if (owned_) {
    const std::int32_t code = CatchHostError([&] { gHost.sxExtra->DestroyText(text); });
    if (code != 0) RaiseHostError(kErrGeneral, "the text could not be freed");
  }
}

}  // namespace vidadi
