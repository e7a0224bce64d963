#pragma once
// CVXAnnotHandlerMX: the one handler the host has for a subtype whose
// annotations come in kinds told by their intent ("IT"): it forwards each
// request about an annotation to the handler of its kind. An annotation
// without an intent, or with one no kind claims, is of the subtype's own
// kind, so that every FreeText is drawn, hit and edited.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "handlers/viewer/annot/vx_annot_annot_handler.h"

namespace vidadi {

class CVXAnnotHandlerMX final : public CVXAnnotAnnotHandler {
 public:
  using Kind = std::pair<SXAtom, CVXAnnotAnnotHandler*>;

  /// The kinds by intent; one of them must be the subtype itself (the
  /// kind of annotations without an intent), else kErrBadParameter. The
  /// handlers stay their owners'. Registers the handler record.
  CVXAnnotHandlerMX(SXAtom subtype, StringId displayNameId, const char* iconName,
                    const std::vector<Kind>& kinds);

  /// The handler of the annotation's kind; kErrBadParameter for a stale
  /// annotation.
  CVXAnnotAnnotHandler& FindSubHandler(PDAnnot annot);

  SXAtom GetType() override { return subtype_; }
  const char* IconName() override { return iconName_.c_str(); }
  StringId DisplayNameId() override { return displayNameId_; }
  std::uint8_t GetHandlerFlags() override { return kMXHandlerFlags; }

  // ---- forwarded ----
  bool AdjustCursor(PDAnnot annot, VXPageView pageView, const VerdPointRecord* point) override;
  void PageViewNotice(PDAnnot annot, VXPageView pageView, std::uintptr_t first,
                      std::uintptr_t second) override;
  bool CanPerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                           void* data) override;
  void MouseEnter(PDAnnot annot, VXPageView pageView) override;
  void MouseLeave(PDAnnot annot, VXPageView pageView) override;
  bool DoClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) override;
  bool DoKeyDown(PDAnnot annot, VXPageView pageView, std::uint16_t code,
                 std::int16_t flags) override;
  void AnnotNotice(PDAnnot annot, VXPageView pageView) override;
  bool DoRightClick(PDAnnot annot, VXPageView pageView, const VerdClickRecord* click) override;
  void Draw(PDAnnot annot, VXPageView pageView, VerdDrawPort port) override;
  void DrawDecorations(PDAnnot annot, VXPageView pageView, VerdDrawPort port,
                       std::uintptr_t word) override;
  bool AccessibleAction(CPDAnnot& annot, CHostText& text) override;
  bool AccessibleLabel(CPDAnnot& annot, CHostText& text) override;
  bool AccessibleDetail(CPDAnnot& annot, CHostText& text) override;
  void GetViewBBox(VXPageView pageView, PDAnnot annot, DeviceRect& out) override;
  bool GetDrawAppearance(PDAnnot annot, std::uintptr_t first, std::uintptr_t second,
                         ZilObj& outForm, ZilObj& outOverlay) override;
  std::uint32_t GetAnnotFlags(PDAnnot annot) override;
  Fixed GetLayer(PDAnnot annot, VXPageView pageView) override;
  bool InitNewAnnot(PDAnnot annot, VXPageView pageView) override;
  void SecondAnnotNotice(PDAnnot annot, VXPageView pageView) override;
  void FirstAnnotNotice(PDAnnot annot, VXPageView pageView) override;
  bool PerformOperation(PDAnnot annot, VXPageView pageView, std::int16_t operation,
                        void* data) override;
  bool PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) override;
  void MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) override;
  void MoveHandle(CPDAnnot& annot, VXPageView pageView, const FixedPoint& from,
                  const FixedPoint& to) override;
  void DrawHandleDragPreview(CPDAnnot& annot, const FixedPoint& from, CContentStreamWriter& writer,
                             const FixedPoint& to) override;
  bool GetGrabArea(CPDAnnot& annot, FixedPoint& anchor, FixedQuad& area) override;
  void SetAnnotRect(CPDAnnot& annot, const DoubleRect& rect) override;
  void GetTypeText(CPDAnnot& annot, CHostText& out) override;
  VerdIcon GetAnnotIcon(PDAnnot annot, std::int32_t size) override;
  void BuildHandles(CPDAnnot& annot, std::vector<AnnotHandle>& handles, HandlePage& page) override;

 private:
  static constexpr std::uint8_t kMXHandlerFlags = 0xCE;

  SXAtom subtype_;
  std::string iconName_;
  std::map<SXAtom, CVXAnnotAnnotHandler*> kinds_;
  StringId displayNameId_;
};

}  // namespace vidadi
