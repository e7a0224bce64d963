/*
 * Serves a flat list with one row per page: the page number as text, a thumbnail as decoration.
 * Pictures are looked up by page and by the pixel width JobFor works out. When one is missing,
 * data returns a white sheet of the same size and calls onMissing_; Ready then makes the views ask
 * for that row again.
 */
#include "host/viewer/navigation/thumbnail_model.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "host/render/page_pictures.h"

namespace verdant {

namespace {
constexpr double kPointsPerInch = 72;
constexpr double kTallest = 1.6;  // height to width of the tallest cell
constexpr int kLabelRoom = 20;
const QColor kEdge(0x80, 0x80, 0x80);
}  // namespace

ThumbnailModel::ThumbnailModel(double pixelRatio, QObject* parent)
    : QAbstractListModel(parent), pixelRatio_(pixelRatio) {}

void ThumbnailModel::SetPages(PagePictures* pictures, std::vector<PageBox> boxes) {
  beginResetModel();
  pictures_ = pictures;
  // Without a picture source there are no rows, which is why data can use pictures_ without a null
  // check.
  boxes_ = pictures == nullptr ? std::vector<PageBox>() : std::move(boxes);
  endResetModel();
}

int ThumbnailModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(boxes_.size());
}

QSize ThumbnailModel::cellSize() const {
  return {kWidth + 16, static_cast<int>(kWidth * kTallest) + kLabelRoom};
}

// The page must be a valid row, as boxes_ is indexed unchecked. The smaller of two scales wins: if
// kWidth were 100, a page of 200 by 100 would scale by min(0.5, 1.6) = 0.5, and one of 100 by 400
// by min(1, 0.4) = 0.4, giving 40 by 160.
RenderJob ThumbnailModel::JobFor(int page) const {
  const PageBox& box = boxes_[static_cast<std::size_t>(page)];
  // Fit into the cell: wide pages by width, tall ones by height.
  const double scale = std::min(kWidth / box.shownWidth(), kWidth * kTallest / box.shownHeight());
  RenderJob job;
  job.withAnnotations = true;
  job.page = page;
  // At least one pixel each way, so an extremely narrow or flat page does not round to an empty
  // picture.
  job.pixelWidth =
      std::max(1, static_cast<int>(std::lround(box.shownWidth() * scale * pixelRatio_)));
  job.pixelHeight =
      std::max(1, static_cast<int>(std::lround(box.shownHeight() * scale * pixelRatio_)));
  // Taken from the rounded width, not from scale, so the resolution fits the bitmap: 150 pixels
  // for a page 612 points wide give 72 * 150 / 612, about 17.6.
  job.dpi = kPointsPerInch * job.pixelWidth / box.shownWidth();
  return job;
}

bool ThumbnailModel::Shown(int page) const {
  if (pictures_ == nullptr) return true;
  // A failed page counts as shown, because there is no picture left to wait for.
  return pictures_->failed(page) ||
         pictures_->Find(PagePictures::Kind::kThumbnail, page, JobFor(page).pixelWidth) != nullptr;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const int page = index.row();
  if (role == Qt::DisplayRole) return QString::number(page + 1);
  if (role == Qt::ToolTipRole) return QStringLiteral("Page %1").arg(page + 1);
  if (role != Qt::DecorationRole) return {};
  const RenderJob job = JobFor(page);
  QPixmap shown;
  if (const QImage* picture =
          pictures_->Find(PagePictures::Kind::kThumbnail, page, job.pixelWidth)) {
    shown = QPixmap::fromImage(*picture);
  } else {
    // A failed page keeps its blank sheet without asking again, or each repaint would request it
    // once more.
    if (!pictures_->failed(page) && onMissing_) onMissing_();
    shown = QPixmap(job.pixelWidth, job.pixelHeight);
    shown.fill(Qt::white);
  }
  // Set before painting, so the edge is drawn in logical units: 300 pixels at a ratio of 2 are 150
  // wide.
  shown.setDevicePixelRatio(pixelRatio_);
  {
    // An edge, so white pages stand out from the list.
    QPainter edge(&shown);
    // A pen of width 0 is cosmetic, one device pixel at any ratio. The rectangle is one unit short
    // so its right and bottom lines stay inside the picture.
    edge.setPen(QPen(kEdge, 0));
    edge.drawRect(QRectF(0, 0, shown.deviceIndependentSize().width() - 1,
                         shown.deviceIndependentSize().height() - 1));
  }
  // The same picture when selected: the list marks the row, not the page.
  QIcon icon;
  icon.addPixmap(shown, QIcon::Normal);
  icon.addPixmap(shown, QIcon::Selected);
  return icon;
}

void ThumbnailModel::Ready(int page) {
  // A picture may arrive after SetPages has shortened the list; such a page has no row to update.
  if (page < 0 || page >= rowCount()) return;
  const QModelIndex row = index(page);
  Q_EMIT dataChanged(row, row, {Qt::DecorationRole});
}

}  // namespace verdant
