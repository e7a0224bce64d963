#pragma once
// The one registry through which the host's callbacks find the plug-in
// object that owns the record they were handed. It also watches the comment
// filter: when the rule of what a page view draws changes, the page view of
// that document is drawn again.

#include <map>

#include "model/filter/pd_annot_filter.h"
#include "verd_tool_record.h"

namespace vidadi {

class CVXAnnotHandler;
class CVXTool;

class CVXMgr : public CPDAnnotFilterObserver {
 public:
  /// The manager, created on first use.
  static CVXMgr* Instance();
  /// The manager when one exists, else null: for owners that withdraw
  /// their records while the plug-in shuts down.
  static CVXMgr* Existing();
  /// Creates the manager (Instance does this when there is none).
  static CVXMgr* Create();
  /// Destroys the manager, once, at unload.
  static void Destroy();

  CVXMgr(const CVXMgr&) = delete;
  CVXMgr& operator=(const CVXMgr&) = delete;

  /// A second registration of the same record keeps the first tool.
  void RegisterTool(const VerdToolRecord* record, CVXTool* tool);
  /// The tool of a record, or null for one never registered or withdrawn.
  CVXTool* FindTool(const VerdToolRecord* record) const;
  /// Removes the entry and answers its tool, or null (nothing changes).
  CVXTool* UnregisterTool(const VerdToolRecord* record);

  /// A second registration of the same record replaces the handler.
  void RegisterAnnotHandler(const void* record, CVXAnnotHandler* handler);
  CVXAnnotHandler* FindAnnotHandler(const void* record) const;
  CVXAnnotHandler* UnregisterAnnotHandler(const void* record);

  /// A change of the drawing rule repaints the document's page view.
  void OnFilterChanged(std::uint32_t mode, PDDoc doc) override;

 private:
  CVXMgr();
  ~CVXMgr() override;

  // Keyed by record address; the objects are their owners', not ours.
  std::map<const VerdToolRecord*, CVXTool*> tools_;
  std::map<const void*, CVXAnnotHandler*> handlers_;
};

}  // namespace vidadi
