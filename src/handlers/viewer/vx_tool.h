#pragma once
// The base of the plug-in's tools. Each embeds the host's tool record,
// registers it, and receives the record's callbacks as virtual operations,
// each inside a host exception frame (vx_tool_record.cpp).

#include <cstdint>
#include <optional>

#include "handlers/viewer/pointer_track.h"
#include "verd_tool_record.h"

namespace vidadi {

/// The tool an activation makes the host's active one.
enum class ToolChoice { kThisTool, kDefaultTool };
/// Whether the active tool stays after one use.
enum class ToolKeep { kOneUse, kKept };

class CVXTool {
 public:
  CVXTool() = default;
  /// Withdraws the record from the manager and then from the host, so no
  /// host call reaches a tool that is going.
  virtual ~CVXTool();
  CVXTool(const CVXTool&) = delete;
  CVXTool& operator=(const CVXTool&) = delete;

  /// The pointer moved over the view; true when the cursor was set. Base:
  /// false, the host shows the tool's cursor.
  virtual bool AdjustCursor(VXPageView pageView, double x, double y);
  /// A press at a device point of the view. Base: handled, nothing done.
  virtual bool DoClick(const PagePointer& press);
  virtual bool DoKeyDown(std::uint16_t code, std::int16_t flags);
  virtual bool DoClickVariant(VXPageView pageView, double x, double y, std::int16_t first,
                              std::int16_t second);
  /// The tool's type atom, which names it in the host.
  virtual SXAtom GetType() = 0;
  /// Became the host's active tool. Base: keeps the persistent flag.
  virtual void Activate(bool persistent);
  virtual void Deactivate() {}
  virtual void ToolNotice(std::uintptr_t /*word*/) {}
  virtual bool IsPersistent() { return persistent_; }
  virtual std::uintptr_t ToolQuery(std::uintptr_t /*word*/) { return 0; }
  virtual bool IsEnabled() { return true; }
  virtual bool ToolEvent(std::uintptr_t word, std::int16_t first, std::int16_t second,
                         std::int16_t third);

  /// Makes this tool or the host's default tool active.
  void ActivateTool(ToolChoice choice, ToolKeep keep);
  /// Whether the host's active tool is this one.
  bool IsActive() const;

  /// The driver subtype routed through the tool; answers the previous one.
  SXAtom SetDriverSubtype(SXAtom subtype);
  SXAtom driverSubtype() const { return driverSubtype_; }
  VerdToolRecord* Record() { return &record_; }
  /// Whether a click is being handled: inside the press callback, or
  /// inside an event of the drag or creation a press began (PointerTrack).
  bool IsInClick() const { return clickNesting_ != 0 || PointerTrack::InCall(); }

 protected:
  /// Fills the record and hands it to the manager and the host. Concrete
  /// tools call it last in their constructors.
  void Register();

 private:
  friend class ToolClickScope;

  SXAtom driverSubtype_ = kNullAtom;
  bool persistent_ = false;
  int clickNesting_ = 0;
  bool registered_ = false;
  VerdToolRecord record_{};
};

/// Counts a click in progress for its lifetime.
class ToolClickScope {
 public:
  explicit ToolClickScope(CVXTool& tool) : tool_(tool) { ++tool_.clickNesting_; }
  ~ToolClickScope() { --tool_.clickNesting_; }
  ToolClickScope(const ToolClickScope&) = delete;
  ToolClickScope& operator=(const ToolClickScope&) = delete;

 private:
  CVXTool& tool_;
};

/// Fills a tool record with the trampolines that reach `tool`.
void FillToolRecord(VerdToolRecord& record, CVXTool* tool);

}  // namespace vidadi
