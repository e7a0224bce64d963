#pragma once
// The window's Find bar (Ctrl+F): looks for a text, ignoring case, in the
// searchable items plug-ins offer for the document (comments through
// "Markup"), page by page; Return or Next goes to the next match and makes
// it the selection, Shift+Return or Previous to the one before.

#include <QToolBar>

#include <functional>
#include <vector>

#include "verd_panel_record.h"

class QLabel;
class QLineEdit;

namespace verdant {

class FindBar : public QToolBar {
 public:
  explicit FindBar(QWidget* parent = nullptr);
  ~FindBar() override;

  /// The document searched (null: none) and how many pages it has.
  void SetDocument(VXDoc viewerDoc, PDDoc doc, std::function<int()> pageCount);
  /// Shows the bar with the field focused.
  void Open();
  /// Goes to the next (or previous) match; false when there is none.
  bool Step(bool forward);
  QLineEdit* field() const { return field_; }
  /// The matches of the text now, as page and item of their type.
  struct Match {
    std::size_t type;
    VerdSearchHit hit;
  };
  const std::vector<Match>& matches();

 private:
  struct Searched {
    const VerdSearchObjectType* type;
    void* object;
  };
  void DropObjects();
  void Collect();
  bool Stale();
  void ShowCount();

  QLineEdit* field_;
  QLabel* count_;
  VXDoc viewerDoc_ = nullptr;
  PDDoc doc_ = nullptr;
  std::function<int()> pageCount_;
  std::vector<Searched> objects_;
  std::vector<Match> matches_;
  QString searchedFor_;
  bool collected_ = false;
  int current_ = -1;
};

/// The Find bar of the window that shows a document, or null.
FindBar* FindBarOf(VXDoc doc);

}  // namespace verdant
