#pragma once
// A dialog of the dialog-manager toolkit on a Qt dialog: its items in layout
// order, the plug-in's procedures and user data, and its modal run.

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "verd_toolkit_suites.h"

namespace verdant::widgets {

class ToolkitItem;

class ToolkitDialog : public QDialog {
 public:
  ToolkitDialog(std::int32_t resource, std::int32_t style, QWidget* parent);
  ~ToolkitDialog() override;

  static ToolkitDialog& From(ZDMDialog dialog, const char* what);
  ZDMDialog handle() { return reinterpret_cast<ZDMDialog>(this); }

  std::int32_t resource() const { return resource_; }
  std::int32_t style() const { return style_; }
  /// The item that carries the whole content, the parent of the top items.
  QWidget* content() const { return content_; }

  void AddItem(ToolkitItem* item) { items_.push_back(item); }
  void ForgetItem(ToolkitItem* item);
  const std::vector<ToolkitItem*>& items() const { return items_; }
  ToolkitItem* ItemNumbered(std::int32_t number) const;
  ToolkitItem* ItemCoded(std::int32_t code) const;

  /// Runs each time the dialog is about to show (a dialog of layout text
  /// takes the size its loaded items need).
  std::function<void(ToolkitDialog&)> beforeShow;

  /// Told every notification an item's default handling gets (the tabs of
  /// the Properties window hand them to their panel).
  std::function<void(ToolkitItem& item, ZDMNotifier notifier)> onItemNotified;

  ZDMDialogNotifyProc notifyProc = nullptr;
  ZDMDialogDestroyProc destroyProc = nullptr;
  void* userData = nullptr;

  /// Runs the dialog modally; answers the number of the item that ended it.
  /// With a stand-in the stand-in runs it instead (it ends with Cancel when
  /// the stand-in leaves it running).
  std::int32_t Run();
  /// Who answers modal runs in place of a user (a batch run's answers); an
  /// empty function: the user.
  static void SetStandIn(std::function<void(ToolkitDialog&)> standIn);
  /// True once EndWith ended the current run.
  bool ended() const { return ended_; }
  bool running() const { return running_; }
  /// Ends the run with an item's number.
  void EndWith(std::int32_t number);
  /// Ended before its run began (by its initialisation): the next Run
  /// answers the number at once and shows nothing.
  void EndBeforeRun(std::int32_t number) { endBeforeRun_ = number; }
  /// Calls the destroy procedure once (the dialog then lives on unbound).
  void RunDestroyProc();
  bool destroying() const { return destroying_; }

  /// Items' notifications go on to the dialog's notify procedure (dialogs
  /// of layout text).
  bool hearsItems() const { return hearsItems_; }
  void HearItems() { hearsItems_ = true; }
  /// The item Enter presses and the one Escape presses (null: Cancel ends).
  void SetDefaultItem(ToolkitItem* item);
  void SetCancelItem(ToolkitItem* item) { cancelItem_ = item; }

  /// Bounds set by code send no notification.
  void SetBoundsQuietly(const QRect& frame);

 protected:
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  void NotifyDialog(const char* type);

  std::int32_t resource_;
  std::int32_t style_;
  QWidget* content_;
  std::vector<ToolkitItem*> items_;
  std::int32_t endedWith_ = kZDMCancelItem;
  bool running_ = false;
  bool destroying_ = false;
  bool quiet_ = false;
  bool hearsItems_ = false;
  bool ended_ = false;
  std::optional<std::int32_t> endBeforeRun_;
  ToolkitItem* cancelItem_ = nullptr;
};

}  // namespace verdant::widgets
