#pragma once
// The one registry through which the host's callbacks find the plug-in
// object that owns the record they were handed.

#include <map>

#include "verd_tool_record.h"

namespace vidadi {

class CVXAnnotHandler;
class CVXTool;

class CVXMgr {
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

  std::size_t toolCount() const { return tools_.size(); }

 private:
  CVXMgr() = default;
  ~CVXMgr() = default;

  // Keyed by record address; the objects are their owners', not ours.
  std::map<const VerdToolRecord*, CVXTool*> tools_;
  std::map<const void*, CVXAnnotHandler*> handlers_;
};

}  // namespace vidadi
