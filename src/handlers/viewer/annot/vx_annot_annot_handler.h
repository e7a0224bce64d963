#pragma once
// The handler that every subtype of ours shares: drawing, the flag word,
// layers, status icons, deletion and moving, with the operations through
// which a subtype's handler changes only what is particular to it. It also
// watches every annotation, to drop what it keeps for one that is deleted.
//
// Handles and hit parts, clicking and dragging, pop-up notes and the
// context menu build on the operations declared here.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/geometry/double_rect.h"
#include "handlers/viewer/annot/vx_annot_handler.h"
#include "model/pd_annot_observer.h"
#include "verd_geometry.h"
#include "verd_menus.h"

namespace vidadi {

class CContentStreamWriter;
class HandlePage;
class StateItemBlocks;
struct AnnotHandle;

/// Flags of the flag word (GetAnnotFlags) the viewer reads.
enum AnnotFlagWord : std::uint32_t {
  kAnnotWordLocked = 0x01,  // its contents may not be changed here
  kAnnotWordOurs = 0x02,    // one of the plug-in's comments
  kAnnotWordCanReply = 0x04,
  kAnnotWordInlineText = 0x08,  // its text shows inside its shape
};

/// Status flags (GetStatusFlags), in the order their icons are drawn.
enum AnnotStatusFlag : std::uint32_t {
  kStatusNew = 0x01,
  kStatusReplies = 0x02,
  kStatusContents = 0x04,
  kStatusReviewed = 0x08,  // a review state other than its model's default
  kStatusPrivate = 0x10,
};

/// The handler flag of subtypes that may be grouped and moved together.
inline constexpr std::uint8_t kHandlerGroupable = 0x04;

class CVXAnnotAnnotHandler : public CVXAnnotHandler, public CPDAnnotObserver {
 public:
  /// Starts watching every annotation of the factory.
  CVXAnnotAnnotHandler();
  ~CVXAnnotAnnotHandler() override;

  // ---- the base's operations, shared ----
  bool DeleteAnnot(VXPageView pageView, PDAnnot annot) override;
  /// A right press: the comment becomes the selection unless it is in it,
  /// then its context menu shows at the press.
  bool DoRightClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) override;
  void ShowContextMenu(PDAnnot annot, VXPageView pageView, double x, double y) override;
  /// A double click: opens the comment's pop-up note, or closes it.
  void Open(PDAnnot annot, VXPageView pageView) override;
  /// Hovering (handlers/context): the comment's tooltip, and its rollover
  /// look, while a tool that selects comments is active.
  void MouseEnter(PDAnnot annot, VXPageView pageView) override;
  void MouseLeave(PDAnnot annot, VXPageView pageView) override;
  /// Position in the thread, author, date and text (handlers/context).
  bool AccessibleDetail(CPDAnnot& annot, CHostText& text) override;
  /// Draws what GetDrawAppearance chooses: nothing for a comment the
  /// filter hides, its rollover appearance under the pointer.
  void Draw(PDAnnot annot, VXPageView pageView, VerdDrawPort port) override;
  void DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                       std::uintptr_t word) override;
  void GetViewBBox(VXPageView pageView, PDAnnot annot, DeviceRect& out) override;
  /// `first` is the address of the draw-flag word, `second` the page view.
  bool GetDrawAppearance(PDAnnot annot, std::uintptr_t first, std::uintptr_t second,
                         ZilObj& outForm, ZilObj& outOverlay) override;
  std::uint32_t GetAnnotFlags(PDAnnot annot) override;
  Fixed GetLayer(PDAnnot annot, VXPageView pageView) override;
  void FirstAnnotNotice(PDAnnot annot, VXPageView pageView) override;
  void SecondAnnotNotice(PDAnnot annot, VXPageView pageView) override;
  std::int32_t GetStateIconCount(PDAnnot annot, VXPageView pageView) override;
  VerdIcon* GetStateIcons(PDAnnot annot, VXPageView pageView) override;
  void GetDeviceRect(VXPageView pageView, PDAnnot annot, DeviceRect& out) override;
  /// The first properties of an annotation the viewer has just made: the
  /// user as author, the flags, the tool defaults, the creation date, a
  /// subject after the parent's for a reply (popups/new_annot_setup.cpp).
  bool InitNewAnnot(PDAnnot annot, VXPageView pageView) override;

  // ---- handles, hit testing, clicking and dragging (handles/, drag/) ----
  bool AdjustCursor(PDAnnot annot, VXPageView pageView, const VerdPointRecord* point) override;
  bool PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) override;
  bool DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) override;
  /// Adds the annotation's handles and registers them with the page's
  /// group (RegisterHandlesWithHost). Base: none, so it can only be moved.
  virtual void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page);

  // ---- what a subtype's handler may change ----
  /// Moves to another page and by an offset in page units, in one change
  /// (nothing is written when neither changes).
  virtual void MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy);
  /// A handle dragged from `from` (a grab area's anchor) to `to`, page space.
  virtual void MoveHandle(CPDAnnot& annot, VXPageView pageView, const FixedPoint& from,
                          const FixedPoint& to);
  virtual void DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from,
                                     CContentStreamWriter& writer, const FixedPoint& to);
  /// A region that drags like a handle; false when there is none.
  virtual bool GetGrabArea(CPDAnnot& annot, FixedPoint& anchor, FixedQuad& area);
  virtual void SetAnnotRect(CPDAnnot& annot, const DoubleRect& rect);
  /// 0 no snapping, 1 and 2 the snapping of handle drags.
  virtual std::int32_t GetHandleSnapMode(CPDAnnot& annot);
  /// Whether hovering shows the status of comments.
  virtual bool ShowsHoverInfo();
  virtual bool CanReply();
  virtual bool CanGroup();
  /// Whether comments of the document may be changed here.
  virtual bool CanEditVidadi(PDDoc doc);
  /// The subtype's display name for texts about one annotation.
  virtual void GetTypeText(CPDAnnot& annot, CHostText& out) = 0;
  /// The icon that stands for an annotation (a group's own when grouped).
  virtual VerdIcon GetAnnotIcon(PDAnnot annot, std::int32_t size);
  /// Sets the host rectangle directly, with no change record.
  virtual bool SetHostAnnotRect(PDAnnot annot, const FixedRect& rect);
  /// Whether the annotation looks different while the pointer is over it.
  virtual bool HasRollover(VXPageView pageView, PDAnnot annot);
  /// Where the first status icon goes, in device units.
  virtual DevicePoint GetStatusIconOrigin(PDAnnot annot, VXPageView pageView);
  virtual void GetStatusIcons(PDAnnot annot, VXPageView pageView, std::vector<VerdIcon>& out);
  /// `mask` 0 is the handler's own status mask; kAllStatusFlags asks all.
  virtual std::uint32_t GetStatusFlags(PDAnnot annot, VXPageView pageView, std::uint32_t mask);
  virtual bool IsSelectionTool(SXAtom tool);
  /// Whether a click of the tool at a device point concerns this handler.
  virtual bool AcceptsClick(SXAtom tool, VXPageView pageView, double x, double y);
  /// Drops what is kept for the annotation (its handles) before it goes.
  virtual void ForgetHandles(CPDAnnot& annot);

  // ---- the context menu (handlers/context) ----
  /// Inserts the menu's items at its top. A subtype's handler inserts its
  /// own first and then calls this, so that they show below these. The
  /// pop-up-menu flag leaves out grouping.
  virtual void AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                                   VerdMenu menu);
  /// The page view and comment of the menu being built or run; null
  /// otherwise. The menu's commands read them.
  VXPageView menuPageView() const { return menuPageView_; }
  CPDAnnot* menuAnnot() const { return menuAnnot_; }
  void SetMenuTarget(VXPageView pageView, CPDAnnot* annot) {
    menuPageView_ = pageView;
    menuAnnot_ = annot;
  }
  /// Whether the note item of the menu built last opens the note.
  bool openNoteRequest() const { return openNoteRequest_; }
  void SetOpenNoteRequest(bool open) { openNoteRequest_ = open; }
  /// The records of the latest "Set Status" submenu's items.
  StateItemBlocks& statusBlocks() { return *statusBlocks_; }

  // ---- the observer part ----
  void OnWillDelete(CPDAnnot* annot) override;

  std::uint32_t statusIconMask() const { return statusIconMask_; }

  static constexpr std::uint32_t kAllStatusFlags = 0xFFFFFFFF;
  static constexpr std::uint32_t kDefaultStatusMask = kStatusContents | kStatusPrivate;

 protected:
  void SetStatusIconMask(std::uint32_t mask) { statusIconMask_ = mask; }

 private:
  std::uint32_t statusIconMask_ = kDefaultStatusMask;
  VXPageView menuPageView_ = nullptr;
  CPDAnnot* menuAnnot_ = nullptr;
  bool openNoteRequest_ = false;
  std::unique_ptr<StateItemBlocks> statusBlocks_;
};

/// The PDF flags with NoZoom cleared below the zoom of the preference
/// "alwaysZoomZoom", where such annotations scale with the page.
std::uint32_t EffectiveAnnotFlags(VXPageView pageView, std::uint32_t flags);

/// Asks for a redraw of everything the handler draws for the annotation.
void InvalidateAnnotView(CVXAnnotAnnotHandler& handler, VXPageView pageView, PDAnnot annot);

}  // namespace vidadi
