#pragma once
// CVXAnnotTool: the base of every comment-making tool. The subtype decides
// how clicks and drags become a comment through one of the creation
// strategies nested here, and makes it through CreateAnnot from the new
// comment's record.

#include <cstdint>
#include <optional>

#include "core/text/host_text.h"
#include "handlers/viewer/vx_tool.h"
#include "model/annot_change.h"
#include "model/new_annot.h"

namespace vidadi {

class CAgg;
class CPDAnnot;

/// How a creation strategy keeps the moving point while Shift is down,
/// besides keeping it on its page.
enum class PointConstraint : std::int32_t {
  kInsidePage = 0,
  kEighths = 1,  // 45-degree steps from the start (lines)
  kSquare = 3,   // equal width and height (circles)
};

class CVXAnnotTool : public CVXTool {
 public:
  class OneClickAnnotCreator;
  class TwoClickAnnotCreator;
  class MultiClickAnnotCreator;

  /// The base tool cursor, unless the host set one for the point.
  /// Tools of point-anchored comments also show where the comment would
  /// be anchored (see placement_preview_hook.h).
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  void Deactivate() override;
  /// Notes, attachments and sounds: comments anchored on one point.
  bool AnchorsOnAPoint();
  /// Chosen without the persistent flag: one comment. Otherwise the
  /// user's "keep the tool" preference for the type decides.
  bool IsPersistent() override;
  /// Always without a front document; with one, when its comments may be
  /// made or a review shows the tools.
  bool IsEnabled() override;

  /// The subtype atom of the comments the tool makes.
  virtual SXAtom GetAnnotType() = 0;
  /// True when the click is used up before the subtype makes anything:
  /// the document refuses new comments.
  virtual bool PreClick(const PagePointer& press);
  /// Whether the host set a cursor of its own for the point: never here.
  virtual bool HostAdjustCursor(VXPageView /*pageView*/, double /*x*/, double /*y*/) {
    return false;
  }
  /// A subject that replaces the type's display name; none by default.
  virtual std::optional<CHostText> GetSubjectText() { return std::nullopt; }
  virtual PointConstraint GetPointConstraint() { return PointConstraint::kInsidePage; }
  /// The default of the "keep the tool" preference (lines and text markup: true).
  virtual bool DefaultSticky() { return false; }

  /// The "keep the tool" preference of the type ("Vidadi", type + "Sticky").
  bool IsSticky();
  void SetSticky(bool sticky);

  /// Completes the record from the tool (intent, driver subtype), makes the
  /// comment, opens its pop-up when the user wants that, and ends a one-shot
  /// tool. Null when the document refuses.
  CPDAnnot* CreateAnnot(VXDoc doc, NewAnnot& annot, AnnotChange change);
  /// Opens a new comment's pop-up (autoOpenNotes for notes, autoOpenOther
  /// for the rest).
  void OpenNewAnnotPopup(VXDoc doc, CPDAnnot& annot);
  /// Unless persistent, hands back to the Hand or Select tool used before,
  /// or to the default tool.
  void EndOneShot();
  /// Whether a comment made from a text selection takes the text.
  bool ShouldCopyText(PDDoc doc);
};

}  // namespace vidadi
