#pragma once
// The plug-in's authoring handler: it serves the seventeen comment subtypes
// to the viewer's multiple selection, moving, deleting, copying and pasting
// them through the annotation model, and keeps the grab handles of the
// selected comments in step with the selection. Main thread only.

#include "handlers/authoring/vx_authoring_handler.h"

namespace vidadi {

class CVidadiAuthoringHandler : public CVXAuthoringHandler {
 public:
  CVidadiAuthoringHandler();
  /// The host ends it (the record's Destroy); the instance pointer goes too.
  ~CVidadiAuthoringHandler() override;

  void ListSupportedTypes(SXCabinet cabinet) override;
  /// The handler flags of the comment's subtype; without a viewer document,
  /// or where the review forbids changes, without the bits that edit it.
  std::uint32_t GetAnnotAuthoringFlags(VXDoc doc, PDAnnot annot, std::uint16_t mask) override;
  /// Keeps the size; a callout's points move with the box. One undo record.
  bool CentreAnnotOnRect(PDAnnot annot, VXPageView pageView, const FixedRect& rect) override;
  bool SetHostAnnotRect(PDAnnot annot, const FixedRect& rect) override;
  bool DeleteAnnot(PDAnnot annot, VXPageView pageView) override;
  bool CanTransformAnnot(PDPage page, PDAnnot annot) override;
  /// Every property, made independent of the document.
  VerdAnnotProps CopyAnnotProps(PDPage page, PDAnnot annot) override;
  bool CanPasteAnnot(PDPage page, VerdAnnotProps props) override;
  PDAnnot PasteAnnot(VXPageView pageView, PDPage page, const FixedPoint& point,
                     VerdAnnotProps props) override;
  void FreeAnnotProps(VerdAnnotProps props) override;
  bool GetAnnotRotation(PDAnnot annot, FixedRect* outRect, double* outAngle) override;
  bool SetAnnotRotation(PDAnnot annot, const FixedRect& rect, double angle) override;

  /// The one instance, once made (the host owns it).
  static CVidadiAuthoringHandler* Instance();
};

/// A rectangle of the same size as `rect` whose centre is that of
/// `target`; sums are taken wide, so large pages do not overflow.
FixedRect CentredOn(const FixedRect& rect, const FixedRect& target);

/// Start-up: makes the handler, hands its record to the host and follows
/// the selection. Shutdown: stops following it (the host ends the handler).
bool InitAuthoringHandler();
bool TermAuthoringHandler();

}  // namespace vidadi
