/*
 * Turns a parsed layout element into a dialog of Qt widgets and gives them the ToolkitItems the
 * toolkit works with. BuildLayoutDialog makes the dialog and runs a short-lived Builder over it:
 * Container lays out the children of an element, and Make creates one child, calling Container
 * again for views and clusters. Lengths are worked out in layout units and turned into pixels by
 * one scale taken from the font. Ids, tab links and radio groups are collected on the way; tab
 * order and final size follow once the whole tree stands.
 */
#include "host/widgets/scriptlayout/layout_builder.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/item_widgets.h"
#include "host/widgets/toolkit_item.h"
#include "verd_script_dialog_suite.h"

namespace verdant::widgets::layout {

namespace {

constexpr double kUnitLine = 16.0;     // a line of this many pixels makes one unit one pixel
constexpr int kSpacing = 6;            // between the items of a view
constexpr int kClusterSpacing = 8;     // between the items of a cluster
constexpr int kDialogMargin = 12;      // around the whole dialog
constexpr double kPaletteScale = 0.9;  // the palette font beside the dialog's
constexpr double kTitleScale = 1.3;
constexpr double kHeadingScale = 1.1;
// Items made by Make are numbered upward from here, clear of the 3 kept for Other.
constexpr std::int32_t kFirstFreeNumber = 100;
constexpr std::int32_t kOtherItem = 3;
constexpr std::int32_t kRootCode = VerdFourCC("root");

/// A label that tells its clicks, for pictures and links.
class ClickableLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // A click counts only when the left button is released inside the label, so dragging off it
  // cancels. A label with no item stays silent.
  void mouseReleaseEvent(QMouseEvent* event) override {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (ToolkitItem* item = ToolkitItem::Of(this)) item->UserChanged();
  }
};

/// What each head makes.
struct HeadKind {
  std::string_view head;
  ItemKind kind;
  const char* typeName;
};
// For edit_text and the static texts the row is only a default: Make changes the kind or type name
// by the element's flags. The three ok heads and gap leave Make before their row's kind is used,
// so gap can do without a type name.
constexpr HeadKind kHeads[] = {
    {"view", ItemKind::kGroup, kZDMItemGroupType},
    {"cluster", ItemKind::kGroup, kZDMFrameType},
    {"static_text", ItemKind::kText, kZDMTextStaticType},
    {"link_text", ItemKind::kText, kZDMTextStaticType},
    {"edit_text", ItemKind::kEdit, kZDMTextEditType},
    {"button", ItemKind::kButton, kZDMTextPushButtonType},
    {"check_box", ItemKind::kCheck, kZDMTextCheckBoxType},
    {"radio", ItemKind::kRadio, kZDMTextRadioButtonType},
    {"list_box", ItemKind::kList, kZDMListBoxType},
    {"popup", ItemKind::kPopup, kZDMPopupListType},
    {"hier_list_box", ItemKind::kTree, kZDMHierarchyListBoxType},
    {"mclv", ItemKind::kColumnList, kZDMMultiColumnListViewType},
    {"slider", ItemKind::kSlider, kZDMSliderType},
    {"scroll_bar", ItemKind::kSlider, kZDMScrollbarType},
    {"progress_bar", ItemKind::kProgress, kZDMProgressBarType},
    {"picture", ItemKind::kPicture, kZDMPictureStaticType},
    {"html_view", ItemKind::kHTML, kZDMHTMLViewType},
    {"ok", ItemKind::kGroup, kZDMItemGroupType},
    {"ok_cancel", ItemKind::kGroup, kZDMItemGroupType},
    {"ok_cancel_other", ItemKind::kGroup, kZDMItemGroupType},
    {"gap", ItemKind::kGroup, nullptr},
};

const HeadKind* FindHead(const std::string& head) {
  for (const HeadKind& known : kHeads)
    if (known.head == head) return &known;
  return nullptr;
}

/// An item id of layout text as the toolkit's code: its first four bytes,
/// the first in the high byte; shorter ids give no code.
std::int32_t CodeOf(const std::string& id) {
  if (id.size() < 4) return 0;
  std::uint32_t code = 0;
  // "name" gives 0x6E616D65. Only four bytes count, so "listA" and "listB" share one code. The
  // cast to unsigned char keeps bytes from 0x80 up from spreading sign bits over the bytes before
  // them.
  for (std::size_t i = 0; i < 4; ++i) code = (code << 8) | static_cast<unsigned char>(id[i]);
  return static_cast<std::int32_t>(code);
}

QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

/// The dialog takes its content's size, within the screen; what does not
/// fit scrolls.
void FitDialog(ToolkitDialog& dialog, QWidget* root) {
  root->adjustSize();
  QSize wanted = root->sizeHint();
  // Texts that wrap need the height of their lines at the width they get.
  if (QLayout* box = root->layout(); box != nullptr && box->hasHeightForWidth())
    wanted.setHeight(std::max(wanted.height(), box->totalHeightForWidth(wanted.width())));
  bool fits = true;
  if (const QScreen* screen = QApplication::primaryScreen()) {
    const QSize room = screen->availableGeometry().size() * 9 / 10;
    const int bar = dialog.QWidget::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    fits = wanted.height() <= room.height() && wanted.width() <= room.width();
    // Content that is too tall gets a vertical bar, which takes width, and the other way round.
    // With 1728 by 972 of room and a bar of 16, a page of 600 by 1200 asks for 616 by 1200 and
    // ends at 616 by 972. The second test sees the width with the bar added, so one bar can bring
    // on the other.
    if (wanted.height() > room.height()) wanted.rwidth() += bar;
    if (wanted.width() > room.width()) wanted.rheight() += bar;
    wanted = wanted.boundedTo(room);
  }
  // Content sized to fit shows no scroll bars: a bar shown while an earlier
  // size was tried would narrow the page, rewrap its texts and stay.
  QWidget* viewport = root->parentWidget();
  // QScrollArea keeps its page inside a viewport, so the area is the page's grandparent; without
  // one the dialog is just resized.
  if (auto* scroll =
          qobject_cast<QScrollArea*>(viewport != nullptr ? viewport->parentWidget() : nullptr)) {
    const Qt::ScrollBarPolicy policy = fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    scroll->setVerticalScrollBarPolicy(policy);
    scroll->setHorizontalScrollBarPolicy(policy);
  }
  dialog.resize(wanted);
}

// Serves one layout once. It holds references to the dialog and the element, so both must outlive
// it, and keeps the ids and tab links that Make records until ApplyTabOrder reads them.
class Builder {
 public:
  Builder(ToolkitDialog& dialog, const Element& layout) : dialog_(dialog), layout_(layout) {
    const QFontMetricsF metrics(dialog.font());
    // One unit is a sixteenth of the font's line height but never under one pixel: a line of 24
    // pixels gives 1.5, a line of 12 still gives 1.
    scale_ = std::max(1.0, metrics.height() / kUnitLine);
  }

  void Build() {
    dialog_.setWindowTitle(Q(layout_.Text("name")));
    auto* outer = new QVBoxLayout(dialog_.content());
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(dialog_.content());
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    root_ = new QWidget;
    root_->setObjectName(QStringLiteral("root"));
    new ToolkitItem(root_, ItemKind::kGroup, 0, kRootCode, &dialog_);
    const int marginX = Pixels(layout_, "margin_width", kDialogMargin);
    const int marginY = Pixels(layout_, "margin_height", kDialogMargin);
    Container(layout_, root_, kSpacing);
    // Container sets the margins to 0, so the dialog's own are put on after it.
    root_->layout()->setContentsMargins(marginX, marginY, marginX, marginY);
    Size(layout_, root_, false);
    // The page needs its layout before the scroll area takes it, and must sit in the area before
    // FitToScreen looks for the area.
    scroll->setWidget(root_);
    ApplyTabOrder();
    FitToScreen();
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    RaiseError(kErrGeneral, "dialog layout text: " + why);
  }

  // ---- measures ----

  QFont FontOf(std::int32_t id) const {
    QFont font = dialog_.font();
    // A font set in pixels reports a point size of -1; 9 stands in for it.
    const double size = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    // Ids 1 to 8 combine three traits: even ids are small, 3, 4, 7 and 8 are italic, 5 to 8 are
    // bold. So id 8 on a dialog font of 10 points is 9 points, bold and italic.
    switch (id) {
      case 2:
      case 4:
      case 6:
      case 8:
        font.setPointSizeF(size * kPaletteScale);
        break;
      case 14:
        font.setPointSizeF(size * kTitleScale);
        font.setBold(true);
        return font;
      case 15:
        font.setPointSizeF(size * kHeadingScale);
        font.setBold(true);
        return font;
      default:
        break;
    }
    if (id == 3 || id == 4 || id == 7 || id == 8) font.setItalic(true);
    if (id >= 5 && id <= 8) font.setBold(true);
    return font;
  }

  double TextWidth(const std::string& text, std::int32_t font) const {
    // Pixels multiplies by scale_, so the measured width is divided by it here: at scale 1.5 a
    // text of 90 pixels is 60 units and comes out as 90 pixels again.
    return QFontMetricsF(FontOf(font)).horizontalAdvance(Q(text)) / scale_;
  }

  // Walks the expression tree and answers in layout units. A text stands for its width in the
  // dialog font, an unknown word for 0.
  double Evaluate(const Measure& m) const {
    switch (m.kind) {
      case Measure::Kind::kNumber:
        return m.number;
      case Measure::Kind::kText:
        return TextWidth(m.text, 0);
      case Measure::Kind::kWord:
        if (m.text == "gStaticTextHeight") return QFontMetricsF(dialog_.font()).height() / scale_;
        if (m.text == "gEditTextHeight") return QLineEdit().sizeHint().height() / scale_;
        return 0;
      case Measure::Kind::kOperator: {
        // An operator node must bring two arguments. Division by zero gives 0 instead of infinity.
        const double a = Evaluate(*m.arguments[0].value);
        const double b = Evaluate(*m.arguments[1].value);
        if (m.text == "+") return a + b;
        if (m.text == "-") return a - b;
        if (m.text == "*") return a * b;
        return b == 0 ? 0 : a / b;
      }
      case Measure::Kind::kCall:
        return Call(m);
    }
    return 0;
  }

  // The functions for whole strings take the last text given and the font of font_id, 0 by
  // default; the other calls gather their numbers first and then choose among them.
  double Call(const Measure& m) const {
    if (m.text == "string_width" || m.text == "zstring_width") {
      std::string text;
      std::int32_t font = 0;
      for (const auto& argument : m.arguments) {
        if (argument.key == "font_id")
          font = static_cast<std::int32_t>(Evaluate(*argument.value));
        else if (argument.value->kind == Measure::Kind::kText)
          text = argument.value->text;
      }
      return TextWidth(text, font);
    }
    std::vector<double> values;
    for (const auto& argument : m.arguments) {
      // Given a text, these two measure its widest single character and not the whole: "iW" gives
      // the wider of i and W.
      if ((m.text == "max_char_width" || m.text == "max_digit_width") &&
          argument.value->kind == Measure::Kind::kText) {
        double widest = 0;
        for (const QChar c : Q(argument.value->text))
          widest = std::max(widest, QFontMetricsF(dialog_.font()).horizontalAdvance(c) / scale_);
        values.push_back(widest);
      } else {
        values.push_back(Evaluate(*argument.value));
      }
    }
    if (m.text == "max_digit_width" && values.empty())
      return QFontMetricsF(dialog_.font()).horizontalAdvance(QLatin1Char('0')) / scale_;
    if (m.text == "max_char_width" && values.empty())
      return QFontMetricsF(dialog_.font()).maxWidth() / scale_;
    if (values.empty()) return 0;
    if (m.text == "min") return *std::min_element(values.begin(), values.end());
    // A name still left here takes the largest argument, an unknown one too.
    return *std::max_element(values.begin(), values.end());  // max and the widths
  }

  /// A measure attribute in pixels, brought into 0..kMaxUnits units.
  int Pixels(const Element& e, const char* key, int fallback) const {
    const Attribute* found = e.Find(key);
    // The fallback is in pixels already and stays unscaled: a missing margin is 12 pixels whatever
    // the scale.
    if (found == nullptr || found->measure == nullptr) return fallback;
    double units = Evaluate(*found->measure);
    // std::clamp passes NaN through, and rounding that has no defined result, so this test comes
    // first. At scale 1.5, 33 units make 49.5 and round to 50 pixels.
    if (!std::isfinite(units)) units = 0;
    return static_cast<int>(std::lround(std::clamp(units, 0.0, kMaxUnits) * scale_));
  }

  // ---- elements ----

  static Qt::Alignment AlignmentOf(const std::string& word, Qt::Alignment fallback) {
    if (word == "align_left") return Qt::AlignLeft;
    if (word == "align_right") return Qt::AlignRight;
    if (word == "align_center") return Qt::AlignHCenter;
    if (word == "align_top") return Qt::AlignTop;
    if (word == "align_bottom") return Qt::AlignBottom;
    // With an empty alignment a Qt box stretches the item over its whole cell, so this differs
    // from an unknown word, which gives the fallback.
    if (word == "align_fill") return {};
    return fallback;
  }

  static bool IsRow(const Element& e) {
    const std::string align = e.Text("align_children");
    return align == "align_row" || align == "align_distribute";
  }

  /// Gives a container widget its box and its children.
  void Container(const Element& e, QWidget* widget, int spacing) {
    QBoxLayout* box = IsRow(e) ? static_cast<QBoxLayout*>(new QHBoxLayout(widget))
                               : static_cast<QBoxLayout*>(new QVBoxLayout(widget));
    box->setSpacing(spacing);
    box->setContentsMargins(0, 0, 0, 0);
    const bool row = IsRow(e);
    const bool distribute = e.Text("align_children") == "align_distribute";
    const Qt::Alignment across =
        row ? Qt::Alignment{} : AlignmentOf(e.Text("align_children"), Qt::AlignLeft);
    std::vector<QLabel*> rowLabels;
    // A row with a tall item puts every item at its top, so that a label
    // stands beside the first line of the list or text it names.
    const bool anyTall = row && std::any_of(e.children.begin(), e.children.end(), IsTall);
    for (std::size_t i = 0; i < e.children.size(); ++i) {
      const Element& child = e.children[i];
      // Three children get two stretches, which push the first and the last to the ends of the
      // row.
      if (distribute && i > 0) box->addStretch(1);
      QWidget* made = Make(child, widget);
      if (made == nullptr) continue;
      // Later rules win: the row or column default, then filling for the ok heads, then the
      // child's own alignment.
      Qt::Alignment place = row ? (anyTall ? Qt::AlignTop : Qt::AlignVCenter) : across;
      if (child.head.starts_with("ok")) place = {};  // the buttons stand at the far side
      if (child.Find("alignment") != nullptr) place = AlignmentOf(child.Text("alignment"), place);
      box->addWidget(made, 0, place);
      // Collects the opening label of each row inside a column for LineUp. itemAt(0) is that label
      // because stretches come only between or after items.
      if (!row && IsRow(child) && !child.children.empty() &&
          child.children.front().head == "static_text" && made->layout() != nullptr)
        if (auto* label = qobject_cast<QLabel*>(made->layout()->itemAt(0)->widget()))
          rowLabels.push_back(label);
    }
    // The closing stretch takes the spare width, so the items stay together at the start of the
    // row.
    if (row && !distribute && across == Qt::Alignment{}) box->addStretch(0);
    LineUp(rowLabels);
  }

  static bool IsTall(const Element& child) {
    return !child.children.empty() || child.Flag("multiline") || child.head == "list_box" ||
           child.head == "hier_list_box" || child.head == "mclv" || child.head == "picture" ||
           child.head == "html_view";
  }

  /// The labels that open the rows of one column take the widest one's width.
  static void LineUp(const std::vector<QLabel*>& labels) {
    if (labels.size() < 2) return;
    // Widths of 40, 64 and 52 become 64 each; a label with a larger minimum of its own keeps it.
    int widest = 0;
    for (QLabel* label : labels) widest = std::max(widest, label->sizeHint().width());
    for (QLabel* label : labels) label->setMinimumWidth(std::max(widest, label->minimumWidth()));
  }

  QWidget* Make(const Element& e, QWidget* parent) {
    const HeadKind* head = FindHead(e.head);
    if (head == nullptr) Fail("no element is called " + e.head);
    // Gaps and button rows return early: they take no number from nextNumber_, no font_id and no
    // entry in byId_.
    if (e.head == "gap") {
      auto* gap = new QWidget(parent);
      gap->setFixedSize(Pixels(e, "width", kSpacing), Pixels(e, "height", kSpacing));
      return gap;
    }
    if (e.head.starts_with("ok")) return Buttons(e, parent);
    const std::string name = e.Text("name");
    const bool multiline = e.Flag("multiline");
    ItemKind kind = head->kind;
    const char* typeName = head->typeName;
    QWidget* widget = nullptr;
    if (e.head == "edit_text") {
      std::tie(kind, typeName, widget) = Edit(e, parent, multiline);
    } else if (kind == ItemKind::kText || kind == ItemKind::kPicture) {
      auto* label = new ClickableLabel(Q(name), parent);
      label->setWordWrap(kind == ItemKind::kText && multiline);
      label->setTextFormat(Qt::PlainText);
      if (kind == ItemKind::kPicture) label->setAlignment(Qt::AlignCenter);
      if (kind == ItemKind::kText && multiline) typeName = kZDMTextStaticMultiLineType;
      widget = label;
    } else if (e.head == "scroll_bar") {
      auto* bar = new QScrollBar(Qt::Horizontal, parent);
      bar->setRange(0, 100);
      widget = bar;
    } else if (e.head == "cluster") {
      auto* frame = new QGroupBox(Q(name), parent);
      widget = frame;
    } else {
      widget = NewItemWidget(kind, e.head == "view" ? QString() : Q(name), false, parent);
    }
    widget->setFont(FontOf(FontIdOf(e)));
    const std::int32_t code = CodeOf(e.Text("item_id"));
    // Numbers follow the order of the layout text, a view before its children, so inserting an
    // element shifts the numbers after it. The code from item_id does not shift.
    auto* item = new ToolkitItem(widget, kind, nextNumber_++, code, &dialog_);
    item->SetTypeName(typeName);
    if (kind == ItemKind::kTree) item->SetDeepTree();
    if (kind == ItemKind::kList) item->SetStyle(0);
    if (!e.Text("item_id").empty()) widget->setObjectName(Q(e.Text("item_id")));
    if (e.head == "radio") Radio(e, *static_cast<QRadioButton*>(widget));
    if (e.head == "view" || e.head == "cluster")
      Container(e, widget, e.head == "cluster" ? kClusterSpacing : kSpacing);
    // Comes after Container, since Size tells a container by the layout it already has.
    Size(e, widget,
         kind == ItemKind::kText || kind == ItemKind::kButton || kind == ItemKind::kCheck ||
             kind == ItemKind::kRadio);
    Remember(e, widget);
    return widget;
  }

  std::tuple<ItemKind, const char*, QWidget*> Edit(const Element& e, QWidget* parent,
                                                   bool multiline) {
    const bool readonly = e.Flag("readonly");
    // The flags are tried in order: multiline, then PopupEdit, then the single line forms. So
    // numeric or password on a multiline field has no effect.
    if (multiline) {
      auto* edit = static_cast<QPlainTextEdit*>(
          NewItemWidget(ItemKind::kLongText, QString(), false, parent));
      edit->setReadOnly(readonly);
      return {ItemKind::kLongText,
              readonly ? kZDMTextEditMultiLineReadOnlyType : kZDMTextEditMultiLineType, edit};
    }
    if (e.Flag("PopupEdit")) {
      return {ItemKind::kEditPopup, kZDMTextEditPopupType,
              NewItemWidget(ItemKind::kEditPopup, QString(), false, parent)};
    }
    const bool password = e.Flag("password");
    auto* edit =
        static_cast<QLineEdit*>(NewItemWidget(ItemKind::kEdit, QString(), password, parent));
    edit->setReadOnly(readonly);
    // The type name follows rising priority: readonly, password, SpinEdit.
    const char* typeName = readonly ? kZDMTextEditReadOnlyType : kZDMTextEditType;
    if (password) typeName = kZDMPasswordTextEditType;
    if (e.Flag("numeric") || e.Flag("SpinEdit")) {
      edit->setValidator(new QDoubleValidator(edit));
      edit->setAlignment(Qt::AlignRight);
      if (e.Flag("SpinEdit")) typeName = kZDMSpinEditType;
    }
    return {ItemKind::kEdit, typeName, edit};
  }

  /// OK, Cancel and Other in the order the style puts dialog buttons.
  QWidget* Buttons(const Element& e, QWidget* parent) {
    auto* row = new QWidget(parent);
    new ToolkitItem(row, ItemKind::kGroup, 0, 0, &dialog_);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, kSpacing, 0, 0);
    auto button = [&](std::int32_t number, const char* key, const QString& fallback) {
      const std::string text = e.Text(key);
      auto* made = new QPushButton(text.empty() ? fallback : Q(text), row);
      made->setAutoDefault(false);  // Return is OK's, wherever the focus is
      new ToolkitItem(made, ItemKind::kButton, number, 0, &dialog_);
      made->setObjectName(QString::fromLatin1(key).section(QLatin1Char('_'), 0, 0));
      return made;
    };
    // The buttons are made in the order Other, OK, Cancel, which is also Qt's starting tab order;
    // their places on screen are settled below.
    QPushButton* other = e.head == "ok_cancel_other"
                             ? button(kOtherItem, "other_name", QStringLiteral("Other"))
                             : nullptr;
    QPushButton* ok = button(kZDMOKItem, "ok_name", QStringLiteral("OK"));
    QPushButton* cancel =
        e.head == "ok" ? nullptr : button(kZDMCancelItem, "cancel_name", QStringLiteral("Cancel"));
    ok->setDefault(true);
    if (other != nullptr) box->addWidget(other);
    box->addStretch(1);
    const int order = row->style()->styleHint(QStyle::SH_DialogButtonLayout);
    const bool cancelFirst = order == 1 || order == 3;  // the Mac and GNOME orders
    if (cancel != nullptr && cancelFirst) box->addWidget(cancel);
    box->addWidget(ok);
    if (cancel != nullptr && !cancelFirst) box->addWidget(cancel);
    return row;
  }

  static std::int32_t FontIdOf(const Element& e) {
    const Attribute* font = e.Find("font_id");
    // Only a plain number counts: an expression as an element's font_id gives font 0, while Call
    // evaluates one.
    if (font == nullptr || font->measure == nullptr ||
        font->measure->kind != Measure::Kind::kNumber)
      return 0;
    return static_cast<std::int32_t>(font->measure->number);
  }

  void Radio(const Element& e, QRadioButton& radio) {
    const std::string group = e.Text("group_id");
    // Buttons without a group_id keep Qt's own rule, one choice among the radio buttons of the
    // same parent. A named group joins buttons across different views; the reference into the map
    // stores the group made for the first of them.
    if (group.empty()) return;
    QButtonGroup*& buttons = radioGroups_[group];
    if (buttons == nullptr) buttons = new QButtonGroup(&dialog_);
    buttons->addButton(&radio);
  }

  /// Widths and heights are the least the item gets; items with a text of
  /// their own never get less than it needs.
  void Size(const Element& e, QWidget* widget, bool showsText) {
    const int width = Pixels(e, "width", 0);
    const int height = Pixels(e, "height", 0);
    const bool fill = e.Text("alignment") == "align_fill";
    if (width > 0) {
      const int least = showsText ? std::max(width, widget->sizeHint().width()) : width;
      // Texts, containers and filling items may grow past the width; a plain field is held at it,
      // though not under its minimum hint.
      if (showsText || fill || widget->layout() != nullptr) {
        widget->setMinimumWidth(least);
      } else {
        widget->setFixedWidth(std::max(least, widget->minimumSizeHint().width()));
      }
    }
    if (height > 0) {
      if (showsText || widget->layout() != nullptr) {
        widget->setMinimumHeight(height);
      } else {
        widget->setFixedHeight(std::max(height, widget->minimumSizeHint().height()));
      }
    }
    if (fill) widget->setSizePolicy(QSizePolicy::Expanding, widget->sizePolicy().verticalPolicy());
  }

  void Remember(const Element& e, QWidget* widget) {
    const std::string id = e.Text("item_id");
    // With a repeated id the last element wins.
    if (!id.empty()) byId_[id] = widget;
    if (const std::string next = e.Text("next_tab"); !next.empty())
      nextTabs_.emplace_back(widget, next);
  }

  void ApplyTabOrder() {
    // Runs after the tree is built because next_tab may name an element further down. Ids that
    // were not recorded are passed over.
    for (const auto& [from, to] : nextTabs_)
      if (const auto found = byId_.find(to); found != byId_.end())
        QWidget::setTabOrder(from, found->second);
    const std::string first = layout_.Text("first_tab");
    const std::string target = layout_.Text("target_id", first);
    if (const auto found = byId_.find(target); found != byId_.end())
      found->second->setFocus(Qt::OtherFocusReason);
  }

  void FitToScreen() {
    FitDialog(dialog_, root_);
    QWidget* root = root_;
    // The hook captures the page and not the builder, which is gone by the time the dialog shows.
    // Fitting again takes in texts and items changed since.
    dialog_.beforeShow = [root](ToolkitDialog& dialog) { FitDialog(dialog, root); };
  }

  ToolkitDialog& dialog_;
  const Element& layout_;
  double scale_ = 1;
  QWidget* root_ = nullptr;
  std::int32_t nextNumber_ = kFirstFreeNumber;
  std::map<std::string, QButtonGroup*> radioGroups_;
  std::map<std::string, QWidget*> byId_;
  std::vector<std::pair<QWidget*, std::string>> nextTabs_;
};

}  // namespace

std::unique_ptr<ToolkitDialog> BuildLayoutDialog(const Element& layout, std::int32_t style,
                                                 QWidget* parent) {
  auto dialog = std::make_unique<ToolkitDialog>(0, style, parent);
  dialog->setObjectName(QStringLiteral("scriptDialog"));
  // The smart pointer owns the dialog while it is filled, so an error raised in Build destroys it.
  // The builder is a temporary and ends with this statement.
  Builder(*dialog, layout).Build();
  return dialog;
}

}  // namespace verdant::widgets::layout
