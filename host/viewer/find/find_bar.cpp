/*
 * Searches the items of registered search types for the field's text and steps through the
 * matches. Typing only marks the results as outdated; the search itself runs on the next Step or
 * matches call, when Stale reports a changed text or changed items and Collect rebuilds the list.
 * A static map from document to bar lets FindBarOf reach the bar from outside, so SetDocument and
 * the destructor keep its entries current. The search objects belong to one document and are let
 * go before another is set.
 */
#include "host/viewer/find/find_bar.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSizePolicy>
#include <QWidget>

#include <map>

#include "host/guard/event_guard.h"
#include "host/viewer/find/search_types.h"

namespace verdant {

namespace {

constexpr int kFieldMinWidth = 220;
constexpr int kFieldMaxWidth = 360;
constexpr int kCountMargin = 6;

std::map<VXDoc, FindBar*>& Bars() {
  static std::map<VXDoc, FindBar*> bars;
  return bars;
}

/// The field's Return and Shift+Return step through the matches.
class StepKeys : public QObject {
 public:
  // The bar is the filter's parent, so the filter goes with it and bar_ does not outlive its
  // target.
  explicit StepKeys(FindBar& bar) : QObject(&bar), bar_(bar) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Returning true keeps the key from the field after the bar has handled it.
      bar_.Step(!(key->modifiers() & Qt::ShiftModifier));
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      bar_.hide();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  FindBar& bar_;
};

}  // namespace

FindBar* FindBarOf(VXDoc doc) {
  const auto found = Bars().find(doc);
  return found != Bars().end() ? found->second : nullptr;
}

FindBar::FindBar(QWidget* parent)
    : QToolBar(QStringLiteral("Find"), parent), field_(new QLineEdit), count_(new QLabel) {
  setObjectName(QStringLiteral("findBar"));
  field_->setObjectName(QStringLiteral("findField"));
  field_->setPlaceholderText(QStringLiteral("Find in comments"));
  field_->setClearButtonEnabled(true);
  field_->installEventFilter(new StepKeys(*this));
  count_->setObjectName(QStringLiteral("findCount"));
  addWidget(field_);
  QAction* previous = addAction(QStringLiteral("Previous"), [this] { Step(false); });
  previous->setObjectName(QStringLiteral("FindPrevious"));
  QAction* next = addAction(QStringLiteral("Next"), [this] { Step(true); });
  next->setObjectName(QStringLiteral("FindNext"));
  addWidget(count_);
  // The field keeps a reading width and the rest of the bar stays empty:
  // the count sits by the field rather than at the window's far edge.
  field_->setMinimumWidth(kFieldMinWidth);
  field_->setMaximumWidth(kFieldMaxWidth);
  count_->setContentsMargins(kCountMargin, 0, kCountMargin, 0);
  auto* rest = new QWidget;
  rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  addWidget(rest);
  // The old matches stay in the list until the next search, but clearing collected_ makes Stale
  // true and current_ = -1 makes Step start from an end.
  connect(field_, &QLineEdit::textChanged, this, [this] {
    collected_ = false;
    current_ = -1;
    count_->clear();
  });
  hide();
}

// The map holds plain pointers, so every entry for this bar must go before it dies; erase hands
// back the next position, which keeps the loop valid.
FindBar::~FindBar() {
  DropObjects();
  for (auto at = Bars().begin(); at != Bars().end();)
    at = at->second == this ? Bars().erase(at) : ++at;
}

void FindBar::DropObjects() {
  for (const Searched& searched : objects_) {
    if (searched.type->Destroy == nullptr) continue;
    RunGuarded(this, "Find could not let go of a document",
               [&] { searched.type->Destroy(searched.object); });
  }
  objects_.clear();
}

void FindBar::SetDocument(VXDoc viewerDoc, PDDoc doc, std::function<int()> pageCount) {
  // The objects were created for the old document, so they go first; the old map key must also go
  // before viewerDoc_ is overwritten.
  DropObjects();
  Bars().erase(viewerDoc_);
  viewerDoc_ = viewerDoc;
  doc_ = doc;
  pageCount_ = std::move(pageCount);
  collected_ = false;
  current_ = -1;
  matches_.clear();
  if (viewerDoc_ != nullptr) Bars()[viewerDoc_] = this;
  if (doc_ == nullptr) hide();
}

void FindBar::Open() {
  if (doc_ == nullptr) return;
  show();
  field_->setFocus();
  field_->selectAll();
}

bool FindBar::Stale() {
  bool stale = !collected_ || field_->text() != searchedFor_;
  // All objects are asked even when the text already differs, so that a TakeChanged which resets
  // its mark on reading does not cause a second search later. Callers should therefore follow a
  // true answer with Collect.
  for (const Searched& searched : objects_) {
    if (searched.type->TakeChanged == nullptr) continue;
    RunGuarded(this, "Find could not search", [&] {
      if (searched.type->TakeChanged(searched.object)) stale = true;
    });
  }
  return stale;
}

void FindBar::Collect() {
  matches_.clear();
  searchedFor_ = field_->text();
  // Set before the search, so that an empty text or a search without matches is not repeated at
  // every step.
  collected_ = true;
  if (doc_ == nullptr || searchedFor_.isEmpty()) return;
  // Objects are made at the first search with a text and kept for the document. A type whose
  // Create gives null is left out, so an index into objects_ need not match one into Types().
  if (objects_.empty()) {
    for (const VerdSearchObjectType* type : search_types::Types()) {
      void* object = nullptr;
      RunGuarded(this, "Find could not search", [&] { object = type->Create(doc_); });
      if (object != nullptr) objects_.push_back({type, object});
    }
  }
  // The page count is asked for at each search, so it follows pages added or removed; without a
  // function there are no pages to search.
  const int pages = pageCount_ ? pageCount_() : 0;
  RunGuarded(this, "Find could not search", [&] {
    for (std::size_t type = 0; type < objects_.size(); ++type) {
      const Searched& searched = objects_[type];
      for (int page = 0; page < pages; ++page) {
        const std::int32_t items = searched.type->CountItems(searched.object, page);
        for (std::int32_t item = 0; item < items; ++item) {
          const char16_t* units = nullptr;
          const std::int32_t bytes =
              searched.type->GetItemText(searched.object, page, item, &units);
          if (bytes <= 0 || units == nullptr) continue;
          // The length comes in bytes, and a UTF-16 unit takes two: 10 bytes give 5 units.
          const QString text = QString::fromUtf16(units, bytes / 2);
          if (text.contains(searchedFor_, Qt::CaseInsensitive))
            matches_.push_back({type, VerdSearchHit{page, item}});
        }
      }
    }
  });
}

const std::vector<FindBar::Match>& FindBar::matches() {
  if (Stale()) Collect();
  return matches_;
}

bool FindBar::Step(bool forward) {
  const bool fresh = Stale();
  if (fresh) {
    Collect();
    current_ = -1;
  }
  if (matches_.empty()) {
    ShowCount();
    return false;
  }
  const int count = static_cast<int>(matches_.size());
  // With 3 matches, a fresh search starts at 0 going forward and at 2 going back. After that,
  // adding count - 1 steps back without going negative: from 0, (0 + 2) % 3 is 2.
  current_ =
      current_ < 0 ? (forward ? 0 : count - 1) : (current_ + (forward ? 1 : count - 1)) % count;
  const Match& match = matches_[current_];
  const Searched& searched = objects_[match.type];
  bool selected = false;
  RunGuarded(this, "Find could not show the match", [&] {
    // SelectHits is optional; without it the count still moves on, but Step answers false.
    if (searched.type->SelectHits != nullptr)
      selected = searched.type->SelectHits(searched.object, viewerDoc_, &match.hit, 1);
  });
  ShowCount();
  return selected;
}

void FindBar::ShowCount() {
  if (matches_.empty()) {
    count_->setText(searchedFor_.isEmpty() ? QString() : QStringLiteral("No comment matches"));
  } else {
    count_->setText(QStringLiteral("%1 of %2").arg(current_ + 1).arg(matches_.size()));
  }
}

}  // namespace verdant
