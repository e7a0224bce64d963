#pragma once
// CQITItem: an item seen in the newer toolkit, where items form a tree that
// can move between dialogs and pages. CQITIconItem shows a host icon in a
// dialog's picture item. Wrappers make no host call when they go.

#include "ui/toolkit/zdm_handles.h"
#include "verd_annot_handler_record.h"

namespace vidadi {

class CQITItem {
 public:
  CQITItem() = default;
  explicit CQITItem(QITItem item) : item_(item) {}
  /// The twin of a dialog item (null for none).
  explicit CQITItem(const IZDMItem& item) : item_(item.GetQITItem()) {}

  QITItem handle() const { return item_; }
  explicit operator bool() const { return item_ != nullptr; }
  IZDMItem GetZDMItem() const;
  void SetVisible(bool visible) const;
  /// Moves the item with its children into another.
  void SetParent(const CQITItem& parent) const;
  CQITItem GetParent() const;
  /// The item of a code in this item's subtree, itself included.
  CQITItem FindByCode(std::int32_t code) const;

 private:
  QITItem item_ = nullptr;
};

/// The item at the top of an item's tree.
CQITItem FindRootQITItem(const CQITItem& item);

class CQITIconItem {
 public:
  virtual ~CQITIconItem() = default;
  /// Shows the icon in a picture item of a layout. The icon stays the
  /// caller's. `drawItMyself` is kept for subclasses that draw their own.
  void Setup(const IZDMItem& item, VerdIcon icon, bool drawItMyself);
  VerdIcon icon() const { return icon_; }

 private:
  VerdIcon icon_ = nullptr;
  IZDMItem item_;
  bool drawItMyself_ = false;
};

}  // namespace vidadi
