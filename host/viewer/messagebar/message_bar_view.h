#pragma once
// The message bars above a document's pages: one row per item shown, with
// its picture, its message (the instructions as the tip and a second line),
// a button for its how-to page and its toolbar's buttons.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "host/viewer/messagebar/message_bar_items.h"

class QVBoxLayout;

namespace verdant {

class PluginToolbarView;

class MessageBarView : public QWidget {
 public:
  /// `showHowTo` shows a how-to page of the document's window.
  MessageBarView(QWidget* parent, std::function<void(const std::string& page)> showHowTo);

  /// Shows these rows, in order (the active ones only); builds nothing
  /// again when they are the rows shown.
  void Show(const std::vector<MessageBarItem>& items);
  const std::vector<MessageBarItem>& shown() const { return shown_; }
  /// Asks the procedures of the bars' buttons again.
  void RefreshButtons();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  QWidget* MakeRow(const MessageBarItem& item);
  void Tint(QWidget& row) const;

  std::function<void(const std::string&)> showHowTo_;
  QVBoxLayout* rows_;
  std::vector<QWidget*> rowWidgets_;
  std::vector<PluginToolbarView*> toolbars_;  // the rows' own
  std::vector<MessageBarItem> shown_;
};

}  // namespace verdant
