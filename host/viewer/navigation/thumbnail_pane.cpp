/*
 * Fills a dock with the page thumbnails and asks the picture store for those near the view.
 * Scrolling, or a row shown without its picture, leads to AskSoon, which folds a burst of calls
 * into one AskForRowsInView on the next turn of the event loop. Finished thumbnails come back
 * through Ready. Rest and Wake work as a pair over resting_, wanted_ and width_.
 */
#include "host/viewer/navigation/thumbnail_pane.h"

#include <QAction>
#include <QListView>
#include <QMainWindow>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

#include "host/render/page_pictures.h"

#include "host/viewer/navigation/thumbnail_model.h"

namespace verdant {

namespace {
constexpr int kProbeStep = 8;
}  // namespace

ThumbnailPane::ThumbnailPane(double pixelRatio, QWidget* parent)
    : QDockWidget(QStringLiteral("Pages"), parent),
      model_(new ThumbnailModel(pixelRatio, this)),
      list_(new QListView) {
  setObjectName(QStringLiteral("navigation"));
  list_->setObjectName(QStringLiteral("thumbnails"));
  list_->setModel(model_);
  list_->setViewMode(QListView::IconMode);
  list_->setFlow(QListView::TopToBottom);
  list_->setWrapping(false);
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  list_->setUniformItemSizes(true);  // only rows in view are asked for
  list_->setGridSize(model_->cellSize());
  list_->setIconSize(QSize(ThumbnailModel::kWidth, model_->cellSize().height() - 20));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setMinimumWidth(model_->cellSize().width() + 24);
  setWidget(list_);
  // A starting width for Wake, since Rest measures the dock only while it is visible.
  width_ = minimumSizeHint().width();
  model_->set_onMissing([this] { AskSoon(); });
  connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { AskSoon(); });
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (onGoTo_ && index.isValid()) onGoTo_(index.row());
  });
}

void ThumbnailPane::SetPages(PagePictures* pictures, std::vector<PageBox> boxes) {
  pictures_ = pictures;
  model_->SetPages(pictures, std::move(boxes));
}

void ThumbnailPane::AskSoon() {
  if (asking_) return;
  asking_ = true;
  QTimer::singleShot(0, this, [this] {
    // Cleared before asking, so a call made while the rows are gathered schedules another round.
    asking_ = false;
    AskForRowsInView();
  });
}

void ThumbnailPane::AskForRowsInView() {
  if (pictures_ == nullptr || !list_->isVisible()) return;
  const QRect view = list_->viewport()->rect();
  const int cell = model_->cellSize().height();
  // The first row whose cell meets the top of the view, past any spacing.
  int from = -1;
  // With a gap of 10 above the first cell, the probes at 0 and 8 miss and the one at 16 hits.
  for (int y = 0; y <= cell && from < 0; y += kProbeStep) {
    const QModelIndex at = list_->indexAt(QPoint(model_->cellSize().width() / 2, y));
    if (at.isValid()) from = at.row();
  }
  if (from < 0) from = 0;
  // A view 600 high with cells of 150 gives 5, so from row 3 the loop runs 2 to 9, one spare row
  // at each end.
  const int to = from + view.height() / cell + 1;
  // The whole view's worth each time: a scrolled list repaints only strips.
  std::vector<RenderJob> jobs;
  for (int row = std::max(0, from - 1); row <= std::min(to + 1, model_->rowCount() - 1); ++row)
    if (!model_->Shown(row)) jobs.push_back(model_->JobFor(row));
  pictures_->Want(PagePictures::Kind::kThumbnail, std::move(jobs));
}

void ThumbnailPane::Rest() {
  // A second Rest would find the pane hidden and record that as the user's choice.
  if (resting_) return;
  resting_ = true;
  wanted_ = !isHidden();
  if (isVisible()) width_ = width();
  hide();
  toggleViewAction()->setEnabled(false);
}

void ThumbnailPane::Wake() {
  if (!resting_) return;
  resting_ = false;
  toggleViewAction()->setEnabled(true);
  if (!wanted_) return;
  show();
  if (auto* window = qobject_cast<QMainWindow*>(parentWidget()))
    window->resizeDocks({this}, {width_}, Qt::Horizontal);
}

void ThumbnailPane::Ready(int page) { model_->Ready(page); }

void ThumbnailPane::ShowCurrent(int page) {
  const QModelIndex row = model_->index(page);
  if (!row.isValid() || list_->currentIndex() == row) return;
  // Selecting here does not emit clicked, so onGoTo_ is not called back.
  list_->setCurrentIndex(row);
  if (isVisible()) list_->scrollTo(row);
}

}  // namespace verdant
