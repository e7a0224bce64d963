#pragma once
// The tabs the plug-in puts into the host's Properties window.
//
// CZDMPropertyPanel turns a dialog layout into a tab: it fills the record
// the window calls (make the dialog, destroy, id, title, size, item
// changed). CZDMVidadiPropsPanel adds the comment side: which comments it
// edits, which keys it shows, how it reads the values the selection shares
// and writes an edit to every selected comment as one undo step, and how
// it follows changes of the comments while it shows. In tool mode a tab
// edits the stored defaults of a comment tool in place of comments.

#include <cstdint>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "model/pd_annot_observer.h"
#include "string_ids.h"
#include "ui/toolkit/verd_zdm_dialog.h"
#include "verd_properties_window.h"

namespace vidadi {

class CPDAnnot;
class CVXAnnotTool;

class CZDMPropertyPanel : public CVerdZDMDialog {
 public:
  CZDMPropertyPanel(std::int32_t resource, StringId title, SXAtom panelId);
  ~CZDMPropertyPanel() override;

  VerdPropertyPanelRecord* record() { return &record_; }
  SXAtom panelId() const { return panelId_; }

  void SetupItems() override {}  // the items are bound in CreateItems
  void OnClose() override {}

  /// An item of the tab changed; codes the panel does not own are ignored.
  virtual void ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) = 0;

 private:
  ZDMDialog CreatePanelDialog();

  std::int32_t resource_;
  StringId title_;
  SXAtom panelId_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  VerdPropertyPanelRecord record_{};
};

class CZDMVidadiPropsPanel : public CZDMPropertyPanel, public CPDAnnotObserver {
 public:
  using AnnotList = std::vector<CPDAnnot*>;

  CZDMVidadiPropsPanel(std::int32_t resource, StringId title, SXAtom panelId);
  /// A single comment's properties become its kind's defaults when the
  /// window's make-default box is on.
  ~CZDMVidadiPropsPanel() override;

  /// Adds the tab at `position` and binds its items; it starts hidden.
  void Attach(VerdPropsWindow window, std::int32_t position);
  void Activate(bool show);
  void SetSelection(VXDoc doc, const AnnotList& annots, bool editable, bool authorEditable);
  /// Tool mode: the tab edits the tool's defaults until the next selection.
  void SetToolSelection(VXDoc doc, CVXAnnotTool& tool);

  // ---- for the panels ----
  IZDMItem GetItem(std::int32_t code) const;
  /// `props` comes with an empty entry per wanted key and leaves with the
  /// values every selected comment shares; a key they disagree on is gone.
  /// In tool mode the values are those a new comment of the tool gets.
  void GetSelectionProperties(CAgg& props) const;
  /// Writes to every selected comment (one undo step for several); in
  /// tool mode, to the tool's stored defaults.
  void ApplySelectionProperties(CAgg& props);
  /// Reads one key of the selection: empty when the comments disagree.
  CAgg ReadKey(SXAtom key) const;
  void WriteKey(SXAtom key, CAgg value);

  bool editable() const { return editable_; }
  bool authorEditable() const { return authorEditable_; }
  bool itemsReady() const { return itemsReady_; }
  const AnnotList& selection() const { return selection_; }
  VXDoc doc() const { return doc_; }
  VerdPropsWindow window() const { return window_; }

  virtual void CollectProperties(std::vector<SXAtom>& keys) = 0;
  virtual void CollectSubtypes(std::vector<SXAtom>& subtypes) = 0;
  virtual void CreateItems() = 0;
  virtual void Refresh() {}

  // ---- the model ----
  void OnDidChange(CPDAnnot* annot, CAgg& props) override;
  void OnWillDelete(CPDAnnot* annot) override;

 protected:
  void SetItemsReady() { itemsReady_ = true; }
  /// Every subtype the factory makes comments of.
  static void CollectHandledSubtypes(std::vector<SXAtom>& subtypes);

 private:
  void Observe(bool on);
  void GetToolProperties(CAgg& props) const;

  VXDoc doc_ = nullptr;
  VerdPropsWindow window_ = nullptr;
  bool editable_ = false;
  bool authorEditable_ = false;
  bool itemsReady_ = false;
  bool observing_ = false;
  CVXAnnotTool* tool_ = nullptr;  // tool mode: the tool whose defaults show
  std::vector<SXAtom> keys_;
  std::vector<SXAtom> subtypes_;
  AnnotList selection_;
};

/// Told once a panel is destroyed (the window is closing).
using PanelGoneHook = void (*)(CZDMVidadiPropsPanel* panel);
void SetPanelGoneHook(PanelGoneHook hook);

/// Whether a notification is the user's own change (a null one counts).
bool IsUserChange(ZDMNotifier notifier);
/// The localized text of a string.
std::u16string LocalizedText(StringId id);

}  // namespace vidadi
