#pragma once
// CZDMStampsMgr: the Manage Stamps dialog. It lists the user's categories
// with their stamps below each (and an application category only when it
// also holds stamps of the user's, with just those; while there are none a
// hint says how to make one), previews the selected
// stamp and creates, edits, deletes and compresses. As an observer of the
// catalogue it shows every change at once, its own and the Create Stamp
// dialog's.

#include <memory>
#include <string>

#include "features/stamps/dialogs/stamp_preview.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_observers.h"
#include "ui/toolkit/verd_zdm_dialog.h"
#include "ui/toolkit/zdm_handles.h"

namespace vidadi {

class CZDMStampsMgr : public CVerdZDMDialog, public CStampsObserver {
 public:
  /// Shows the dialog modally over the front window.
  static std::int32_t Run();

  CZDMStampsMgr() = default;
  ~CZDMStampsMgr() override;

  void SetupItems() override;
  bool OnOK() override { return true; }
  void OnClose() override {}

  virtual void AddStampEntry(CStamp* stamp);
  virtual void SetStampEntryText(CStamp* stamp, const std::string& label);
  virtual void RemoveStampEntry(CStamp* stamp);
  virtual void OnStampMovedEntry(CStamp* stamp) { AddStampEntry(stamp); }
  virtual void OnStampCompressedEntry(CStamp*) { RefreshPreview(); }
  virtual void RefreshPreview();
  virtual void AddCategoryEntry(const std::string& category);

  void OnStampAdded(CStamp* stamp) override { AddStampEntry(stamp); }
  void OnStampLabelChanged(CStamp* stamp, const std::string& label) override {
    SetStampEntryText(stamp, label);
  }
  void OnStampLeavingCategory(CStamp* stamp, const std::string&) override {
    RemoveStampEntry(stamp);
  }
  void OnStampMoved(CStamp* stamp) override { OnStampMovedEntry(stamp); }
  void OnStampCompressed(CStamp* stamp) override { OnStampCompressedEntry(stamp); }
  void OnStampAppearanceChanged(CStamp*) override { RefreshPreview(); }
  void OnCategoryAdded(const std::string& category) override { AddCategoryEntry(category); }

 private:
  IZDMItem List() const;
  void Rebuild();
  void FillList();
  void UpdateButtons();
  /// An empty list says that there are no custom stamps yet and how to make one.
  void ShowHintWhileEmpty();
  void OnItem(std::int32_t code);
  void Edit();
  void Delete();
  void Compress();
  /// The selected stamp, or null; `category` gets a selected category's name.
  CStamp* Selection(std::string* category, bool* any) const;
  /// The category's top-level entry, or null.
  IZDMEntry FindCategory(const std::string& category) const;
  /// The stamp's entry among its category's children, or null.
  IZDMEntry FindStamp(CStamp* stamp) const;
  IZDMEntry AppendStampEntry(const IZDMEntry& category, CStamp* stamp);

  CStamps stamps_;
  std::unique_ptr<CStampPreview> preview_;
  bool active_ = false;  // the items exist
};

}  // namespace vidadi
