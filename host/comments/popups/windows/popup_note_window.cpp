#include "host/comments/popups/windows/popup_note_window.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/bars/menus/menu_actions.h"
#include "host/bars/menus/menu_model.h"
#include "host/comments/popups/windows/note_text_edit.h"
#include "host/comments/popups/windows/note_title_fit.h"
#include "host/comments/popups/windows/popup_drag_handle.h"
#include "host/guard/event_guard.h"

namespace verdant::popup_notes {

namespace {

// A comment without a colour shows as a pale yellow note.
const QColor kPlainNote(0xff, 0xf1, 0x9c);
constexpr int kTitleHeight = 22;  // at least; a larger font gets room for its line
constexpr int kTitleTextPadding = 6;
constexpr int kTitleLeft = 6;
constexpr int kTitleRight = 2;
constexpr int kTitleSpacing = 6;
constexpr int kReplyTextHeight = 44;
// A new reply is laid out after the syncs its notices start.
constexpr int kSettleMs = 50;
constexpr double kBodyTint = 0.82;    // how much white the body mixes in
constexpr double kDarkEnough = 0.55;  // below this luminance the title's text is white
constexpr double kRedWeight = 0.299;
constexpr double kGreenWeight = 0.587;
constexpr double kBlueWeight = 0.114;

/// The command an item runs (an item is named "extension:command").
std::string_view CommandOf(const HostMenuItem& item) {
  const std::string& name = item.name();
  const std::size_t colon = name.rfind(':');
  return colon == std::string::npos ? std::string_view(name)
                                    : std::string_view(name).substr(colon + 1);
}

/// Whether a plug-in's item in the menu runs one of the commands: the
/// window then leaves out its own.
bool Supplies(const HostMenu& menu, std::initializer_list<std::string_view> commands) {
  for (const HostMenuItem* item : menu.items())
    for (const std::string_view wanted : commands)
      if (CommandOf(*item) == wanted) return true;
  return false;
}

/// False when a plug-in's own Delete item is there and refuses: the comment
/// may not be deleted here (another reviewer's in a shared review, a
/// document that forbids changes to comments).
bool PluginLetsDelete(const HostMenu& menu) {
  for (const HostMenuItem* item : menu.items())
    if (CommandOf(*item) == "Delete") return item->IsEnabled();
  return true;
}

QColor Tinted(const QColor& colour, double white) {
  return QColor::fromRgbF(colour.redF() + (1 - colour.redF()) * white,
                          colour.greenF() + (1 - colour.greenF()) * white,
                          colour.blueF() + (1 - colour.blueF()) * white);
}

}  // namespace

PopupNoteWindow::PopupNoteWindow(PopupNoteOwner& owner, PDAnnot popup, PDAnnot comment,
                                 QWidget* parent)
    : QFrame(parent), owner_(owner), popup_(popup), comment_(comment) {
  setObjectName(QStringLiteral("popupNote"));
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  setAutoFillBackground(true);
  setMinimumSize(kMinimumWidth, kMinimumHeight);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  BuildTitle();
  column->addWidget(title_);
  text_ = new NoteTextEdit(comment_, owner_.viewerDoc(), owner_.undo(), this);
  text_->setObjectName(QStringLiteral("noteText"));
  column->addWidget(text_, 3);
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("noteReplies"));
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  replies_ = new QWidget;
  replyList_ = new QVBoxLayout(replies_);
  replyList_->setContentsMargins(4, 2, 4, 2);
  replyList_->addStretch();
  scroller->setWidget(replies_);
  column->addWidget(scroller, 2);
  grip_ = new PopupGrip(this);
  grip_->set_onBegin([this] {
    EndSpells();
    pressedGeometry_ = geometry();
    held_ = true;
  });
  grip_->set_onDrag([this](QPoint by) {
    resize(std::max(kMinimumWidth, pressedGeometry_.width() + by.x()),
           std::max(kMinimumHeight, pressedGeometry_.height() + by.y()));
    owner_.Moving();
  });
  grip_->set_onEnd([this](QPoint) {
    held_ = false;
    owner_.Placed(*this, geometry(), true);
  });
  Reload();
}

void PopupNoteWindow::BuildTitle() {
  title_ = new PopupDragHandle(this);
  title_->setObjectName(QStringLiteral("noteTitle"));
  title_->setAttribute(Qt::WA_StyledBackground);
  title_->setCursor(Qt::SizeAllCursor);
  auto* row = new QHBoxLayout(title_);
  row->setContentsMargins(kTitleLeft, 0, kTitleRight, 0);
  row->setSpacing(kTitleSpacing);
  author_ = new QLabel(title_);
  author_->setObjectName(QStringLiteral("noteAuthor"));
  QFont bold = author_->font();
  bold.setBold(true);
  author_->setFont(bold);
  // The name gives way to the room there is (FitTitle cuts it short).
  author_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  date_ = new QLabel(title_);
  date_->setObjectName(QStringLiteral("noteDate"));
  title_->setFixedHeight(std::max({kTitleHeight, QFontMetrics(bold).height() + kTitleTextPadding,
                                   date_->fontMetrics().height() + kTitleTextPadding}));
  menuButton_ = new QToolButton(title_);
  menuButton_->setObjectName(QStringLiteral("noteMenu"));
  menuButton_->setText(QStringLiteral("\u25BE"));
  menuButton_->setAutoRaise(true);
  menuButton_->setToolTip(QStringLiteral("Options"));
  close_ = new QToolButton(title_);
  close_->setObjectName(QStringLiteral("noteClose"));
  close_->setText(QStringLiteral("\u00D7"));
  close_->setAutoRaise(true);
  close_->setToolTip(QStringLiteral("Close the note"));
  row->addWidget(author_, 1);
  row->addWidget(date_);
  row->addWidget(menuButton_);
  row->addWidget(close_);
  connect(close_, &QToolButton::clicked, this, [this] {
    EndSpells();
    owner_.CloseNote(popup_);
  });
  connect(menuButton_, &QToolButton::clicked, this, [this] {
    ShowMenuAt(menuButton_->mapToGlobal(QPoint(0, menuButton_->height())), comment_);
  });
  title_->set_onBegin([this] {
    EndSpells();
    pressedGeometry_ = geometry();
    held_ = true;
  });
  title_->set_onDrag([this](QPoint by) {
    move(pressedGeometry_.topLeft() + by);
    owner_.Moving();
  });
  title_->set_onEnd([this](QPoint) {
    held_ = false;
    owner_.Placed(*this, geometry(), false);
  });
}

void PopupNoteWindow::Reload() {
  std::vector<PDAnnot> replies;
  RunGuarded(this, "The pop-up note could not be read", [&] {
    face_ = ReadFace(comment_);
    replies = RepliesOf(comment_);
  });
  ShowFace();
  if (replies != shownReplies_) RebuildReplies(replies);
  ReloadTexts();
}

void PopupNoteWindow::ReloadTexts() {
  text_->Reload();
  for (NoteTextEdit* reply : replyTexts_) reply->Reload();
}

void PopupNoteWindow::ShowFace() {
  const QColor colour = face_.colour.value_or(kPlainNote);
  QPalette body = palette();
  body.setColor(QPalette::Window, Tinted(colour, kBodyTint));
  body.setColor(QPalette::Base, Tinted(colour, kBodyTint + (1 - kBodyTint) / 2));
  body.setColor(QPalette::WindowText, colour.darker());
  // The body is always pale: its text is dark whatever the desktop's theme,
  // or a dark theme's light text would vanish on it.
  body.setColor(QPalette::Text, Qt::black);
  setPalette(body);
  // The strip in the note's own colour, its text dark or light to be read on it.
  const double luminance =
      kRedWeight * colour.redF() + kGreenWeight * colour.greenF() + kBlueWeight * colour.blueF();
  const QColor ink = luminance < kDarkEnough ? Qt::white : Qt::black;
  title_->setStyleSheet(QStringLiteral("#noteTitle { background: %1; }"
                                       " QLabel, QToolButton { color: %2; border: none; }")
                            .arg(colour.name(), ink.name()));
  author_->setToolTip(
      face_.date.isEmpty() ? face_.author : QStringLiteral("%1\n%2").arg(face_.author, face_.date));
  FitTitle();
}

void PopupNoteWindow::FitTitle() {
  const int buttons = menuButton_->sizeHint().width() + close_->sizeHint().width();
  // The strip spans the frame's inside less the column's margins.
  const QMargins margins = layout()->contentsMargins();
  const int strip = contentsRect().width() - margins.left() - margins.right();
  const int room = strip - kTitleLeft - kTitleRight - buttons - 2 * kTitleSpacing;
  const NoteTitleTexts shown = FitNoteTitle(face_.author, face_.date, author_->fontMetrics(),
                                            date_->fontMetrics(), room, kTitleSpacing);
  author_->setText(shown.author);
  date_->setText(shown.date);
  date_->setVisible(!shown.date.isEmpty());
}

void PopupNoteWindow::RebuildReplies(const std::vector<PDAnnot>& replies) {
  while (replyList_->count() > 1) {  // all but the closing stretch
    QLayoutItem* item = replyList_->takeAt(0);
    delete item->widget();
    delete item;
  }
  replyTexts_.clear();
  replyHeaders_.clear();
  for (const PDAnnot reply : replies)
    replyList_->insertWidget(replyList_->count() - 1, ReplyBlock(reply));
  shownReplies_ = replies;
  replies_->parentWidget()->parentWidget()->setVisible(!replies.empty());
  FitReplyHeaders();
}

void PopupNoteWindow::FitReplyHeaders() {
  static const QString kBetween = QStringLiteral(" \u00B7 ");
  // Measured from the note, whose new size its layout has not passed on yet.
  const QMargins outer = layout()->contentsMargins();
  const QMargins inner = replyList_->contentsMargins();
  int room = contentsRect().width() - outer.left() - outer.right() - inner.left() - inner.right();
  if (const auto* scroller = findChild<QScrollArea*>(QStringLiteral("noteReplies"));
      scroller != nullptr && scroller->verticalScrollBar()->isVisible())
    room -= scroller->verticalScrollBar()->width();
  for (const ReplyHeader& header : replyHeaders_) {
    const QFontMetrics font = header.label->fontMetrics();
    const NoteTitleTexts shown = FitNoteTitle(header.face.author, header.face.date, font, font,
                                              room, font.horizontalAdvance(kBetween));
    header.label->setText(shown.date.isEmpty() ? shown.author
                                               : shown.author + kBetween + shown.date);
  }
}

QWidget* PopupNoteWindow::ReplyBlock(PDAnnot reply) {
  auto* block = new QWidget;
  block->setObjectName(QStringLiteral("noteReply"));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(1);
  NoteFace face;
  RunGuarded(this, "A reply could not be read", [&] { face = ReadFace(reply); });
  auto* header = new QLabel(block);
  header->setObjectName(QStringLiteral("replyHeader"));
  // The header gives way to the thread's width (FitReplyHeaders cuts it
  // short); the whole of it is the tip.
  header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  header->setToolTip(face.date.isEmpty() ? face.author
                                         : QStringLiteral("%1\n%2").arg(face.author, face.date));
  replyHeaders_.push_back({header, face});
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QLabel::customContextMenuRequested, this,
          [this, header, reply](QPoint at) { ShowMenuAt(header->mapToGlobal(at), reply); });
  auto* text = new NoteTextEdit(reply, owner_.viewerDoc(), owner_.undo(), block);
  text->setObjectName(QStringLiteral("replyText"));
  text->setMinimumHeight(kReplyTextHeight);
  column->addWidget(header);
  column->addWidget(text);
  replyTexts_.push_back(text);
  return block;
}

std::vector<NoteTextEdit*> PopupNoteWindow::replyTexts() const { return replyTexts_; }

void PopupNoteWindow::StartEditing() {
  text_->setFocus(Qt::OtherFocusReason);
  text_->moveCursor(QTextCursor::End);
}

bool PopupNoteWindow::StartEditingReply(PDAnnot reply) {
  for (NoteTextEdit* text : replyTexts_) {
    if (text->comment() != reply) continue;
    text->setFocus(Qt::OtherFocusReason);
    text->moveCursor(QTextCursor::End);
    // The thread scrolls to the reply being typed once it is laid out.
    QTimer::singleShot(kSettleMs, text, [this, text] {
      replyList_->activate();
      if (auto* scroller = findChild<QScrollArea*>(QStringLiteral("noteReplies")))
        scroller->ensureWidgetVisible(text, 0, 0);
    });
    return true;
  }
  return false;
}

void PopupNoteWindow::EndSpells() {
  text_->EndSpell();
  for (NoteTextEdit* reply : replyTexts_) reply->EndSpell();
}

QMenu* PopupNoteWindow::BuildMenu() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QString::fromLatin1(kMenuName));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  return menu;
}

void PopupNoteWindow::ShowMenuAt(QPoint global, PDAnnot target) {
  QMenu* menu = BuildMenu();
  // Plug-ins' items come first; the model lives as long as the menu shows.
  HostMenu* added = HostMenu::New(kMenuName, kMenuName, nullptr);
  connect(menu, &QObject::destroyed, [added] { added->Release(); });
  RunGuarded(this, "The note's menu could not be built", [&] { owner_.FillMenu(*added, target); });
  AddItemActions(*menu, *added, true, window());
  if (!menu->isEmpty()) menu->addSeparator();
  const bool isComment = target == comment_;
  if (isComment && !Supplies(*added, {"Close Note", "Open Note"})) {
    QAction* close = menu->addAction(QStringLiteral("Close Note"));
    close->setObjectName(QStringLiteral("CloseNote"));
    connect(close, &QAction::triggered, this, [this] {
      EndSpells();
      owner_.CloseNote(popup_);
    });
  }
  // Kept beside a plug-in's delete: this one takes the thread's replies along.
  QAction* remove = menu->addAction(isComment ? QStringLiteral("Delete Comment")
                                              : QStringLiteral("Delete Reply"));
  remove->setObjectName(QStringLiteral("DeleteComment"));
  bool mayDelete = true;
  RunGuarded(this, "The note's menu could not be built",
             [&] { mayDelete = PluginLetsDelete(*added); });
  remove->setEnabled(mayDelete);
  connect(remove, &QAction::triggered, this, [this, target] {
    EndSpells();
    owner_.DeleteComment(target);
  });
  menu->popup(global);
}

void PopupNoteWindow::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  grip_->move(width() - PopupGrip::kSize - 1, height() - PopupGrip::kSize - 1);
  grip_->raise();
  FitTitle();
  FitReplyHeaders();
}

void PopupNoteWindow::SetOpacity(double opacity) {
  if (opacity >= 1.0) {
    setGraphicsEffect(nullptr);  // drawn as it is, without the cost of an effect
    return;
  }
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
  if (effect == nullptr) {
    effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);  // the window owns it from here on
  }
  effect->setOpacity(opacity);
}

}  // namespace verdant::popup_notes
