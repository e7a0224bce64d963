#include "host/widgets/propbar/props_strip.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <string>
#include <vector>

#include "host/bars/toolbars/toolbar_registry.h"
#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"

namespace verdant::widgets {

namespace {

const VerdPropsToolbarClient*& Client() {
  static const VerdPropsToolbarClient* client = nullptr;
  return client;
}

std::vector<PropsStrip*>& Strips() {
  static std::vector<PropsStrip*> strips;
  return strips;
}

/// The height of the tallest control a page holds.
int RowHeight() {
  const QComboBox list;
  const QSpinBox number;
  return std::max(list.sizeHint().height(), number.sizeHint().height());
}

}  // namespace

PropsStrip::PropsStrip(QMainWindow& window, std::function<VXDoc()> doc)
    : QObject(&window),
      doc_(std::move(doc)),
      bar_(new QToolBar(QStringLiteral("Properties"), &window)),
      title_(new QLabel) {
  bar_->setObjectName(QStringLiteral("propertiesToolbar"));
  title_->setObjectName(QStringLiteral("propertiesTitle"));
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  title_->setContentsMargins(4, 0, 8, 0);
  bar_->addWidget(title_);
  // A narrower window wraps the controls; below its least width the bar
  // does not shrink with it, the window does.
  bar_->installEventFilter(this);
  window.installEventFilter(this);
  window.addToolBarBreak();
  window.addToolBar(bar_);
  bar_->hide();
  Strips().push_back(this);
  toolbarListener_ = ToolbarRegistry::Instance().AddListener(
      [this](ToolbarRegistry::Change change, PluginToolButton*) {
        if (change != ToolbarRegistry::Change::kShape || lastPending_) return;
        lastPending_ = true;
        // After the window's toolbars were made again, which waits as long.
        QTimer::singleShot(0, this, [this] { StayLast(); });
      });
  Build();
}

PropsStrip::~PropsStrip() {
  ToolbarRegistry::Instance().RemoveListener(toolbarListener_);
  std::erase(Strips(), this);
  Teardown();
}

void PropsStrip::StayLast() {
  lastPending_ = false;
  auto* window = qobject_cast<QMainWindow*>(parent());
  if (window == nullptr) return;
  const bool hidden = bar_->isHidden();  // taking it off the window hides it
  window->removeToolBar(bar_);
  window->addToolBarBreak();
  window->addToolBar(bar_);
  bar_->setVisible(!hidden);
}

void PropsStrip::Build() {
  const VerdPropsToolbarClient* client = Client();
  if (client == nullptr || content_ != nullptr) return;
  auto* widget = new QWidget;
  content_ = new HostView(widget, ViewKind::kFlip, 0);
  widget->setObjectName(QStringLiteral("propertiesContent"));
  // One row of controls, whichever page shows, while the window is wide
  // enough: the pages below keep still when the selection changes.
  widget->setFixedHeight(RowHeight());
  bar_->addWidget(widget);
  bar_->show();
  toolbar_ = client->CreateToolbar(client->clientData, doc_(), content_->handle());
  Changed();
}

void PropsStrip::Teardown() {
  const VerdPropsToolbarClient* client = Client();
  if (toolbar_ != nullptr && client != nullptr)
    client->DestroyToolbar(client->clientData, toolbar_);
  toolbar_ = nullptr;
  if (content_ != nullptr) delete content_->widget();  // the flip container and what is left in it
  content_ = nullptr;
  fittedPages_ = 0;
  title_->clear();
  bar_->hide();
}

void PropsStrip::Changed() {
  if (updatePending_ || Client() == nullptr) return;
  updatePending_ = true;
  QTimer::singleShot(0, this, [this] {
    updatePending_ = false;
    RunUpdate();
  });
}

void PropsStrip::RunUpdate() {
  const VerdPropsToolbarClient* client = Client();
  if (client == nullptr || content_ == nullptr) return;
  const VXDoc doc = doc_();
  client->Update(client->clientData, doc, content_->handle(), toolbar_);
  const std::uint32_t shown = client->Visibility(client->clientData, doc);
  bar_->setVisible((shown & kVerdPropsToolbarShown) != 0);
  if (fittedPages_ != content_->children().size()) {
    Fit();  // the pages are new: all of them are measured once
    return;
  }
  // The page shown may have shown or hidden controls of its own.
  for (QWidget* page : content_->children())
    if (HostView* view = HostView::Of(page); view != nullptr && !page->isHidden())
      view->WrapToWidth(fittedFor_);
}

void PropsStrip::Fit() {
  if (content_ == nullptr) return;
  // What the title and the bar's own margins and handle leave.
  constexpr int kBarFrame = 24;
  const int shown = std::min(bar_->width(), bar_->window()->width() - bar_->x());
  const int width = std::max(1, shown - title_->sizeHint().width() - kBarFrame);
  // Every page wraps for the width, and the strip is as tall as the tallest
  // of them: the pages below keep still when the selection changes.
  int tallest = RowHeight();
  fittedPages_ = content_->children().size();
  fittedFor_ = width;
  for (QWidget* page : content_->children())
    if (HostView* view = HostView::Of(page)) {
      view->WrapToWidth(width);
      tallest = std::max(tallest, page->sizeHint().height());
    }
  QWidget* widget = content_->widget();
  widget->setFixedHeight(tallest);
  // The bar laid itself out for the old size and may have set the controls
  // aside behind its extension button: it lays out again for the new one.
  widget->updateGeometry();
  if (QLayout* layout = bar_->layout()) layout->invalidate();
}

bool PropsStrip::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize && (watched == bar_ || watched == bar_->window())) {
    const int width = std::min(bar_->width(), bar_->window()->width() - bar_->x());
    if (width != fittedWidth_ && !fitPending_) {
      // A window dragged narrower resizes many times: the pages are fitted
      // once, after the events under way.
      fitPending_ = true;
      QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        fittedWidth_ = std::min(bar_->width(), bar_->window()->width() - bar_->x());
        Fit();
      });
    }
  }
  return false;
}

void PropsStrip::RegisterClient(const VerdPropsToolbarClient* client) {
  if (client == nullptr || client->size != sizeof(VerdPropsToolbarClient) ||
      client->CreateToolbar == nullptr || client->DestroyToolbar == nullptr ||
      client->Update == nullptr || client->Visibility == nullptr)
    RaiseError(kErrBadParameter, "RegisterPropsToolbarClient: not a complete client record");
  for (PropsStrip* strip : Strips()) strip->Teardown();
  Client() = client;
  for (PropsStrip* strip : Strips()) strip->Build();
}

void PropsStrip::UnregisterClient(const VerdPropsToolbarClient* client) {
  if (client == nullptr || client != Client()) return;
  for (PropsStrip* strip : Strips()) strip->Teardown();
  Client() = nullptr;
}

void PropsStrip::SetTitle(VXView content, const char* title) {
  HostView::From(content, "SetPropsToolbarTitle");
  for (PropsStrip* strip : Strips()) {
    if (strip->content_ == nullptr || strip->content_->handle() != content) continue;
    const QString text = QString::fromUtf8(title == nullptr ? "" : title);
    strip->bar_->setWindowTitle(text);
    strip->title_->setText(text);
    return;
  }
  RaiseError(kErrBadParameter, "SetPropsToolbarTitle: not the content of a properties toolbar");
}

}  // namespace verdant::widgets
