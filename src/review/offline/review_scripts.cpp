#include "review/offline/review_scripts.h"

#include <string>
#include <string_view>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "zil_table.h"

namespace vidadi {

namespace {

// The ends of the review scripts' names; what stands before them names the
// product that made the review.
constexpr std::string_view kReviewScriptEnds[] = {".verdant.SharedReview.VersionCheck",
                                                  ".verdant.SharedReview.Register",
                                                  ".verdant.Approval.Register"};
// A name tree deeper than this is taken as a loop of kids.
constexpr int kMaxDepth = 32;

bool IsReviewScript(ZilObj name) {
  if (gHost.zil->ObjectType(name) != kZilString) return false;
  std::string bytes(gHost.zil->StringValue(name, nullptr, 0), '\0');
  gHost.zil->StringValue(name, bytes.data(), bytes.size());
  for (const std::string_view end : kReviewScriptEnds)
    if (bytes.size() >= end.size() &&
        std::string_view(bytes).substr(bytes.size() - end.size()) == end)
      return true;
  return false;
}

using Replaced = std::vector<std::pair<ZilObj, ZilObj>>;

/// Rebuilds a node's "Names" array without the review scripts' pairs.
void CleanLeaf(ZilDoc doc, ZilObj node, Replaced& replaced) {
  const ZilObj names = gHost.zil->DictGet(node, pdf_names::gNames.Get());
  if (gHost.zil->ObjectType(names) != kZilArray) return;
  const std::int32_t count = gHost.zil->ElementCount(names);
  std::vector<ZilObj> kept;
  for (std::int32_t i = 0; i + 1 < count; i += 2) {
    const ZilObj name = gHost.zil->ArrayGet(names, i);
    if (IsReviewScript(name)) continue;
    kept.push_back(name);
    kept.push_back(gHost.zil->ArrayGet(names, i + 1));
  }
  if (static_cast<std::int32_t>(kept.size()) == count - count % 2) return;
  replaced.emplace_back(node, gHost.zil->CopyObject(names, doc, false));
  const ZilObj cleaned = gHost.zil->NewArray(doc, false, static_cast<std::int32_t>(kept.size()));
  for (std::size_t i = 0; i < kept.size(); ++i)
    gHost.zil->ArrayPut(cleaned, static_cast<std::int32_t>(i), kept[i]);
  gHost.zil->DictPut(node, pdf_names::gNames.Get(), cleaned);
}

void CleanTree(ZilDoc doc, ZilObj node, int depth, Replaced& replaced) {
  if (gHost.zil->ObjectType(node) != kZilDict || depth > kMaxDepth) return;
  CleanLeaf(doc, node, replaced);
  const ZilObj kids = gHost.zil->DictGet(node, pdf_names::gKids.Get());
  if (gHost.zil->ObjectType(kids) != kZilArray) return;
  for (std::int32_t i = 0; i < gHost.zil->ElementCount(kids); ++i)
    CleanTree(doc, gHost.zil->ArrayGet(kids, i), depth + 1, replaced);
}

}  // namespace

StReviewScriptsSetAside::StReviewScriptsSetAside(PDDoc doc) {
  ok_ = CatchHostError([&] {
          const ZilDoc low = gHost.pdModel->ZilDocOfDoc(doc);
          const ZilObj names = gHost.zil->DictGet(gHost.zil->DocRoot(low), pdf_names::gNames.Get());
          if (gHost.zil->ObjectType(names) != kZilDict) return;
          CleanTree(low, gHost.zil->DictGet(names, pdf_names::gJavaScript.Get()), 0, replaced_);
        }) == 0;
  if (!ok_) PutBack();
}

StReviewScriptsSetAside::~StReviewScriptsSetAside() { PutBack(); }

void StReviewScriptsSetAside::PutBack() {
  // In the reverse order: a node changed twice gets its first state.
  for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
    CatchHostError([&] { gHost.zil->DictPut(it->first, pdf_names::gNames.Get(), it->second); });
  replaced_.clear();
}

}  // namespace vidadi
