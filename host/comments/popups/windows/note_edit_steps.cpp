#include "host/comments/popups/windows/note_edit_steps.h"

#include <algorithm>
#include <optional>
#include <ranges>
#include <set>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/model/model_ops.h"

namespace verdant::popup_notes {

// ---- typing ----

class TypingSpell::Step : public UndoStep {
 public:
  Step(PDAnnot comment, rich_contents::RichSpans before, std::shared_ptr<Shared> shared)
      : comment_(comment), before_(std::move(before)), shared_(std::move(shared)) {}
  void Undo() override {
    shared_->open = false;  // typing on starts a step of its own
    WriteSpans(comment_, before_);
  }
  void Redo() override { WriteSpans(comment_, shared_->after); }
  std::string label() const override { return "Note Text"; }

 private:
  PDAnnot comment_;
  rich_contents::RichSpans before_;
  std::shared_ptr<Shared> shared_;
};

void TypingSpell::Write(const rich_contents::RichSpans& typed) {
  const rich_contents::RichSpans old = ReadSpans(comment_);
  if (old == typed) return;
  {
    const UndoStack::Replaying own = undo_.Suspend();
    WriteSpans(comment_, typed);
  }
  if (current_ == nullptr || !current_->open) {
    current_ = std::make_shared<Shared>();
    undo_.Push(std::make_unique<Step>(comment_, old, current_));
  }
  current_->after = typed;
}

void TypingSpell::End() {
  if (current_ != nullptr) current_->open = false;
  current_.reset();
}

// ---- moving and resizing ----

namespace {

class RectStep : public UndoStep {
 public:
  RectStep(PDAnnot popup, PageRect before, PageRect after, std::string label)
      : popup_(popup), before_(before), after_(after), label_(std::move(label)) {}
  void Undo() override { WriteRect(popup_, before_); }
  void Redo() override { WriteRect(popup_, after_); }
  std::string label() const override { return label_; }

 private:
  PDAnnot popup_;
  PageRect before_, after_;
  std::string label_;
};

}  // namespace

void ChangePopupRect(UndoStack& undo, PDAnnot popup, const PageRect& to, std::string label) {
  const PageRect from = ReadRect(popup);
  if (from == to) return;
  {
    const UndoStack::Replaying own = undo.Suspend();
    WriteRect(popup, to);
  }
  undo.Push(std::make_unique<RectStep>(popup, from, to, std::move(label)));
}

// ---- deleting ----

namespace {

/// Where an annotation stood: its page and its place on the page's list.
struct Place {
  PDAnnot annot;
  int page;
  int index;
};

class ThreadRemoval : public UndoStep {
 public:
  ThreadRemoval(PDDoc doc, std::vector<PDAnnot> thread, std::vector<Place> places)
      : doc_(doc), thread_(std::move(thread)) {
    batches_.push_back(Sorted(std::move(places)));
  }
  void Redo() override {
    for (const std::vector<Place>& batch : batches_) Remove(batch);
    // Listeners of a removal may give a removed comment a pop-up on its
    // old page: that goes too, and comes back with the rest.
    std::vector<Place> made;
    for (const PDAnnot annot : thread_) {
      const PDAnnot popup = PopupOf(annot);
      if (popup == nullptr) continue;
      if (const std::optional<Place> place = PlaceOf(doc_, popup)) made.push_back(*place);
    }
    if (made.empty()) return;
    batches_.push_back(Sorted(std::move(made)));
    Remove(batches_.back());
  }
  void Undo() override {
    for (const std::vector<Place>& batch : batches_ | std::views::reverse) {
      for (const Place& place : batch) {
        const Held page(doc_, place.page);
        pdmodel::AddAnnot(page.page, place.index, place.annot);
      }
    }
  }
  std::string label() const override { return "Delete Comment"; }

  /// Where an annotation stands now, or nothing when no page lists it.
  static std::optional<Place> PlaceOf(PDDoc doc, PDAnnot annot) {
    const int number = PageOf(annot);
    if (number < 0) return std::nullopt;
    const Held page(doc, number);
    const int index = pdmodel::AnnotIndexOnPage(page.page, annot);
    if (index < 0) return std::nullopt;
    return Place{annot, number, index};
  }

 private:
  struct Held {
    Held(PDDoc doc, int number) : page(pdmodel::AcquirePage(doc, number)) {}
    ~Held() { pdmodel::ReleasePage(page); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    PDPage page;
  };
  /// In page and list order: taken off from the back of each list and put
  /// back from the front, so that every index stays true.
  static std::vector<Place> Sorted(std::vector<Place> places) {
    std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
      return a.page != b.page ? a.page < b.page : a.index < b.index;
    });
    return places;
  }
  void Remove(const std::vector<Place>& batch) {
    for (const Place& place : batch | std::views::reverse) {
      const Held page(doc_, place.page);
      pdmodel::RemoveAnnotAt(page.page, pdmodel::AnnotIndexOnPage(page.page, place.annot));
    }
  }

  PDDoc doc_;
  std::vector<PDAnnot> thread_;
  std::vector<std::vector<Place>> batches_;  // in the order they were taken off
};

/// The comment, its replies and theirs, once each even in a ring of replies.
void CollectThread(PDAnnot comment, std::set<PDAnnot>& seen, std::vector<PDAnnot>& out) {
  if (!seen.insert(comment).second) return;
  out.push_back(comment);
  if (const PDAnnot popup = PopupOf(comment)) {
    if (seen.insert(popup).second) out.push_back(popup);
  }
  for (const PDAnnot reply : RepliesOf(comment)) CollectThread(reply, seen, out);
}

}  // namespace

void DeleteThread(UndoStack& undo, PDAnnot comment) {
  std::set<PDAnnot> seen;
  std::vector<PDAnnot> thread;
  CollectThread(comment, seen, thread);
  const PDDoc doc = ResolveAnnot(comment, "deleting a comment").doc;
  std::vector<Place> places;
  for (const PDAnnot annot : thread) {
    if (const std::optional<Place> place = ThreadRemoval::PlaceOf(doc, annot))
      places.push_back(*place);
  }
  auto removal = std::make_unique<ThreadRemoval>(doc, std::move(thread), std::move(places));
  {
    const UndoStack::Replaying own = undo.Suspend();
    removal->Redo();
  }
  undo.Push(std::move(removal));
}

}  // namespace verdant::popup_notes
