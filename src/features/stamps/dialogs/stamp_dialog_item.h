#pragma once
// An item of a stamp dialog that tells the dialog of the user's changes.

#include <functional>

#include "ui/toolkit/base_zdm_item.h"
#include "verd_toolkit_suites.h"

namespace vidadi {

class CStampDialogItem : public BaseZDMItem {
 public:
  using Handler = std::function<void(std::int32_t code)>;
  /// The toolkit deletes the object with its item.
  static void Bind(const IZDMItem& item, void* owner, Handler handler) {
    if (item) new CStampDialogItem(item.handle(), owner, std::move(handler));
  }

  void Notify(IZDMNotifier notifier) override {
    const bool user = notifier.IsNotifierType(kZDMUserChangedNotifier);
    BaseZDMItem::Notify(notifier);
    if (user) handler_(GetCode());
  }

 private:
  CStampDialogItem(ZDMItem item, void* owner, Handler handler)
      : BaseZDMItem(item, owner), handler_(std::move(handler)) {}

  Handler handler_;
};

}  // namespace vidadi
