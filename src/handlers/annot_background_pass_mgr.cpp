#include "handlers/annot_background_pass_mgr.h"

#include <array>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

namespace {

/// Ticks between idle slices.
constexpr std::int32_t kIdlePeriod = 3;

constexpr std::array kFollowedNotices{
    VerdNotification::kDocDidOpen,
    VerdNotification::kDocWillClose,
    VerdNotification::kPagesDidInsert,
    VerdNotification::kPagesDidDelete,
};

std::unique_ptr<CAnnotBackgroundPassMgr> gMgr;

bool HasFile(PDDoc doc) { return doc != nullptr && gHost.pdModel->FileOfDoc(doc) != nullptr; }

}  // namespace

CAnnotBackgroundPassMgr::CAnnotBackgroundPassMgr() {
  noticeHandler_ = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnNotice));
  for (const VerdNotification number : kFollowedNotices)
    gHost.verdView->RegisterNotification(number, gHost.extension, noticeHandler_, this);
}

CAnnotBackgroundPassMgr::~CAnnotBackgroundPassMgr() {
  for (const VerdNotification number : kFollowedNotices)
    gHost.verdView->UnregisterNotification(number, gHost.extension, noticeHandler_, this);
  SetIdleProc(false);
  passes_.clear();
}

void CAnnotBackgroundPassMgr::SetIdleProc(bool on) {
  if (on == idleRegistered_) return;
  if (on)
    gHost.verdView->RegisterIdleProc(&OnIdle, this, kIdlePeriod);
  else
    gHost.verdView->UnregisterIdleProc(&OnIdle, this);
  idleRegistered_ = on;
}

void CAnnotBackgroundPassMgr::OnNotice(const VerdNotice* notice, void* clientData) {
  auto* mgr = static_cast<CAnnotBackgroundPassMgr*>(clientData);
  // A notification handler must not raise; the pass starts with the next notice.
  Guarded(0, WarnOnError("read the comments of an opened document", ""), [&] {
    switch (notice->number) {
      case VerdNotification::kDocDidOpen:
        if (HasFile(notice->document)) mgr->StartPass(notice->document);
        break;
      case VerdNotification::kDocWillClose:
        mgr->DocClosed(notice->document);
        break;
      case VerdNotification::kPagesDidInsert:
        // The new pages follow the page named in the notice.
        mgr->PagesChanged(notice->document, notice->pageNumber + 1, notice->lastPageNumber);
        break;
      case VerdNotification::kPagesDidDelete:
        mgr->PagesChanged(notice->document, notice->pageNumber, notice->pageNumber);
        break;
      default:
        break;
    }
    return 0;
  });
}

void CAnnotBackgroundPassMgr::OnIdle(void* clientData) {
  // Idle work must not raise; the next idle slice goes on.
  Guarded(0, WarnOnError("read the comments in the background", ""), [&] {
    static_cast<CAnnotBackgroundPassMgr*>(clientData)->RunIdleSlice(nullptr);
    return 0;
  });
}

void CAnnotBackgroundPassMgr::StartPass(PDDoc doc) {
  if (passes_.contains(doc)) return;
  passes_.emplace(doc, std::make_unique<CAnnotBackgroundPass>(doc));
  SetIdleProc(true);
}

void CAnnotBackgroundPassMgr::RunIdleSlice(PDDoc doc) {
  CAnnotBackgroundPass* chosen = nullptr;
  if (CAnnotBackgroundPass* own = PassOf(doc); own != nullptr && own->IsRunning()) chosen = own;
  for (auto it = passes_.begin(); chosen == nullptr && it != passes_.end(); ++it)
    if (it->second->IsRunning()) chosen = it->second.get();
  if (chosen != nullptr) chosen->Step(doc == nullptr);
  // Passes that are done wait for a restart without costing idle time.
  bool anyRunning = false;
  for (const auto& [key, pass] : passes_) anyRunning = anyRunning || pass->IsRunning();
  SetIdleProc(anyRunning);
}

void CAnnotBackgroundPassMgr::DocClosed(PDDoc doc) {
  passes_.erase(doc);
  if (passes_.empty()) SetIdleProc(false);
}

void CAnnotBackgroundPassMgr::PagesChanged(PDDoc doc, std::int32_t first, std::int32_t last) {
  if (first < 0) first = 0;
  CAnnotBackgroundPass* pass = PassOf(doc);
  if (pass != nullptr && pass->Rewind(first)) {
    SetIdleProc(true);
    return;
  }
  // Pages the pass has not reached yet wait for it; without a pass they
  // are loaded now.
  if (pass != nullptr || AnnotFactory() == nullptr) return;
  const std::int32_t pages = gHost.pdModel->PageCount(doc);
  for (std::int32_t page = first; page <= last && page < pages; ++page) {
    // A page that cannot be loaded ahead is loaded when it is first asked for.
    Guarded(0, WarnOnError("read the comments of a page ahead", doc), [&] {
      AnnotFactory()->LoadPageVidadi(doc, page);
      return 0;
    });
  }
}

CAnnotBackgroundPass* CAnnotBackgroundPassMgr::PassOf(PDDoc doc) {
  const auto found = passes_.find(doc);
  return found == passes_.end() ? nullptr : found->second.get();
}

CAnnotBackgroundPassMgr* BackgroundPassMgr() { return gMgr.get(); }

bool CreateBackgroundPassMgr() {
  if (gMgr == nullptr) gMgr = std::make_unique<CAnnotBackgroundPassMgr>();
  return true;
}

bool DestroyBackgroundPassMgr() {
  gMgr.reset();
  return true;
}

void FinishBackgroundPass(PDDoc doc) {
  if (gMgr == nullptr || !HasFile(doc)) return;
  gMgr->StartPass(doc);
  while (IsBackgroundPassPending(doc)) gMgr->RunIdleSlice(doc);
}

bool IsBackgroundPassPending(PDDoc doc) {
  CAnnotBackgroundPass* pass = gMgr == nullptr ? nullptr : gMgr->PassOf(doc);
  return pass != nullptr && pass->IsRunning();
}

void RestartBackgroundPass(PDDoc doc) {
  CAnnotBackgroundPass* pass = gMgr == nullptr ? nullptr : gMgr->PassOf(doc);
  if (pass == nullptr || !HasFile(doc)) return;
  pass->Restart();
  gMgr->WakeIdleProc();
}

}  // namespace vidadi
