/*
 * Keeps one manager that maps record addresses to tools and annotation handlers, and repaints a
 * page view when its document's drawing filter changes. Registration fills the maps, the find
 * methods read them, and unregistering removes an entry without deleting the object. The manager
 * observes the filter from its construction to its destruction.
 */
#include "handlers/viewer/vx_mgr.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {
CVXMgr* gManager = nullptr;
}  // namespace

CVXMgr::CVXMgr() {
  if (CPDAnnotFilter* filter = AnnotFilter()) filter->AddObserver(this);
}

CVXMgr::~CVXMgr() {
  if (CPDAnnotFilter* filter = AnnotFilter()) filter->RemoveObserver(this);
}

void CVXMgr::OnFilterChanged(std::uint32_t mode, PDDoc doc) {
  // Other filter modes do not affect what is drawn, and without a document there is no view to
  // look up.
  if (mode != kFilterDraw || doc == nullptr) return;
  // A filter change must not raise; the view repaints at its next change.
  Guarded(false, WarnOnError("redraw the comments after a change of the filter", doc), [&] {
    const VXDoc shown = gHost.verdView->DocOfPDDoc(doc);
    const VXPageView view = shown != nullptr ? gHost.verdView->PageViewOfDoc(shown) : nullptr;
    if (view != nullptr) gHost.verdView->InvalidatePageViewRect(view, nullptr);
    return true;
  });
}

CVXMgr* CVXMgr::Instance() { return gManager != nullptr ? gManager : Create(); }

CVXMgr* CVXMgr::Existing() { return gManager; }

// Does nothing when a manager exists, so the maps and the filter observer are never doubled.
CVXMgr* CVXMgr::Create() {
  if (gManager == nullptr) gManager = new CVXMgr;
  return gManager;
}

void CVXMgr::Destroy() {
  // Without a manager this does nothing. A later Instance would create a new, empty one, so late
  // owners go through Existing.
  delete gManager;
  gManager = nullptr;
}

void CVXMgr::RegisterTool(const VerdToolRecord* record, CVXTool* tool) {
  // emplace leaves an existing entry alone, unlike the assignment in RegisterAnnotHandler.
  tools_.emplace(record, tool);
}

CVXTool* CVXMgr::FindTool(const VerdToolRecord* record) const {
  const auto found = tools_.find(record);
  return found != tools_.end() ? found->second : nullptr;
}

CVXTool* CVXMgr::UnregisterTool(const VerdToolRecord* record) {
  const auto found = tools_.find(record);
  if (found == tools_.end()) return nullptr;
  CVXTool* tool = found->second;
  tools_.erase(found);
  return tool;
}

void CVXMgr::RegisterAnnotHandler(const void* record, CVXAnnotHandler* handler) {
  handlers_[record] = handler;
}

CVXAnnotHandler* CVXMgr::FindAnnotHandler(const void* record) const {
  const auto found = handlers_.find(record);
  return found != handlers_.end() ? found->second : nullptr;
}

CVXAnnotHandler* CVXMgr::UnregisterAnnotHandler(const void* record) {
  const auto found = handlers_.find(record);
  if (found == handlers_.end()) return nullptr;
  CVXAnnotHandler* handler = found->second;
  handlers_.erase(found);
  return handler;
}

}  // namespace vidadi
