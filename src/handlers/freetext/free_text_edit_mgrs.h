#pragma once
// The edit managers of the three FreeText kinds. Each writes the typed
// text back with the box its kind wants: a text box keeps at least its
// size (it grows with the text), a callout keeps its width along the text
// and its line on the box, a typewriter text fits its text exactly. Escape
// ends their edits like a click away: what was typed is kept.

#include <optional>

#include "core/geometry/double_rect.h"
#include "handlers/freetext/verd_text_edit_mgr.h"
#include "types/freetext/callout_editing.h"
#include "types/freetext/callout_line.h"

namespace vidadi {

class CVXFreeTextToolBase;

/// The new box of a text box: the text's bounds grown by twice the border
/// width on every side; when the lines wrapped at the box's width, each
/// extent that came out smaller keeps the old box's.
DoubleRect GrownTextBox(const DoubleRect& bounds, const DoubleRect& old, double borderWidth,
                        bool keepsSize);

/// The new box of a callout, `rotation` telling the text direction: the
/// bounds grown by `margin`, at least as long along the lines as the old
/// box, the excess on the side the lines run to.
DoubleRect GrownCalloutBox(const DoubleRect& bounds, const DoubleRect& old, double margin,
                           std::int32_t rotation);

class CFreeTextEditMgrBase : public CVerdTextEditMgr {
 public:
  CFreeTextEditMgrBase(CVXFreeTextToolBase& tool, CPDAnnot& annot, VXPageView pageView);
  CVXFreeTextToolBase& ownerTool() const { return tool_; }

 protected:
  /// The text's bounds on the page, and the border width of the box.
  DoubleRect TextBounds() const;
  double BorderWidth() const;
  /// "textSize" of the first span, when it has one.
  static void AddFirstSpanSize(CAgg& props);

 private:
  CVXFreeTextToolBase& tool_;
};

class CFreeTextVerdTextEditMgr final : public CFreeTextEditMgrBase {
 public:
  using CFreeTextEditMgrBase::CFreeTextEditMgrBase;
  void EndEdit() override;
};

/// The line's end (and the knee with it) where the box's edge it ends on
/// now lies, for a box grown or shrunk while typing; a line on no edge is
/// fitted to the box anew.
CalloutLine FollowBoxEdge(const CalloutLine& line, const DoubleRect& oldBox,
                          const DoubleRect& newBox, bool& refit);

class CFreeTextCalloutVerdTextEditMgr final : public CFreeTextEditMgrBase {
 public:
  using CFreeTextEditMgrBase::CFreeTextEditMgrBase;
  void EndEdit() override;
  /// The box follows the text as it is typed, and the line the box.
  void OnTextBoundsChanged() override;
  /// The box and line without the text, shown under the text while it is
  /// typed; made again after each change.
  ZilObj EditForm();

 private:
  ZilObj editForm_{};
  bool editFormMade_ = false;
  std::optional<CalloutGeometry> original_;  // before typing moved the box
};

class CFreeTextCTTVerdTextEditMgr final : public CFreeTextEditMgrBase {
 public:
  using CFreeTextEditMgrBase::CFreeTextEditMgrBase;
  void EndEdit() override;
};

}  // namespace vidadi
