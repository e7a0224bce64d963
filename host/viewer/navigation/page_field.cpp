/*
 * Shows the current page in a line edit beside a count label and turns Enter into a page jump.
 * Callers count pages from 0, the screen from 1. Show stores the count the Enter handler clamps
 * against, so nothing happens on Enter until it has been given one.
 */
#include "host/viewer/navigation/page_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace verdant {

namespace {
constexpr int kDigitsShown = 5;
}

PageField::PageField(QWidget* parent) : QWidget(parent), edit_(new QLineEdit), count_(new QLabel) {
  edit_->setObjectName(QStringLiteral("pageField"));
  edit_->setAlignment(Qt::AlignRight);
  edit_->setMaximumWidth(edit_->fontMetrics().horizontalAdvance(QString(kDigitsShown, QChar('0'))) +
                         16);
  edit_->setToolTip(QStringLiteral("Page number"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 0, 4, 0);
  row->addWidget(edit_);
  row->addWidget(count_);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  connect(edit_, &QLineEdit::returnPressed, this, [this] {
    bool number = false;
    const int typed = edit_->text().trimmed().toInt(&number);
    // Numbers out of range go to the nearest page: of 10 pages, 25 is passed on as 9 and 0 as 0.
    // Text that is no integer is ignored.
    if (number && pages_ > 0 && onGoTo_) onGoTo_(std::clamp(typed, 1, pages_) - 1);
  });
}

void PageField::Show(int page, int count) {
  pages_ = count;
  edit_->setEnabled(count > 0);
  // A page change must not overwrite what the user is typing, but a count of zero clears the field
  // even with focus.
  if (!edit_->hasFocus() || count == 0)
    edit_->setText(count > 0 ? QString::number(page + 1) : QString());
  count_->setText(count > 0 ? QStringLiteral("of %1").arg(count) : QString());
}

}  // namespace verdant
