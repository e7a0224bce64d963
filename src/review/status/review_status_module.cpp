/*
 * Registers a message-bar command for each row of kReviewStatusBars and answers the viewer's
 * queries about them. Each query reads the document's review facts afresh, lets
 * IsReviewStatusBarActive decide, and writes the answer into the query's cabinet. Nothing is
 * cached between queries, so a change of the records only has to make the windows ask again, which
 * the refresher does.
 */
#include "review/status/review_status_module.h"

#include <string>
#include <utility>

#include "core/commands/message_bar_command.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/module/module.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/review_names.h"
#include "review/offline/offline_records.h"
#include "review/status/review_status_bars.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "verd_message_bar.h"

namespace vidadi {

namespace {

/// Where the review bars stand among a document's message bars.
constexpr std::int32_t kMessageBarPriority = 0x30014;

// Copies the values out, so the facts hold no pointer into the registry; no record gives an empty
// optional, not zeros.
std::optional<ReviewRecordFacts> FactsOf(const CWorkflowInfo* info, int score) {
  if (info == nullptr) return std::nullopt;
  return ReviewRecordFacts{static_cast<std::int32_t>(info->GetWorkflowType()), info->GetDirection(),
                           score};
}

DocReviewFacts ReadFacts(PDDoc doc) {
  DocReviewFacts facts;
  if (doc == nullptr) return facts;
  facts.hasDoc = true;
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  int score = 0;
  const CWorkflowInfo* record = registry.FindWorkflowInfo(doc, false, &score);
  facts.record = FactsOf(record, score);
  // Each lookup has its own score, since the two may find different records, or the same one by
  // different matches.
  int followedScore = 0;
  const CWorkflowInfo* followed = registry.FindWorkflowInfo(doc, true, &followedScore);
  facts.followed = FactsOf(followed, followedScore);
  const VXDoc viewer = gHost.verdView->DocOfPDDoc(doc);
  // A document without a viewer document counts as not being in a window of ours.
  facts.inOwnWindow = viewer != nullptr && !gHost.verdView->IsExternalDoc(viewer);
  std::uint32_t flags = 0;
  if (COfflineRecords::Get().FindRecord(doc, false, &flags) != nullptr)
    facts.offlineScore = static_cast<std::int32_t>(flags);
  return facts;
}

// Returns a duplicate because the local text ends with this function. Without a document the
// placeholder stays in the message.
SXText MessageText(StringId id, PDDoc doc) {
  CHostText text(id);
  if (doc != nullptr)
    text.ReplacePlaceholder(
        "%docname%", CHostText(DocDisplayName(doc).c_str(), HostTextForm::kUnicode, kUnicodeUTF8));
  return gHost.sxExtra->DuplicateText(text.get());
}

// Row is a template parameter so that each bar has a function of its own to register; it serves as
// table index and, cast, as the ReviewStatusBar.
template <std::size_t Row>
void DescribeBar(PDDoc doc, SXCabinet query) {
  const ReviewStatusBarLook& look = kReviewStatusBars[Row];
  const SXExtraTable& sx = *gHost.sxExtra.table;
  sx.CabinetPutAtom(query, kVerdMessageBarName, gHost.core->InternAtom(look.name));
  sx.CabinetPutAtom(query, look.floating ? kVerdMessageBarFloatingToolbar : kVerdMessageBarToolbar,
                    gHost.core->InternAtom(look.toolbar));
  sx.CabinetPutInt(query, kVerdMessageBarPriority, kMessageBarPriority);
  if (look.taskPanel != nullptr)
    sx.CabinetPutAtom(query, kVerdMessageBarTaskPanel, gHost.core->InternAtom(look.taskPanel));
  const bool active = IsReviewStatusBarActive(static_cast<ReviewStatusBar>(Row), ReadFacts(doc));
  sx.CabinetPutInt(query, kVerdMessageBarActive, active ? 1 : 0);
  // An inactive bar still reports its name, toolbar, priority and the zero; the icon and texts are
  // left out.
  if (!active) return;
  sx.CabinetPutPointer(query, kVerdMessageBarIcon, kVerdMessageBarIconType,
                       GetCachedIcon(look.icon), nullptr);
  sx.CabinetPutText(query, kVerdMessageBarDescription, MessageText(look.message, doc));
  if (look.instructions)
    sx.CabinetPutText(query, kVerdMessageBarInstructions, MessageText(*look.instructions, doc));
}

// Expands to one Register call per row, in table order: rows 0 to 4 for the five bars.
template <std::size_t... Rows>
void RegisterBars(std::index_sequence<Rows...>) {
  (MessageBarCommand<&DescribeBar<Rows>>::Register(kReviewStatusBars[Rows].name), ...);
}

/// Review records come and go: the bars of every window are read again.
class CStatusRefresher final : public CWorkflowMgr::CWorkflowMgrObserver {
 public:
  void OnWorkflowsChanged() override {
    WarnOfHostError("refresh the documents' review bars", "",
                    [] { gHost.verdViewUI->RefreshDocUI(nullptr, true); });
  }
};

class CVXStatusModule final : public CModule {
 public:
  // The refresher is a member, so observing must end before it is destroyed, even when Term did
  // not run.
  ~CVXStatusModule() { CWorkflowMgr::StopObserving(&refresher_); }
  bool Init() override {
    RegisterBars(std::make_index_sequence<kReviewStatusBarCount>{});
    CWorkflowMgr::ObserveWhenMade(&refresher_);
    return true;
  }
  bool Term() override {
    CWorkflowMgr::StopObserving(&refresher_);
    return true;
  }

 private:
  CStatusRefresher refresher_;
};

CVXStatusModule* gModule = nullptr;

}  // namespace

// A repeated call keeps the module already made.
bool CreateStatusModule() {
  if (gModule == nullptr) gModule = new CVXStatusModule;
  return true;
}

// Clearing the pointer lets a second call do nothing and a later create start anew.
bool DestroyStatusModule() {
  delete gModule;
  gModule = nullptr;
  return true;
}

}  // namespace vidadi
