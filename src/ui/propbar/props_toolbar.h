#pragma once
// CVidadiPropsToolbar: the contents of a window's properties toolbar.
//
// It builds one page of property widgets per PropsKind once, inside the
// strip's flip container, shows the page that fits the selection or the
// tool, and keeps it up to date: it hears every comment's changes through
// the factory and refreshes the shown page once after a burst of them.
// Main thread only.

#include <map>
#include <memory>
#include <vector>

#include "model/pd_annot_observer.h"
#include "ui/propbar/prop_widget.h"
#include "ui/propbar/props_kinds.h"
#include "ui/views/vx_container_views.h"
#include "verd_notifications.h"

namespace vidadi {

/// One page: a row of widgets in a table container of the flip container.
class CPropsPage {
 public:
  CPropsPage(CVidadiPropsToolbar& owner, VXView flip);
  ~CPropsPage();
  CPropsPage(const CPropsPage&) = delete;
  CPropsPage& operator=(const CPropsPage&) = delete;

  /// Appends the widget and builds its views.
  void AddWidget(std::unique_ptr<CPropWidget> widget);
  /// Reads the values every widget wants once, then shows them.
  void UpdateWidgets(VXDoc doc, const AnnotList& selection, bool editable);
  void Show();
  void Hide();
  void ForgetAnnot(CPDAnnot* annot);
  void ForgetSelection();
  const std::vector<std::unique_ptr<CPropWidget>>& widgets() const { return widgets_; }

 private:
  CVidadiPropsToolbar& owner_;
  CVXTableContainerView table_;
  std::vector<std::unique_ptr<CPropWidget>> widgets_;
};

class CVidadiPropsToolbar : public CPDAnnotObserver {
 public:
  /// Builds every page inside a new flip container of `content`.
  CVidadiPropsToolbar(VXDoc doc, VXView content);
  ~CVidadiPropsToolbar() override;
  CVidadiPropsToolbar(const CVidadiPropsToolbar&) = delete;
  CVidadiPropsToolbar& operator=(const CVidadiPropsToolbar&) = delete;

  /// Shows the page of `kind` for the document and its selected comments.
  void ShowPage(VXView hostView, VXDoc doc, const AnnotList& selection, PropsKind kind,
                bool editable);
  /// Shows the current page's values anew, now (not while suspended, nor
  /// for a closing document).
  void Refresh();
  /// The same once, from the event loop, however often it is asked.
  void RefreshSoon();
  /// RefreshSoon for every toolbar there is: what a new comment would be
  /// signed with changed (a review began or named its user anew).
  static void RefreshAllSoon();

  const AnnotList& selection() const { return selection_; }
  CPropsPage& page(PropsKind kind) { return *pages_.at(kind); }

  // CPDAnnotObserver, for every comment of every document.
  void OnDestroyed(CPDAnnot* annot) override;
  void OnDidChange(CPDAnnot* annot, CAgg& props) override;
  void OnSuspend() override { suspended_ = true; }
  void OnResume() override;

 private:
  static void OnDocWillClose(const VerdNotice* notice, void* clientData);
  static void OnRefreshDue(void* clientData);

  VXDoc doc_;
  PDDoc pdDoc_ = nullptr;
  VXView hostView_ = nullptr;
  bool editable_ = false;
  bool suspended_ = false;
  bool refreshDue_ = false;
  bool observing_ = false;
  CVXFlipContainerView flip_;
  PropsKind current_ = kPropsNone;
  std::map<PropsKind, std::unique_ptr<CPropsPage>> pages_;
  AnnotList selection_;
  VerdCallback docWillClose_ = nullptr;
  /// Cleared when the toolbar goes: a refresh already posted then does nothing.
  std::shared_ptr<CVidadiPropsToolbar*> self_;
};

/// The widgets of a kind's page, left to right.
std::vector<std::unique_ptr<CPropWidget>> MakePageWidgets(PropsKind kind, VXDoc doc);

}  // namespace vidadi
