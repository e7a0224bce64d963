#pragma once
// The base of the plug-in's annotation handlers: one object per subtype that
// the viewer asks whenever it draws, hit-tests, clicks or describes one of
// its annotations. Each handler embeds the host's record, registers it, and
// receives the record's callbacks as virtual operations, each inside a host
// exception frame (vx_annot_handler_record.cpp). Main thread only.

#include <cstdint>
#include <string>

#include "string_ids.h"
#include "verd_annot_handler_record.h"
#include "verd_fixed.h"
#include "verd_geometry.h"

namespace vidadi {

class CHostText;
class CPDAnnot;

class CVXAnnotHandler {
 public:
  CVXAnnotHandler() = default;
  /// Withdraws the record from the manager and the host when registered, so
  /// no host call reaches a handler that is going.
  virtual ~CVXAnnotHandler();
  CVXAnnotHandler(const CVXAnnotHandler&) = delete;
  CVXAnnotHandler& operator=(const CVXAnnotHandler&) = delete;

  // ---- the record's operations; "base" is what this class does ----
  /// Base: the cursor for the part of the device rectangle under the point.
  virtual bool AdjustCursor(PDAnnot annot, VXPageView pageView, const VerdPointRecord* point);
  virtual void PageViewNotice(PDAnnot annot, VXPageView pageView, std::uintptr_t first,
                              std::uintptr_t second);
  /// Base: true for the operations 0 to 3.
  virtual bool CanPerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                                   void* data);
  virtual void MouseEnter(PDAnnot annot, VXPageView pageView);
  virtual void MouseLeave(PDAnnot annot, VXPageView pageView);
  /// Deletes the annotation (the authoring commands call it).
  virtual bool DeleteAnnot(VXPageView pageView, PDAnnot annot) = 0;
  virtual bool DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click);
  virtual bool DoKeyDown(PDAnnot annot, VXPageView pageView, std::uint16_t code,
                         std::int16_t flags);
  virtual void AnnotNotice(PDAnnot annot, VXPageView pageView);
  virtual bool DoRightClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click);
  /// Base: the normal appearance over the annotation's device rectangle.
  virtual void Draw(PDAnnot annot, VXPageView pageView, VerdDrawPort port);
  virtual void DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                               std::uintptr_t word);
  /// Texts for assistive technology. Base: empty, answered true.
  virtual bool AccessibleAction(CPDAnnot& annot, CHostText& text);
  virtual bool AccessibleLabel(CPDAnnot& annot, CHostText& text);
  virtual bool AccessibleDetail(CPDAnnot& annot, CHostText& text);
  /// Base: the host's device rectangle of the annotation.
  virtual void GetViewBBox(VXPageView pageView, PDAnnot annot, DeviceRect& out);
  /// An appearance to draw in place of the annotation's own. Base: none.
  virtual bool GetDrawAppearance(PDAnnot annot, std::uintptr_t first, std::uintptr_t second,
                                 ZilObj& outForm, ZilObj& outOverlay);
  virtual std::uint8_t GetHandlerFlags() { return 0; }
  virtual std::uint32_t GetAnnotFlags(PDAnnot annot);
  /// Base: the raw 16.16 value 1.
  virtual Fixed GetLayer(PDAnnot annot, VXPageView pageView);
  virtual bool InitNewAnnot(PDAnnot annot, VXPageView pageView);
  virtual void SecondAnnotNotice(PDAnnot annot, VXPageView pageView);
  virtual void FirstAnnotNotice(PDAnnot annot, VXPageView pageView);
  virtual bool PerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                                void* data);
  /// Base: strictly inside the device rectangle; read-only ones never hit.
  virtual bool PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y);
  virtual std::int32_t GetStateIconCount(PDAnnot annot, VXPageView pageView);
  /// A host-memory array ending with a null entry, or null.
  virtual VerdIcon* GetStateIcons(PDAnnot annot, VXPageView pageView);

  // ---- the handler's own operations ----
  /// The subtype's atom.
  virtual SXAtom GetType() = 0;
  virtual std::uint32_t GetRecordFlags() { return 0; }
  /// A driver's rectangle for the annotation, else the host's.
  virtual void GetDeviceRect(VXPageView pageView, PDAnnot annot, DeviceRect& out);
  /// Frames the device rectangle of an annotation selected in the page view;
  /// answers whether it is selected.
  virtual bool DrawFocus(PDAnnot annot, VXPageView pageView);
  virtual void HandlerNotice() {}
  /// Base: no annotation (the null object).
  virtual PDAnnot ProduceAnnot(PDAnnot annot, std::uintptr_t first, std::uintptr_t second);
  /// A new info record in host memory, for DeleteInfo to free.
  virtual VerdAnnotHandlerInfo* GetInfo();
  virtual void DeleteInfo(VerdAnnotHandlerInfo* info);
  virtual std::int16_t IconResourceId() { return -1; }
  virtual const char* IconName() { return nullptr; }
  /// The string of the subtype's display name.
  virtual StringId DisplayNameId() = 0;
  virtual void Open(PDAnnot /*annot*/, VXPageView /*pageView*/) {}
  virtual void ShowContextMenu(PDAnnot /*annot*/, VXPageView /*pageView*/, double /*x*/,
                               double /*y*/) {}
  virtual bool KeepsAspectRatio() { return false; }
  /// The size of a grab handle in device units.
  virtual std::int32_t GetHandleTolerance() { return kHandleTolerance; }

  /// The icon of the handler in a size (IconSize). The first one built is
  /// kept and answered for every size.
  VerdIcon GetIcon(std::int32_t size, const char* name);

  /// The plug-in's handler of a subtype or of an annotation's subtype; null
  /// when the host has no handler for it or the handler is not ours.
  static CVXAnnotHandler* FromType(SXAtom subtype);
  static CVXAnnotHandler* FromAnnot(PDAnnot annot);

  VerdAnnotHandlerRecord* Record() { return &record_; }
  bool IsRegistered() const { return registered_; }

  static constexpr std::int32_t kHandleTolerance = 6;

 protected:
  /// Fills the record and hands it to the manager and the host. Concrete
  /// handlers call it last in their constructors.
  void Register();

 private:
  VerdAnnotHandlerRecord record_{};
  VerdIcon cachedIcon_ = nullptr;
  bool registered_ = false;
};

/// Icon sizes of GetIcon.
enum IconSize : std::int32_t {
  kIconMedium = 0,
  kIconLarge = 1,
  kIconHuge = 2,  // 83 by 83
};

/// Fills a record with the trampolines that reach the handler of its address.
void FillAnnotHandlerRecord(VerdAnnotHandlerRecord& record, std::uint32_t flags);

/// The name of an icon file in another size: "A_LineDyn_Lg_N.bundle" in the
/// medium size is "A_LineDyn_Md_N.bundle".
std::string SizedIconName(const char* name, std::int32_t size);

/// The cursor over a part of an annotation's device rectangle (the host's
/// part numbers, VerdViewUserInterface.RectPartAtPoint).
std::int32_t CursorForRectPart(std::int32_t part, bool keepsAspectRatio);

}  // namespace vidadi
