#pragma once
// The background passes of the open documents, one per document read from
// a file, run from one idle procedure that is registered only while passes
// exist. A document's pass starts when it opens (or when it is first
// needed) and ends when it closes. Main thread only.

#include <map>
#include <memory>

#include "handlers/annot_background_pass.h"
#include "verd_notifications.h"

namespace vidadi {

class CAnnotBackgroundPassMgr {
 public:
  /// Follows documents opening and closing and pages coming and going.
  CAnnotBackgroundPassMgr();
  /// Stops following, withdraws the idle procedure, ends every pass.
  ~CAnnotBackgroundPassMgr();
  CAnnotBackgroundPassMgr(const CAnnotBackgroundPassMgr&) = delete;
  CAnnotBackgroundPassMgr& operator=(const CAnnotBackgroundPassMgr&) = delete;

  /// A pass for the document unless it has one.
  void StartPass(PDDoc doc);
  /// One step of the document's running pass (untimed), or with no
  /// document one timed slice of the first running pass.
  void RunIdleSlice(PDDoc doc);
  void DocClosed(PDDoc doc);
  /// Pages first..last were inserted or deleted.
  void PagesChanged(PDDoc doc, std::int32_t first, std::int32_t last);
  CAnnotBackgroundPass* PassOf(PDDoc doc);
  bool IdleProcRegistered() const { return idleRegistered_; }
  /// Registers the idle procedure again after a pass was set running.
  void WakeIdleProc() { SetIdleProc(true); }

 private:
  static void OnNotice(const VerdNotice* notice, void* clientData);
  static void OnIdle(void* clientData);
  void SetIdleProc(bool on);

  std::map<PDDoc, std::unique_ptr<CAnnotBackgroundPass>> passes_;
  VerdCallback noticeHandler_ = nullptr;
  bool idleRegistered_ = false;
};

/// The manager; null outside the init and term steps below.
CAnnotBackgroundPassMgr* BackgroundPassMgr();
/// Init step: makes the manager.
bool CreateBackgroundPassMgr();
/// Term step: destroys it.
bool DestroyBackgroundPassMgr();

/// Runs the document's pass to its end now (documents with a file only).
void FinishBackgroundPass(PDDoc doc);
/// True while the document has a running pass.
bool IsBackgroundPassPending(PDDoc doc);
/// Runs the document's pass again.
void RestartBackgroundPass(PDDoc doc);

}  // namespace vidadi
