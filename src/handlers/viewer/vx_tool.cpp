/*
 * Ties a tool's life to its host record: Register announces the record to the manager and the
 * host, and the destructor withdraws it from both. The remaining methods are defaults for events
 * and helpers for activation.
 */
#include "handlers/viewer/vx_tool.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/vx_mgr.h"

namespace vidadi {

CVXTool::~CVXTool() {
  if (!registered_) return;
  // Existing, not Instance, so that a tool destroyed after the manager does not create a new one.
  if (CVXMgr* manager = CVXMgr::Existing()) manager->UnregisterTool(&record_);
  if (gHost.verdView) {
    // A destructor must not raise; the host drops it with its view or document.
    Guarded(0, WarnOnError("unregister a tool", ""), [&] {
      gHost.verdView->UnregisterTool(&record_);
      return 0;
    });
  }
}

void CVXTool::Register() {
  FillToolRecord(record_, this);
  CVXMgr::Instance()->RegisterTool(&record_, this);
  // Set before the host call: if that raises, the destructor still removes the manager's entry.
  // Both registrations hold the address of record_, so the tool must stay in place.
  registered_ = true;
  gHost.verdView->RegisterTool(&record_);
}

bool CVXTool::AdjustCursor(VXPageView, double, double) { return false; }

bool CVXTool::DoClick(const PagePointer&) { return true; }

bool CVXTool::DoKeyDown(std::uint16_t, std::int16_t) { return false; }

bool CVXTool::DoClickVariant(VXPageView, double, double, std::int16_t, std::int16_t) {
  return false;
}

void CVXTool::Activate(bool persistent) { persistent_ = persistent; }

bool CVXTool::ToolEvent(std::uintptr_t, std::int16_t, std::int16_t, std::int16_t) { return false; }

void CVXTool::ActivateTool(ToolChoice choice, ToolKeep keep) {
  VerdToolRecord* target =
      choice == ToolChoice::kThisTool ? &record_ : gHost.verdView->GetDefaultTool();
  gHost.verdView->SetActiveTool(target, keep == ToolKeep::kKept);
}

bool CVXTool::IsActive() const { return gHost.verdView->GetActiveTool() == &record_; }

// Returns the previous subtype, so a caller can put it back later.
SXAtom CVXTool::SetDriverSubtype(SXAtom subtype) {
  const SXAtom previous = driverSubtype_;
  driverSubtype_ = subtype;
  return previous;
}

}  // namespace vidadi
