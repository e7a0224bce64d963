/*
 * Maps an item kind to a new Qt widget with its starting behaviour, such as ranges, echo mode and
 * selection mode. Entries, columns and pictures are left to the caller. The parent passed in owns
 * the result.
 */
#include "host/widgets/item_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>

#include "host/widgets/html/html_page_view.h"

namespace verdant::widgets {

// `secret` counts for the two line edit kinds only, and `text` is ignored by sliders, progress
// bars, popups, lists, trees, HTML panes and pictures. A value outside the enum falls out of the
// switch and gives null.
QWidget* NewItemWidget(ItemKind kind, const QString& text, bool secret, QWidget* parent) {
  switch (kind) {
    case ItemKind::kText: {
      auto* label = new QLabel(text, parent);
      label->setWordWrap(true);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return label;
    }
    case ItemKind::kButton: {
      // Return in a field presses the dialog's own default button, never
      // a button beside the field ("Choose...").
      auto* button = new QPushButton(text, parent);
      button->setAutoDefault(false);
      return button;
    }
    case ItemKind::kCheck:
      return new QCheckBox(text, parent);
    case ItemKind::kRadio:
      return new QRadioButton(text, parent);
    case ItemKind::kEdit:
    case ItemKind::kField: {
      auto* edit = new QLineEdit(text, parent);
      if (secret) edit->setEchoMode(QLineEdit::Password);
      return edit;
    }
    case ItemKind::kLongText: {
      auto* edit = new QPlainTextEdit(text, parent);
      edit->setTabChangesFocus(true);  // Tab moves on, as in every other field
      return edit;
    }
    case ItemKind::kSlider: {
      auto* slider = new QSlider(Qt::Horizontal, parent);
      slider->setRange(0, 100);
      return slider;
    }
    case ItemKind::kProgress: {
      auto* bar = new QProgressBar(parent);
      bar->setRange(0, 100);
      // A new bar's value lies below its range and shows no percentage; 0 makes it start as an
      // empty bar.
      bar->setValue(0);
      return bar;
    }
    case ItemKind::kPopup:
    case ItemKind::kEditPopup: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(kind == ItemKind::kEditPopup);
      combo->setInsertPolicy(QComboBox::NoInsert);  // entries are the plug-in's to add
      return combo;
    }
    case ItemKind::kList:
      return new QListWidget(parent);
    case ItemKind::kTree: {
      auto* tree = new QTreeWidget(parent);
      tree->setHeaderHidden(true);
      tree->setColumnCount(1);
      return tree;
    }
    case ItemKind::kColumnList: {
      auto* table = new QTreeWidget(parent);
      // QTreeWidget starts with one column; a column list has none until its columns are defined.
      table->setColumnCount(0);
      table->setRootIsDecorated(false);
      // Lets the view take one row's height for the others, so rows here must not differ in
      // height.
      table->setUniformRowHeights(true);
      table->setSelectionMode(QAbstractItemView::ExtendedSelection);
      table->header()->setStretchLastSection(true);
      return table;
    }
    case ItemKind::kHTML: {
      // The constructor takes no parent, so it is set afterwards.
      auto* page = new HTMLPageView;
      page->setParent(parent);
      page->setObjectName(QString());  // the layout names it after its item id
      return page;
    }
    case ItemKind::kPicture: {
      auto* picture = new QLabel(parent);
      picture->setAlignment(Qt::AlignCenter);
      return picture;
    }
    case ItemKind::kGroup:
      // A group box without a title would still draw its frame, so an untitled group is a plain
      // widget.
      if (!text.isEmpty()) return new QGroupBox(text, parent);
      return new QWidget(parent);
  }
  return nullptr;
}

}  // namespace verdant::widgets
