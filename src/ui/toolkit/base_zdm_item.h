#pragma once
// BaseZDMItem: a plug-in object bound to one item of a toolkit dialog.
//
// It installs its procedures on the item at construction and is the item's
// user data. When the toolkit destroys the item the object is deleted;
// deleting the object first takes its procedures off the item, so the
// toolkit's later destruction does not call back.

#include <cstdint>

#include "ui/toolkit/zdm_handles.h"

namespace vidadi {

class BaseZDMItem : public IZDMItem {
 public:
  /// Binds an existing item (null binds nothing); `owner` is the dialog
  /// object the item belongs to.
  BaseZDMItem(ZDMItem item, void* owner);
  virtual ~BaseZDMItem();
  BaseZDMItem(const BaseZDMItem&) = delete;
  BaseZDMItem& operator=(const BaseZDMItem&) = delete;

  /// The toolkit's handling of a notification; item classes override it to
  /// react to kZDMUserChangedNotifier and run it for the default.
  virtual void Notify(IZDMNotifier notifier);

  void* owner() const { return owner_; }

 private:
  static BaseZDMItem* ObjectOf(ZDMItem item);
  static void NotifyProc(ZDMItem item, ZDMNotifier notifier);
  static void DestroyProc(ZDMItem item);

  void* owner_;
  bool destroying_ = false;
};

}  // namespace vidadi
