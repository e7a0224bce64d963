#pragma once
// The pages as a list of thumbnails. A thumbnail is drawn only once the
// list asks for it, that is when it scrolls into view, and kept in the
// thumbnail budget of the document's pictures.

#include <QAbstractListModel>

#include <vector>

#include "page_layout.h"
#include "render_job.h"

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
  /// The size every row reserves.
  QSize cellSize() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  RenderJob JobFor(int page) const;
  void AskLater(const RenderJob& job) const;

  PagePictures* pictures_ = nullptr;
  double pixelRatio_;
  std::vector<PageBox> boxes_;
  // Rows asked for since the last wish was sent; sent from the event loop.
  mutable std::vector<RenderJob> asked_;
  mutable bool askPending_ = false;
};

}  // namespace verdant
