// Dragging rows of the tree: an article between the groups of its feed,
// when the feed's panel regroups items, and a feed beside another (which
// keeps the order the container stored).
#include "tracker/data/tracker_data.h"
#include "tracker/views/tracker_views.h"
#include "tracker/window/vx_tracker.h"

namespace vidadi {

namespace {

const VXTreeViewSuite& Tree() { return *GetTreeViewSuite(); }

bool IsBeside(std::int32_t position) {
  return position == kVXTreeDropBefore || position == kVXTreeDropAfter;
}

}  // namespace

bool CVXTracker::DropSelected(std::int32_t position, VXTreeNode target, bool carryOut) {
  CTrackerData* dragged = selected_;
  CTrackerData* onto = ItemOf(target);
  if (dragged == nullptr || onto == nullptr || onto == dragged || current_ == nullptr) return false;
  const VXTreeNode parent = Tree().GetRelatedNode(current_->tree, kVXTreeParent, target);
  if (dragged->GetKind() == TrackerKind::kResource &&
      Tree().GetRelatedNode(current_->tree, kVXTreeParent, dragged->node()) == nullptr)
    return IsBeside(position) && onto->GetKind() == TrackerKind::kResource && parent == nullptr;
  if (dragged->GetKind() != TrackerKind::kArticle) return false;
  // The group the article would join: the one dropped on, or the group of
  // the row it lands beside.
  CTrackerData* group = nullptr;
  if (!IsBeside(position) && onto->GetKind() == TrackerKind::kGroup) group = onto;
  if (IsBeside(position)) group = ItemOf(parent);
  if (group == nullptr || group->GetKind() != TrackerKind::kGroup) return false;
  auto& article = static_cast<CArticleData&>(*dragged);
  if (group->GetURL() != article.feedURL()) return false;
  CRSSFeedUI& ui = article.GetFeedUI();
  if (!ui.CanRegroupItems(article.feedURL())) return false;
  const std::vector<std::string> from = article.GetGroupPath();
  const std::vector<std::string> to = group->GetGroupPath();
  if (!ui.CanModifyItemGroup(article.feedURL(), article.index(), from, to)) return false;
  if (!carryOut) return true;
  dragging_ = true;
  struct Restore {
    bool& flag;
    ~Restore() { flag = false; }
  } restore{dragging_};
  ui.ModifyItemGroup(article.feedURL(), article.index(), from, to);
  return true;
}

}  // namespace vidadi
