#pragma once
// Keeps a window's message bars true for its document: describes the items
// when the document shows and whenever VerdViewUserInterface.RefreshDocUI
// asks, moves the toolbars the items name into the bars, and shows again
// the floating toolbars of items that have just come. Main thread only.

#include <QObject>

#include <string>
#include <vector>

#include "verd_types.h"

namespace verdant {

class MessageBarView;

class MessageBarControl : public QObject {
 public:
  /// Lives as the view's child; `doc` and `pdDoc` are the document the
  /// window shows, which outlives the view.
  MessageBarControl(MessageBarView& view, VXDoc doc, PDDoc pdDoc);
  ~MessageBarControl() override;
  MessageBarControl(const MessageBarControl&) = delete;
  MessageBarControl& operator=(const MessageBarControl&) = delete;

  /// Describes the items now.
  void Refresh();
  /// Describes them once the calls under way have returned.
  void RefreshSoon();
  /// Asks the procedures of the bars' buttons again (the window's state
  /// changed: a comment was made, another page shows).
  void RefreshButtons();

  /// The window's control of a document, or null.
  static MessageBarControl* Of(VXDoc doc);
  /// Every live control (null: of every document).
  static std::vector<MessageBarControl*> All();
  /// The names of the items shown, highest first.
  std::vector<std::string> ShownNames() const;

 private:
  MessageBarView& view_;
  VXDoc doc_;
  PDDoc pdDoc_;
  bool refreshQueued_ = false;
};

}  // namespace verdant
