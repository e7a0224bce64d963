#pragma once
// The pages as a list of thumbnails, kept in the thumbnail budget of the
// document's pictures. Which ones to draw is the pane's to say: those in view.

#include <QAbstractListModel>

#include <functional>
#include <vector>

#include "host/render/render_job.h"
#include "host/viewer/pages/page_layout.h"

namespace verdant {

class PagePictures;

class ThumbnailModel : public QAbstractListModel {
 public:
  /// Thumbnails are this many pixels wide (before the screen's density).
  static constexpr int kWidth = 110;

  ThumbnailModel(double pixelRatio, QObject* parent = nullptr);

  /// The pages to show, drawn by `pictures` (null: none).
  void SetPages(PagePictures* pictures, std::vector<PageBox> boxes);
  /// A thumbnail came: its row shows it.
  void Ready(int page);
  /// What to draw for a row, and whether it is drawn already (or cannot be).
  RenderJob JobFor(int page) const;
  bool Shown(int page) const;
  /// Called when a row was shown without its picture.
  void set_onMissing(std::function<void()> onMissing) { onMissing_ = std::move(onMissing); }
  /// The size every row reserves.
  QSize cellSize() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  PagePictures* pictures_ = nullptr;
  double pixelRatio_;
  std::vector<PageBox> boxes_;
  std::function<void()> onMissing_;
};

}  // namespace verdant
