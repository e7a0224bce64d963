#pragma once
// The annotation-handler record: the callbacks through which the viewer
// asks a plug-in to draw, hit-test, click and describe the annotations of
// one subtype.
//
// The plug-in owns the record and keeps it alive from
// VerdView.RegisterAnnotHandler until VerdView.UnregisterAnnotHandler. Every
// callback runs on the main thread and receives the record first. Device
// coordinates are the page view's pixels from its top left, y down. A
// handler may leave a callback null: the host then does what the comment
// after it says. Annotation handles are valid for the call only.

#include <cstddef>
#include <cstdint>

#include "verd_geometry.h"
#include "verd_types.h"

VERD_DECLARE_HANDLE(VerdIcon);      // a picture for menus, buttons and lists
VERD_DECLARE_HANDLE(VerdCursor);    // a mouse pointer shape, owned by the host
VERD_DECLARE_HANDLE(VerdDrawPort);  // where one drawing pass goes (see VerdView)

/// A press of a mouse button on an annotation.
struct VerdClickRecord {
  std::size_t size;  // sizeof(VerdClickRecord)
  double x;
  double y;
  std::int16_t modifiers;   // kVerdModifier* bits (verd_tool_record.h)
  std::int16_t clickCount;  // 1 for a single click, 2 for a double click
};

/// Where the pointer is while no button is down.
struct VerdPointRecord {
  std::size_t size;  // sizeof(VerdPointRecord)
  double x;
  double y;
};

/// What a handler tells about its subtype. Allocated by GetInfo in host
/// memory (VerdSupport.Allocate) and handed back to DeleteInfo.
struct VerdAnnotHandlerInfo {
  std::size_t size;   // sizeof(VerdAnnotHandlerInfo)
  char* displayName;  // UTF-8, host memory
  VerdIcon icon;      // owned by the handler, or null
};

/// An appearance that the handler wants drawn in place of the annotation's
/// own: a form object and, optionally, a second form drawn over it.
struct VerdAnnotAppearance {
  ZilObj form;
  ZilObj overlay;  // a null object when there is none
};

/// Operations of CanPerformOperation and PerformOperation.
enum VerdAnnotOperation : std::int16_t {
  kVerdAnnotOpReveal = 0,       // bring into view, then redraw
  kVerdAnnotOpRedraw = 1,       // redraw its area
  kVerdAnnotOpOpen = 2,         // open it (a pop-up note, a link, ...)
  kVerdAnnotOpContextMenu = 3,  // data: a VerdPointRecord
  // While the annotation's text is typed in place (VerdTextServices):
  kVerdAnnotOpUndoTyping = 4,  // the Edit menu's Undo, for the typed text
  kVerdAnnotOpRedoTyping = 5,  // its Redo
  kVerdAnnotOpEndTyping = 9,   // the document is saved or closed: keep what was typed
};

/// The draw-flag word of GetDrawAppearance; other bits are kept as passed.
enum VerdAnnotDrawFlag : std::uint32_t {
  kVerdDrawNoZoom = 0x02,    // drawn at its size whatever the zoom
  kVerdDrawNoRotate = 0x04,  // kept upright on a turned page
  kVerdDrawChosen = 0x08,    // the handler chose the appearance
  kVerdDrawSelected = 0x10,  // drawn as selected
};

/// Bits of GetAnnotFlags that the host reads; the others are the handler's.
enum VerdAnnotFlagWord : std::uint32_t {
  kVerdAnnotWordHidden = 0x100,  // hidden by the handler's show settings: its note is not shown
};

struct VerdAnnotHandlerRecord;

struct VerdAnnotHandlerRecord {
  std::size_t size;     // sizeof(VerdAnnotHandlerRecord)
  std::uint32_t flags;  // reserved: 0

  void (*FirstAnnotNotice)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView);
  void (*SecondAnnotNotice)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView);
  /// A new annotation of the subtype was made by the viewer; true when the
  /// handler set it up (null: false).
  bool (*InitNewAnnot)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView);
  /// The subtype's atom. Required.
  SXAtom (*GetType)(VerdAnnotHandlerRecord* record);
  void (*HandlerNotice)(VerdAnnotHandlerRecord* record);
  void (*AnnotNotice)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView);
  /// The pointer came onto or left the annotation.
  void (*MouseEnter)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView);
  void (*MouseLeave)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView);
  /// Null: the annotation as it is.
  PDAnnot (*ProduceAnnot)(VerdAnnotHandlerRecord* record, PDAnnot annot, std::uintptr_t first,
                          std::uintptr_t second);
  /// A new info record, or null (null callback: the host names the subtype).
  VerdAnnotHandlerInfo* (*GetInfo)(VerdAnnotHandlerRecord* record);
  void (*DeleteInfo)(VerdAnnotHandlerRecord* record, VerdAnnotHandlerInfo* info);
  /// Whether an operation (VerdAnnotOperation) applies (null: false).
  bool (*CanPerformOperation)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView,
                              std::int16_t operation, void* data);
  bool (*PerformOperation)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView,
                           std::int16_t operation, void* data);
  /// A key while the annotation has the focus; true when used (null: false).
  bool (*DoKeyDown)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView,
                    std::uint16_t code, std::int16_t flags);
  /// Flags the host reads when it lists and draws the annotation (null: 0).
  std::uint32_t (*GetAnnotFlags)(VerdAnnotHandlerRecord* record, PDAnnot annot);
  /// Whether a device point hits the annotation (null: inside its device
  /// rectangle).
  bool (*PtInAnnot)(VerdAnnotHandlerRecord* record, VXPageView pageView, PDAnnot annot, double x,
                    double y);
  /// The device rectangle that the annotation covers when drawn, handles
  /// and decorations included (null: VerdView.AnnotDeviceRect).
  void (*GetViewBBox)(VerdAnnotHandlerRecord* record, VXPageView pageView, PDAnnot annot,
                      DeviceRect* outRect);
  /// Draws the annotation into the port of the page view's paint pass
  /// (null: the host draws its normal appearance).
  void (*Draw)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView,
               VerdDrawPort port);
  void (*PageViewNotice)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView,
                         std::uintptr_t first, std::uintptr_t second);
  /// Draws what goes over every annotation (selection, handles), in a
  /// second pass after all annotations of the page are drawn.
  void (*DrawDecorations)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView,
                          VerdDrawPort port, std::uintptr_t word);
  /// The drawing order among annotations, 16.16 (null: 1 raw).
  std::int32_t (*GetLayer)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView);
  /// A left or right press on the annotation; true when the handler used it.
  /// A drag that the press begins follows the pointer through a tracker
  /// (VerdView.TrackPointer).
  bool (*DoClick)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView,
                  const VerdClickRecord* click);
  bool (*DoRightClick)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView,
                       const VerdClickRecord* click);
  /// The pointer is over the annotation; true when the handler set the
  /// cursor (VerdView.SetCursor).
  bool (*AdjustCursor)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView,
                       const VerdPointRecord* point);
  /// Texts for assistive technology: kind 0 label, 1 detail, 2 action.
  /// Fills the caller's text; true when it did.
  bool (*AccessibleText)(VerdAnnotHandlerRecord* record, PDAnnot annot, std::int32_t pageIndex,
                         std::uint8_t kind, SXText outText);
  /// Small icons shown beside the annotation (a review state, a lock):
  /// their count and an array of that many icons owned by the handler.
  std::int32_t (*GetStateIconCount)(VerdAnnotHandlerRecord* record, PDAnnot annot,
                                    VXPageView pageView);
  VerdIcon* (*GetStateIcons)(VerdAnnotHandlerRecord* record, PDAnnot annot, VXPageView pageView);
  /// An appearance to draw in place of the annotation's own; true when
  /// `outAppearance` was filled (null: false). A filled null form draws
  /// nothing. `first` is the address of the draw-flag word (kVerdDraw*),
  /// which the handler updates; `second` is the page view.
  bool (*GetDrawAppearance)(VerdAnnotHandlerRecord* record, PDAnnot annot, std::uintptr_t first,
                            std::uintptr_t second, VerdAnnotAppearance* outAppearance);
};
