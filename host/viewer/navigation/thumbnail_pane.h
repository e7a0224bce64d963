#pragma once
// The navigation pane: a dock of page thumbnails; a click goes to the page,
// and the current page stays marked.

#include <QDockWidget>

#include <functional>
#include <vector>

#include "host/render/page_geometry.h"

class QListView;

namespace verdant {

class PagePictures;
class ThumbnailModel;

class ThumbnailPane : public QDockWidget {
 public:
  explicit ThumbnailPane(double pixelRatio, QWidget* parent = nullptr);

  /// The pages to show, drawn by `pictures` (null: none).
  void SetPages(PagePictures* pictures, std::vector<PageBox> boxes);
  /// Marks the current page, scrolling it into the list's view.
  void ShowCurrent(int page);
  void Ready(int page);
  void set_onGoTo(std::function<void(int page)> onGoTo) { onGoTo_ = std::move(onGoTo); }
  /// Steps aside while the window has no document: hidden, its toggle off,
  /// remembering whether it showed and how wide it was.
  void Rest();
  /// Back as it was before Rest, once a document shows again.
  void Wake();
  QListView* list() const { return list_; }

 private:
  /// Asks for the thumbnails in view once the current event is done.
  void AskSoon();
  void AskForRowsInView();

  ThumbnailModel* model_;
  PagePictures* pictures_ = nullptr;
  bool asking_ = false;
  QListView* list_;
  std::function<void(int)> onGoTo_;
  bool resting_ = false;
  bool wanted_ = true;  // the user's choice, kept while resting
  int width_;
};

}  // namespace verdant
