#include "ui/toolkit/base_zdm_item.h"

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

BaseZDMItem::BaseZDMItem(ZDMItem item, void* owner) : IZDMItem(item), owner_(owner) {
  EnsureToolkitSuites();
  const ZDMItemSuite* suite = GetZDMItemSuite();
  if (suite == nullptr || handle_ == nullptr) return;
  suite->SetUserData(handle_, this);
  suite->SetNotifyProc(handle_, &NotifyProc);
  suite->SetDestroyProc(handle_, &DestroyProc);
}

BaseZDMItem::~BaseZDMItem() {
  const ZDMItemSuite* suite = GetZDMItemSuite();
  if (suite != nullptr && handle_ != nullptr) {
    // Detaching in a destructor must not raise; the item goes with its dialog.
    Guarded(0, WarnOnError("detach a dialog item", ""), [&] {
      suite->SetUserData(handle_, nullptr);
      suite->SetNotifyProc(handle_, nullptr);
      suite->SetDestroyProc(handle_, nullptr);
      // An item the toolkit is destroying already goes; else it goes now.
      if (!destroying_) suite->Destroy(handle_);
      return 0;
    });
  }
  handle_ = nullptr;
}

void BaseZDMItem::Notify(IZDMNotifier notifier) {
  if (const ZDMItemSuite* suite = GetZDMItemSuite())
    suite->DefaultNotify(handle_, notifier.handle());
}

BaseZDMItem* BaseZDMItem::ObjectOf(ZDMItem item) {
  const ZDMItemSuite* suite = GetZDMItemSuite();
  if (suite == nullptr || item == nullptr) return nullptr;
  // An item the host cannot tell about has no object of ours: null, which callers check.
  return Guarded(static_cast<BaseZDMItem*>(nullptr),
                 [&] { return static_cast<BaseZDMItem*>(suite->GetUserData(item)); });
}

void BaseZDMItem::NotifyProc(ZDMItem item, ZDMNotifier notifier) {
  BaseZDMItem* object = ObjectOf(item);
  if (object == nullptr) return;
  // A toolkit callback must not raise into the host: the error ends this notification only.
  Guarded(0, WarnOnError("handle a notification of a dialog item", ""), [&] {
    object->Notify(IZDMNotifier(notifier));
    return 0;
  });
}

void BaseZDMItem::DestroyProc(ZDMItem item) {
  BaseZDMItem* object = ObjectOf(item);
  if (object == nullptr) return;
  object->destroying_ = true;
  delete object;
}

}  // namespace vidadi
