#include "thumbnail_pane.h"

#include <QListView>

#include "thumbnail_model.h"

namespace verdant {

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
  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (onGoTo_ && index.isValid()) onGoTo_(index.row());
  });
}

void ThumbnailPane::SetPages(PagePictures* pictures, std::vector<PageBox> boxes) {
  model_->SetPages(pictures, std::move(boxes));
}

void ThumbnailPane::Ready(int page) { model_->Ready(page); }

void ThumbnailPane::ShowCurrent(int page) {
  const QModelIndex row = model_->index(page);
  if (!row.isValid() || list_->currentIndex() == row) return;
  list_->setCurrentIndex(row);
  if (isVisible()) list_->scrollTo(row);
}

}  // namespace verdant
