#pragma once
// The page field of the toolbar: the current page number, typed to go to a
// page, with the page count beside it.

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace verdant {

class PageField : public QWidget {
 public:
  explicit PageField(QWidget* parent = nullptr);

  /// Shows page `page` (from 0) of `count`.
  void Show(int page, int count);
  /// Called with the page (from 0) the user typed.
  void set_onGoTo(std::function<void(int page)> onGoTo) { onGoTo_ = std::move(onGoTo); }
  QLineEdit* edit() const { return edit_; }

 private:
  QLineEdit* edit_;
  QLabel* count_;
  int pages_ = 0;
  std::function<void(int)> onGoTo_;
};

}  // namespace verdant
