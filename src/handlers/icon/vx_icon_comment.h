#pragma once
// CVXIconComment: a comment that is an icon placed with one click and
// carrying data the user supplies at that moment, such as an attached file
// or a recorded sound. It is its type's annotation handler and creation tool
// in one object. The icon lies above other comments, is hit over its whole
// box, reads as its type and then its text, and takes no replies and no
// group. The tool waits for the button to come up, asks the subclass for the
// data and places the comment at the click.

#include <cstdint>

#include "core/agg/agg.h"
#include "core/host/cached_atom.h"
#include "handlers/tools/vx_annot_tool.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"

namespace vidadi {

class CVXIconComment : public CVXAnnotAnnotHandler, public CVXAnnotTool {
 public:
  /// `subtype` names both the handler and the tool; it must outlive the object.
  explicit CVXIconComment(const char* subtype) : type_(subtype) {}

  SXAtom GetType() override { return type_.Get(); }

  // ---- handler ----
  std::uint8_t GetHandlerFlags() override { return kIconHandlerFlags; }
  /// Above other comments, unless the display filter hides it (-1).
  Fixed GetLayer(PDAnnot annot, VXPageView pageView) override;
  /// The whole icon counts, while the filter shows the comment.
  bool PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) override;
  /// The type, then the text when there is one.
  bool AccessibleLabel(CPDAnnot& annot, CHostText& text) override;
  bool CanReply() override { return false; }
  bool CanGroup() override { return false; }

  // ---- tool ----
  using CVXAnnotAnnotHandler::AdjustCursor;
  using CVXAnnotAnnotHandler::DoClick;
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  /// Once the button comes up, asks for the data and places the comment at
  /// the click.
  bool DoClick(const PagePointer& press) override;
  SXAtom GetAnnotType() override { return type_.Get(); }

 protected:
  /// Asks the user for what the new comment carries and adds it to `props`
  /// (the new comment's own properties, an atom dictionary).
  /// False when the user gave nothing, and no comment is made.
  virtual bool AddPlacedData(VXDoc doc, CAgg& props) = 0;

 private:
  static constexpr std::uint8_t kIconHandlerFlags = 0xC6;

  void PlaceAt(VXPageView pageView, std::int32_t page, const DoublePoint& point);

  CachedAtom type_;
};

}  // namespace vidadi
