#pragma once
// CVXAnnotPanelHandler: the comments panel of one window. It lists the
// comments of the window's document as a tree in the host's list, grouped
// by the sort order chosen (page, author, date, type, review state, colour
// or check mark), each comment's replies threaded under it; follows the
// annotation model (comments made, changed, deleted, pages loaded, filters
// changed) by placing, moving and removing single rows; keeps the list's
// selection and the page's the same; and runs the commands of its toolbar
// and menus. Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot_factory_observer.h"
#include "model/pd_annot_observer.h"
#include "panel/group_key.h"
#include "verd_panel_record.h"

namespace vidadi {

class CPDAnnot;
class CVXPanelItem;
class CVXPanelAnnotItem;
class CVXPanelSortItem;
class CVXPanelPropertyItem;
class CVXPanelStateItem;

/// The host panel a plug-in object serves.
class CVXPanelHandler {
 public:
  /// Attaches the object to the panel as its client data.
  explicit CVXPanelHandler(VerdPanel panel);
  /// Detaches it.
  virtual ~CVXPanelHandler();
  CVXPanelHandler(const CVXPanelHandler&) = delete;
  CVXPanelHandler& operator=(const CVXPanelHandler&) = delete;

  VerdPanel panel() const { return panel_; }
  /// The viewer document that shows the panel, or null.
  VXDoc GetDocument() const;

 private:
  VerdPanel panel_;
};

/// Whether a selected group header of the comments panel adds the comments
/// listed below it.
enum class GroupHeaders { kSkip, kExpand };
/// Whether a comment chosen in the panel brings the other members of its group.
enum class GroupMembers { kLeaveOut, kInclude };

class CVXAnnotPanelHandler : public CVXPanelHandler,
                             public CPDAnnotObserver,
                             public CPDAnnotFactoryObserver,
                             public CPDAnnotFilterObserver {
 public:
  explicit CVXAnnotPanelHandler(VerdPanel panel);
  ~CVXAnnotPanelHandler() override;

  /// The object of a host panel, or null.
  static CVXAnnotPanelHandler* FromPanel(VerdPanel panel);

  PDDoc document() const { return panelDocument_; }
  SortMode sortMode() const { return sortMode_; }
  SXAtom sortStateModel() const { return sortStateModel_; }
  const CHostText& sortStateUser() const { return sortStateUser_; }

  // ---- building the list ----
  /// Rebuilds the list for a sort order (not when it is the current one,
  /// unless forced).
  void SetSortMode(SortMode mode, bool force);
  /// The order the user last chose from the Sort By menu, kept in the
  /// preferences: a list opened later starts in it. The review-state order
  /// (of one reviewer) is not kept.
  static SortMode RememberedSortMode();
  static void RememberSortMode(SortMode mode);
  void SortByState(const CHostText& user, SXAtom model);
  bool AddAnnot(CPDAnnot& annot, CVXPanelItem* parent);
  void RemoveAnnotItem(CPDAnnot& annot);
  void UpdateAnnotItem(CPDAnnot& annot, bool positionMayChange);
  CVXPanelAnnotItem* FindOrAddAnnotItem(CPDAnnot& annot);
  /// The comment's row, or null.
  CVXPanelAnnotItem* ItemOf(CPDAnnot& annot) const;
  void BeginListUpdate();
  void EndListUpdate();
  /// The host tells that a row went.
  void ItemRemoved(CVXPanelItem& item);

  // ---- review-state rows ----
  /// The comment's state rows: one per author who set a state of a shown
  /// model, under a status row when there are two or more.
  void AddStateItems(CVXPanelAnnotItem& item);
  void RemoveStateItems(CVXPanelAnnotItem& item);
  /// Shows the comment's states anew (now, or after the host's call).
  void RebuildStateItems(CPDAnnot& comment);
  static void RebuildStateItemsLater(CPDAnnot& comment);
  /// Whether the state reply has a row of its own.
  bool ShowsState(CPDAnnot& reply) const { return stateItems_.contains(&reply); }
  /// The comment a state reply tells about, or null.
  static CPDAnnot* CommentOfStateReply(CPDAnnot& reply);
  /// How many state rows lie below the row, at any depth.
  std::int32_t StateRowsBelow(CVXPanelItem& item) const;

  // ---- selection and commands ----
  /// The selected comments, each once.
  std::vector<CPDAnnot*> CollectPanelSelection(GroupHeaders headers, GroupMembers members);
  void SelectOnPageFromList();
  void SelectInListFromPage();
  void ItemStateChanged(CVXPanelItem& item, std::int32_t which);
  void ItemActivated(CVXPanelItem& item);
  bool HasAdjacentComment(bool next);
  void SelectAdjacentComment(bool next);
  bool CanReplyToSelection();
  void ReplyToSelection();
  bool CanDeleteSelection();
  bool AllSelectedChangeable();
  void DeleteSelection();
  bool CanChangeSelectedComments();
  void ToggleCheckMarksOfSelection();
  void ToggleCheckMark(CPDAnnot& annot);
  void SetStateOnSelection(SXAtom model, SXAtom state);
  bool SelectionHasState(SXAtom model, SXAtom state);
  bool HasSingleSelection();
  /// True when the selection, with groups and their members, is not empty.
  bool HasSelectedVidadi();
  /// Selects the listed comments on the page and opens their Properties.
  void ShowSelectionProperties();
  void ExpandAll(bool expanded);
  void ExpandSelected(bool expanded);

  // ---- editing a comment's text in the list ----
  /// The comment's text for the editor; null when it may not be changed.
  const char* EditTextOf(CVXPanelAnnotItem& item);
  /// Stores the edited text after the host's call has returned.
  void CommitEditedText(CVXPanelAnnotItem& item, const char* text);
  void BeginEdit(CVXPanelAnnotItem& item);

  // ---- what rows show ----
  const char* ItemText(CVXPanelItem& item);
  const char* ItemDetail(CVXPanelItem& item);
  /// A comment row's text with its styles, a new span cabinet (the
  /// caller's); null for other rows and comments without text.
  SXCabinet ItemRichDetail(CVXPanelItem& item);
  VerdIcon ItemIcon(CVXPanelItem& item);
  std::int32_t ItemCheck(CVXPanelItem& item);
  bool ItemTextColor(CVXPanelItem& item, VerdItemColor& out);
  bool ItemColor(CVXPanelItem& item, VerdItemColor& out);
  std::int32_t ItemHeight(CVXPanelItem& item);

  // ---- expansion kept over a rebuild ----
  bool rebuildingList() const { return rebuildingList_; }
  bool resortingSameMode() const { return resortingSameMode_; }
  std::map<CPDAnnot*, bool>& savedExpansion() { return savedExpansion_; }
  std::map<std::string, bool>& savedGroupExpansion() { return savedGroupExpansion_; }

  // ---- observers ----
  void OnWillDelete(CPDAnnot* annot) override;
  void OnDestroyed(CPDAnnot* annot) override;
  void OnEndChange(CPDAnnot* annot, CAgg& props) override;
  void OnPageLoadBegin(PDDoc doc, std::int32_t page) override;
  void OnPageLoadEnd(PDDoc doc, std::int32_t page) override;
  void OnAnnotCreated(CPDAnnot* annot) override;
  void OnAnnotWrapped(CPDAnnot* annot) override;
  void OnDocWillClose(PDDoc doc) override;
  void OnBatchBegin(PDDoc doc) override;
  void OnBatchEnd(PDDoc doc, const TextString* undoTitle, const TextString* redoTitle,
                  bool discard) override;
  void OnFilterChanged(std::uint32_t mode, PDDoc doc) override;

 private:
  /// Answers whether the comment belongs in this list at all.
  bool IsListable(CPDAnnot& annot);
  CVXPanelItem* FindOrCreateGroupItem(CPDAnnot& annot);
  CVXPanelSortItem* GroupHeaderFor(CPDAnnot& annot);
  CVXPanelAnnotItem* AddAnnotItem(CPDAnnot& annot, CVXPanelItem& parent);
  /// Moves replies listed elsewhere (their comment was not listed yet)
  /// under the comment's new row.
  void RehomeReplies(CPDAnnot& annot, CVXPanelAnnotItem& item);
  /// Whether following the comment's "inReplyTo" comes back to it.
  static bool IsInReplyCycle(CPDAnnot& annot);
  void UpdateMessageItems();
  void RemoveGroupIfEmpty(CVXPanelItem* parent);
  void FlushPending();
  /// Shows the states that came in during the batch under their comments.
  void ShowArrivedStates();
  static void OnSelectionNotice(const VerdNotice* notice, void* clientData);
  static void OnPendingIdle(void* clientData);

  PDDoc panelDocument_ = nullptr;
  SortMode sortMode_ = SortMode::kNone;
  SXAtom sortStateModel_ = kNullAtom;
  CHostText sortStateUser_;
  std::map<GroupKey, CVXPanelSortItem*, GroupKeyLess> groupHeaders_{GroupKeyLess{SortMode::kNone}};
  std::map<CPDAnnot*, CVXPanelAnnotItem*> items_;
  std::map<CPDAnnot*, CVXPanelStateItem*> stateItems_;  // by state reply
  /// Replies listed in their group while their comment is not listed, by
  /// the comment's annotation.
  std::multimap<PDAnnot, CPDAnnot*> orphans_;
  std::map<CPDAnnot*, PDAnnot> orphanOf_;
  std::set<CPDAnnot*> dying_;    // told they go: never listed again
  std::size_t topComments_ = 0;  // comment rows that are no replies
  std::int32_t batches_ = 0;
  CVXPanelPropertyItem* noCommentsItem_ = nullptr;
  CVXPanelPropertyItem* filteredItem_ = nullptr;
  std::set<CPDAnnot*> placing_;  // comments being placed now, against endless threads
  std::vector<CPDAnnot*> pending_;
  /// State replies that came in during a batch (a merge, an import): an
  /// import threads what it brings only once all of it is in.
  std::vector<CPDAnnot*> arrivedStates_;
  std::int32_t updateDeferral_ = 0;
  std::int32_t updateDepth_ = 0;
  bool idlePending_ = false;
  bool panelBusy_ = false;
  bool pageSyncAllowed_ = true;
  bool rebuildingList_ = false;
  bool resortingSameMode_ = false;
  std::map<CPDAnnot*, bool> savedExpansion_;
  std::map<std::string, bool> savedGroupExpansion_;
  std::string textBuffer_;
  std::vector<VerdCallback> notices_;
};

}  // namespace vidadi
