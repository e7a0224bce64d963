#include "host/bars/toolbars/plugin_toolbar_view.h"

#include <QAction>

#include <QContextMenuEvent>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "host/bars/menus/menu_actions.h"
#include "host/bars/menus/menu_model.h"
#include "host/bars/menus/menu_will_show.h"
#include "host/bars/toolbars/toolbar_registry.h"
#include "host/guard/event_guard.h"
#include "host/icons/host_icons.h"
#include "host/runtime/core/atom_table.h"

namespace verdant {

namespace {

constexpr int kSwatchSize = 12;
/// The sizes a button's picture is drawn at, with its colour bar.
constexpr int kPictureSmall = 16;
constexpr int kPictureLarge = 24;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QString NameOf(const PluginToolButton& button) {
  const char* text = AtomText(button.name);
  return text != nullptr ? QString::fromUtf8(text) : QString();
}

PluginToolbarView::ViewFaceMaker& FaceMaker() {
  static PluginToolbarView::ViewFaceMaker maker;
  return maker;
}

}  // namespace

void PluginToolbarView::SetViewFaceMaker(ViewFaceMaker maker) { FaceMaker() = std::move(maker); }

PluginToolbarView::PluginToolbarView(QMainWindow& window)
    : PluginToolbarView(window, std::string()) {}

PluginToolbarView::PluginToolbarView(QMainWindow& window, std::string onlyToolbar)
    : QObject(&window), window_(window), only_(std::move(onlyToolbar)) {
  listener_ = ToolbarRegistry::Instance().AddListener(
      [this](ToolbarRegistry::Change change, PluginToolButton* button) {
        if (change == ToolbarRegistry::Change::kShape) {
          // A button may be gone already: nothing reaches the old ones.
          shown_.clear();
          ScheduleRebuild();
          return;
        }
        if (button == nullptr) return Refresh();  // a toolbar may have been hidden or shown
        for (const Shown& shown : shown_)
          if (shown.button == button) RefreshOne(shown);
      });
  Rebuild();
  window_.installEventFilter(this);  // its width decides which labels show
}

PluginToolbarView::~PluginToolbarView() {
  ToolbarRegistry::Instance().RemoveListener(listener_);
  // The drop-downs have no Qt parent (a button's menu is not its child):
  // they go with the view. The toolbars are the window's, which is going.
  for (QMenu* menu : menus_) delete menu;
}

void PluginToolbarView::ScheduleRebuild() {
  if (rebuildPending_) return;
  rebuildPending_ = true;
  QTimer::singleShot(0, this, [this] { Rebuild(); });
}

void PluginToolbarView::Clear() {
  shown_.clear();
  for (QToolBar* bar : bars_) {
    window_.removeToolBar(bar);
    delete bar;
  }
  bars_.clear();
  for (QMenu* menu : menus_) delete menu;
  menus_.clear();
}

void PluginToolbarView::Rebuild() {
  rebuildPending_ = false;
  Clear();
  std::vector<PluginToolbar*> toolbars;
  if (only_.empty()) {
    toolbars = ToolbarRegistry::Instance().ShownToolbars();
  } else if (PluginToolbar* one = ToolbarRegistry::Instance().FindToolbar(only_)) {
    toolbars.push_back(one);
  }
  for (PluginToolbar* toolbar : toolbars) {
    // A window's plug-in toolbars start a row of their own; a single one
    // joins the window's own row.
    if (bars_.empty() && only_.empty()) window_.addToolBarBreak();
    auto* bar = new QToolBar(Utf8(toolbar->title), &window_);
    bar->setObjectName(Utf8(toolbar->name));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    window_.addToolBar(Qt::TopToolBarArea, bar);
    bars_.push_back(bar);
    // The window's toolbar menu names each toolbar as its title reads: an
    // "&" is a letter there, not a mnemonic; a toolbar without a title
    // (a review's own) is not offered as a blank entry.
    QAction* toggle = bar->toggleViewAction();
    toggle->setText(Utf8(toolbar->title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    toggle->setVisible(!toolbar->title.empty());
    // Hidden from the window's own toolbar menu: hidden in every window.
    connect(bar->toggleViewAction(), &QAction::triggered, this,
            [toolbar](bool shown) { ToolbarRegistry::Instance().SetHidden(*toolbar, !shown); });
    for (PluginToolButton* button : toolbar->ShownButtons()) {
      if (button->separator) {
        bar->addSeparator();
        continue;
      }
      if (button->viewBuild.proc != nullptr) {
        if (!FaceMaker()) continue;
        QWidget* face = FaceMaker()(*button);
        if (face == nullptr) continue;
        QAction* held = bar->addWidget(face);
        held->setObjectName(NameOf(*button));
        shown_.push_back(Shown{held, button, toolbar});
        continue;
      }
      QAction* action = MakeAction(button, toolbar, bar);
      bar->addAction(action);
      auto* widget = qobject_cast<QToolButton*>(bar->widgetForAction(action));
      if (widget == nullptr) continue;
      widget->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(widget, &QWidget::customContextMenuRequested, this,
              [this, action, widget](const QPoint& at) {
                ShowContextMenu(action, widget->mapToGlobal(at));
              });
      // The button itself chooses; its arrow drops the flyout down. A
      // button that only drops a menu opens it wherever it is pressed.
      if (action->menu() != nullptr)
        widget->setPopupMode(button->execute.proc == nullptr && button->flyout == nullptr
                                 ? QToolButton::InstantPopup
                                 : QToolButton::MenuButtonPopup);
    }
  }
  Refresh();
  FitToWindow();
}

QAction* PluginToolbarView::MakeAction(PluginToolButton* button, const PluginToolbar* bar,
                                       QObject* parent) {
  auto* action = new QAction(Utf8(button->text()), parent);
  action->setObjectName(NameOf(*button));
  action->setToolTip(Utf8(button->helpText));
  action->setCheckable(button->marked.proc != nullptr);
  connect(action, &QAction::triggered, this, [this, action] {
    for (const Shown& shown : shown_) {
      if (shown.action != action) continue;
      shown.button->Execute();
      Refresh();
      return;
    }
  });
  if (button->flyout != nullptr && !button->flyout->buttons.empty())
    action->setMenu(MakeFlyout(*button->flyout));
  else if (button->dropMenu != nullptr)
    action->setMenu(MakeDropMenu(button->dropMenu));
  shown_.push_back(Shown{action, button, bar});
  return action;
}

void PluginToolbarView::ShowContextMenu(QAction* action, const QPoint& at) {
  const auto shown = std::find_if(shown_.begin(), shown_.end(),
                                  [action](const Shown& one) { return one.action == action; });
  if (shown == shown_.end() || shown->button->menuProcs.empty()) return;
  HostMenu* menu = HostMenu::New("", "ToolButtonContextMenu", nullptr);
  struct Release {
    HostMenu* menu;
    ~Release() { menu->Release(); }
  } release{menu};
  // A procedure may take itself (or the button) away while the menu fills.
  const auto procs = shown->button->menuProcs;
  for (const auto& bound : procs) bound.proc(menu->handle(), bound.data);
  if (menu->items().empty()) return;
  // The window holds the menu: a rebuild while it is open removes the
  // button's toolbar, not the menu.
  QMenu popup(&window_);
  popup.setObjectName(QStringLiteral("ToolButtonContextMenu"));
  AddItemActions(popup, *menu, true, &window_);
  popup.exec(at);
}

void PluginToolbarView::FitLater() {
  if (fitPending_) return;
  fitPending_ = true;
  QTimer::singleShot(0, this, [this] { FitToWindow(); });
}

void PluginToolbarView::FitToWindow() {
  fitPending_ = false;
  struct Labelled {
    QToolBar* bar;
    std::vector<QToolButton*> buttons;  // those that show their labels, in order
  };
  std::vector<Labelled> bars;
  for (QToolBar* bar : bars_) {
    Labelled one{bar, {}};
    for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      if (bar->actions().indexOf(button->defaultAction()) < 0) continue;  // the extension button
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      one.buttons.push_back(button);
    }
    // In the order the toolbar shows them.
    std::sort(one.buttons.begin(), one.buttons.end(), [bar](QToolButton* a, QToolButton* b) {
      return bar->actions().indexOf(a->defaultAction()) <
             bar->actions().indexOf(b->defaultAction());
    });
    bars.push_back(std::move(one));
  }
  const auto needed = [&] {
    int width = 0;
    for (const Labelled& one : bars)
      if (!one.bar->isHidden()) width += one.bar->sizeHint().width();
    return width;
  };
  const int room = window_.width();
  while (needed() > room) {
    const auto most = std::max_element(bars.begin(), bars.end(), [](const auto& a, const auto& b) {
      return a.buttons.size() < b.buttons.size();
    });
    // A toolbar of one labelled button keeps its label: its icon alone would not say what it is.
    if (most == bars.end() || most->buttons.size() <= 1) break;
    most->buttons.back()->setToolButtonStyle(Qt::ToolButtonIconOnly);
    most->buttons.pop_back();
  }
  // Which buttons overflow is known once the toolbars have laid themselves out.
  if (needed() > room) QTimer::singleShot(0, this, [this] { LabelOverflowed(); });
}

void PluginToolbarView::LabelOverflowed() {
  for (QToolBar* bar : bars_) {
    if (bar->isHidden()) continue;
    bar->layout()->activate();
    for (QToolButton* button : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      QAction* action = button->defaultAction();
      // A toolbar hides the buttons it has no room for; those of hidden actions are no overflow.
      if (action == nullptr || bar->actions().indexOf(action) < 0 || !action->isVisible()) continue;
      if (button->isHidden()) button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
  }
}

bool PluginToolbarView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::Resize) FitLater();
    return false;
  }
  auto* menu = qobject_cast<QMenu*>(watched);
  if (menu == nullptr) return false;
  if (event->type() == QEvent::ContextMenu) {
    // A right-click in a drop-down offers what the same button offers on a
    // toolbar; the drop-down stays open underneath.
    auto* asked = static_cast<QContextMenuEvent*>(event);
    if (QAction* action = menu->actionAt(asked->pos())) ShowContextMenu(action, asked->globalPos());
    return true;
  }
  // The right button's release would choose the entry under it.
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
    return true;
  return false;
}

QMenu* PluginToolbarView::MakeDropMenu(VerdMenu model) {
  auto* menu = new QMenu;
  menu->setObjectName(QString::fromStdString(HostMenu::FromHandle(model, "a toolbar").name()));
  menus_.push_back(menu);
  auto* made = new std::vector<QObject*>;
  // What the menu made goes with it.
  connect(menu, &QObject::destroyed, [made] { delete made; });
  // Made anew each time it opens: its items' procedures are asked then.
  // The toolbar holds the menu: it outlives the menu's Qt copy.
  connect(menu, &QMenu::aboutToShow, this, [this, menu, made, model] {
    for (QObject* object : *made) delete object;
    made->clear();
    menu->clear();
    // Its will-show procedure fills it first; the button may have let go
    // of its menu since this drop-down was built.
    RunGuarded(&window_, "Showing a toolbar menu failed", [&] {
      RunMenuWillShow(model);
      *made = AddItemActions(*menu, HostMenu::FromHandle(model, "a toolbar"), true, &window_);
    });
    // An empty drop-down would not open at all: it says it has nothing.
    if (menu->isEmpty()) menu->addAction(QStringLiteral("(none)"))->setEnabled(false);
  });
  // Filled once now: the items' states are then shown after each refill.
  *made = AddItemActions(*menu, HostMenu::FromHandle(model, "a toolbar"), true, &window_);
  return menu;
}

QMenu* PluginToolbarView::MakeFlyout(const PluginToolbar& flyout) {
  auto* menu = new QMenu(Utf8(flyout.title));
  menu->setObjectName(Utf8(flyout.name));
  menu->installEventFilter(this);  // its buttons' context menus
  menus_.push_back(menu);
  for (PluginToolButton* button : flyout.buttons) {
    if (button->separator) {
      menu->addSeparator();
    } else {
      menu->addAction(MakeAction(button, &flyout, menu));
    }
  }
  return menu;
}

namespace {

QColor ColorOf(const std::array<double, 3>& rgb) {
  return QColor::fromRgbF(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                          static_cast<float>(rgb[2]));
}

/// The button's picture with its colour as a bar along the bottom; without
/// a picture a square of the colour, or no icon.
QIcon IconFor(const PluginToolButton& button) {
  if (button.icon == nullptr) {
    if (!button.color) return {};
    QPixmap swatch(kSwatchSize, kSwatchSize);
    swatch.fill(ColorOf(*button.color));
    return QIcon(swatch);
  }
  const QIcon picture = IconOf(button.icon);
  if (!button.color) return picture;
  QIcon tinted;
  for (const int side : {kPictureSmall, kPictureLarge}) {
    QPixmap pixmap = picture.pixmap(side, side);
    if (pixmap.isNull()) continue;
    QPainter painter(&pixmap);
    const int bar = std::max(2, side / 6);
    painter.fillRect(QRect(0, side - bar, side, bar), ColorOf(*button.color));
    painter.end();
    tinted.addPixmap(pixmap);
  }
  return tinted;
}

}  // namespace

void PluginToolbarView::RefreshOne(const Shown& shown) {
  if (shown.button->viewBuild.proc != nullptr) {
    // Its views enable themselves; the button may hide them.
    shown.action->setVisible(shown.button->IsVisible());
    return;
  }
  shown.action->setIcon(IconFor(*shown.button));
  shown.action->setVisible(shown.button->IsVisible());
  shown.action->setEnabled(shown.bar->IsEnabled() && shown.button->IsEnabled());
  if (shown.action->isCheckable()) shown.action->setChecked(shown.button->IsMarked());
}

void PluginToolbarView::Refresh() {
  for (const Shown& shown : shown_) RefreshOne(shown);
  for (QToolBar* bar : bars_) {
    // A toolbar the user hid, or whose buttons are all hidden, takes no
    // room; a hidden one keeps its place for when it shows again.
    const PluginToolbar* toolbar =
        ToolbarRegistry::Instance().FindToolbar(bar->objectName().toStdString());
    const auto actions = bar->actions();
    bar->setVisible((toolbar == nullptr || !toolbar->hidden) &&
                    std::any_of(actions.begin(), actions.end(),
                                [](QAction* a) { return a->isVisible() && !a->isSeparator(); }));
  }
}

}  // namespace verdant
