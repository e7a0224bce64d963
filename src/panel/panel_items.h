#pragma once
// The rows of the comments list, as the plug-in's objects attached to the
// host's rows: comments (replies nested under the comment they answer),
// group headers of the sort orders and message rows. A comment row keeps
// the keys it is ordered by, read once, and its comment rows below it in
// display order, so a new row finds its place by a binary search.

#include <cstdint>
#include <vector>

#include "panel/group_key.h"
#include "string_ids.h"
#include "verd_panel_record.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotPanelHandler;
class CVXPanelAnnotItem;
class CVXPanelStateItem;

enum class ItemKind : std::int32_t {
  kComment = 0,
  kText = 1,
  kMessage = 2,
  kState = 3,
  kStatus = 4,
  kGroup = 5,
};

class CVXPanelItem {
 public:
  CVXPanelItem(CVXAnnotPanelHandler& panel, ItemKind kind) : panel_(panel), kind_(kind) {}
  virtual ~CVXPanelItem() = default;
  CVXPanelItem(const CVXPanelItem&) = delete;
  CVXPanelItem& operator=(const CVXPanelItem&) = delete;

  ItemKind GetKind() const { return kind_; }
  VerdListItem row() const { return row_; }
  CVXAnnotPanelHandler& panel() const { return panel_; }

  /// Makes the host row (kVerdInsert*) and attaches this object to it;
  /// false when the host made none.
  bool Attach(std::int32_t relation, VerdListItem reference);
  bool IsSelected() const;
  bool IsExpanded() const;
  void SetSelected(bool selected);
  /// A remembered expansion (over a rebuild) may replace `expanded`.
  void SetExpanded(bool expanded);

  /// The comment rows directly below, in display order.
  std::vector<CVXPanelAnnotItem*>& comments() { return comments_; }
  /// Where a comment row with this key goes among them.
  std::size_t PlaceFor(SortMode mode, const PlaceKey& key) const;

  virtual void SaveExpansion() {}
  virtual bool ApplySavedExpansion(bool& /*expanded*/) { return false; }

  std::int32_t lastExpanded = 0;
  CVXPanelItem* parentItem = nullptr;  // the row above, or null at the top level

 private:
  CVXAnnotPanelHandler& panel_;
  ItemKind kind_;
  VerdListItem row_ = nullptr;
  std::vector<CVXPanelAnnotItem*> comments_;
};

class CVXPanelAnnotItem : public CVXPanelItem {
 public:
  CVXPanelAnnotItem(CVXAnnotPanelHandler& panel, CPDAnnot& annot, bool isReply,
                    const PlaceKey& place);
  ~CVXPanelAnnotItem() override;
  CPDAnnot& annot() const { return annot_; }
  bool isReply() const { return isReply_; }
  const PlaceKey& place() const { return place_; }
  void SaveExpansion() override;
  bool ApplySavedExpansion(bool& expanded) override;

  /// The review-state rows directly below (state rows, or one status row).
  std::vector<CVXPanelItem*> stateRows;

 private:
  CPDAnnot& annot_;
  bool isReply_;
  PlaceKey place_;
};

class CVXPanelSortItem : public CVXPanelItem {
 public:
  CVXPanelSortItem(CVXAnnotPanelHandler& panel, GroupKey key)
      : CVXPanelItem(panel, ItemKind::kGroup), key_(std::move(key)) {}
  const GroupKey& key() const { return key_; }
  void SaveExpansion() override;
  bool ApplySavedExpansion(bool& expanded) override;

 private:
  GroupKey key_;
};

class CVXPanelPropertyItem : public CVXPanelItem {
 public:
  CVXPanelPropertyItem(CVXAnnotPanelHandler& panel, StringId message)
      : CVXPanelItem(panel, ItemKind::kMessage), message_(message) {}
  StringId message() const { return message_; }

 private:
  StringId message_;
};

/// One author's review state of the comment above: the row of the state
/// reply that holds it, at most one per author and model.
class CVXPanelStateItem : public CVXPanelItem {
 public:
  CVXPanelStateItem(CVXAnnotPanelHandler& panel, CPDAnnot& reply, bool underStatus)
      : CVXPanelItem(panel, ItemKind::kState), reply_(reply), underStatus_(underStatus) {}
  CPDAnnot& reply() const { return reply_; }
  /// Below a status row, which says what the rows are.
  bool underStatus() const { return underStatus_; }

 private:
  CPDAnnot& reply_;
  bool underStatus_;
};

/// The row over two or more state rows of one comment.
class CVXPanelStatusItem : public CVXPanelItem {
 public:
  explicit CVXPanelStatusItem(CVXAnnotPanelHandler& panel)
      : CVXPanelItem(panel, ItemKind::kStatus) {}
  std::vector<CVXPanelStateItem*> rows;
};

/// The object attached to a host row, or null.
CVXPanelItem* ItemOfRow(VerdPanel panel, VerdListItem row);

}  // namespace vidadi
