/*
 * Keeps the list of preference pages and runs the modal window that shows them. Register and
 * Unregister change Registry(), and Reorder then sorts it by name and rebuilds Ordered(), the
 * plain list that PrefsPages::Records hands out. ShowPrefsWindow makes a PrefsWindow from that
 * list; choosing a row builds its page on first use, and OK validates the built pages before
 * applying them. OpenWindow() points at the running window, so a second request or an Unregister
 * reaches it.
 */
#include "host/widgets/prefs_pages.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "host/net/internet_settings.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/widgets/internet_prefs_page.h"
#include "host/widgets/measuring_prefs_page.h"
#include "host/widgets/toolkit_item.h"

namespace verdant::widgets {

namespace {

struct Registered {
  VerdPrefsPanelRecord* record;
  std::string name;
};

/// The viewer's own pages come first into the list; they stay for the run.
std::vector<Registered>& Registry() {
  static std::vector<Registered> registry{{InternetPrefsPage(), kInternetSection},
                                          {MeasuringPrefsPage(), kMeasuringSection}};
  return registry;
}

/// The records of Registry() in its order.
std::vector<VerdPrefsPanelRecord*>& Ordered() {
  static std::vector<VerdPrefsPanelRecord*> records = [] {
    std::vector<VerdPrefsPanelRecord*> first;
    for (const Registered& entry : Registry()) first.push_back(entry.record);
    return first;
  }();
  return records;
}

// Must follow each change to Registry(), or Ordered() goes stale. Names compare byte by byte, so
// "Zoom" comes before "alpha"; pages with equal names stay in the order they were registered.
void Reorder() {
  std::stable_sort(Registry().begin(), Registry().end(),
                   [](const Registered& a, const Registered& b) { return a.name < b.name; });
  Ordered().clear();
  for (const Registered& entry : Registry()) Ordered().push_back(entry.record);
}

/// The row of the page registered under `name`; the first when none is.
int RowNamed(std::string_view name) {
  for (std::size_t i = 0; i < Registry().size(); ++i)
    if (Registry()[i].name == name) return static_cast<int>(i);
  return 0;
}

/// One page of the window: built on first show, destroyed with the window.
struct Page {
  VerdPrefsPanelRecord* record;
  QWidget* widget = nullptr;
  ToolkitItem* item = nullptr;
  bool built = false;
};

class PrefsWindow : public QDialog {
 public:
  PrefsWindow(QWidget* parent, std::string_view firstPage) : QDialog(parent) {
    setObjectName(QStringLiteral("preferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("pageList"));
    list_->setFixedWidth(150);
    stack_ = new QStackedWidget;
    for (VerdPrefsPanelRecord* record : PrefsPages::Records()) {
      Page page{record};
      page.widget = new QWidget;
      page.item = new ToolkitItem(page.widget, ItemKind::kGroup, 0, 0, nullptr);
      stack_->addWidget(page.widget);
      // Without a title the row is still added, so that a row number means the same page in list_,
      // stack_ and pages_.
      const char* title = record->Title == nullptr ? nullptr : record->Title(record->clientData);
      list_->addItem(QString::fromUtf8(title == nullptr ? "" : title));
      pages_.push_back(page);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { Select(row); });
    auto* pane = new QHBoxLayout;
    pane->addWidget(list_);
    pane->addWidget(stack_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pane, 1);
    layout->addWidget(buttons);
    // Comes last because it triggers Select, which needs the connection and the filled pages_.
    if (!pages_.empty()) list_->setCurrentRow(RowNamed(firstPage));
  }

  ~PrefsWindow() override {
    // The plug-ins forget their items before the widgets go.
    for (Page& page : pages_)
      if (page.built && page.record->Destroy != nullptr && IsRegistered(page.record))
        page.record->Destroy(page.record->clientData);
  }

  void ShowPage(int row) { list_->setCurrentRow(row); }

  /// A page taken out while the window shows: the window closes as cancelled.
  void Withdraw(VerdPrefsPanelRecord* record) {
    for (Page& page : pages_)
      if (page.record == record) {
        if (page.built && record->Destroy != nullptr) record->Destroy(record->clientData);
        // The entry stays in pages_ so that row numbers keep matching; the cleared flag and null
        // record make the other methods pass over it.
        page.built = false;
        page.record = nullptr;
        reject();
      }
  }

 private:
  // Keeps the destructor from calling into a record that was unregistered after OpenWindow() was
  // cleared.
  static bool IsRegistered(const VerdPrefsPanelRecord* record) {
    return record != nullptr &&
           std::find(PrefsPages::Records().begin(), PrefsPages::Records().end(), record) !=
               PrefsPages::Records().end();
  }

  void Select(int row) {
    if (row < 0 || row >= static_cast<int>(pages_.size())) return;
    // A withdrawn page has `built` cleared, so its null record is not touched here.
    if (shown_ >= 0 && pages_[shown_].built && pages_[shown_].record->Hide != nullptr)
      pages_[shown_].record->Hide(pages_[shown_].record->clientData);
    Page& page = pages_[static_cast<std::size_t>(row)];
    if (page.record == nullptr) return;
    if (!page.built && page.record->Build != nullptr) {
      // Build fills in the far edges: a page that sets right to 460 and bottom to 260 gets a
      // minimum size of 460 by 260.
      VerdPrefsPanelRect room{0, 0, 0, 0};
      page.record->Build(page.item->qit(), &room, page.record->clientData);
      page.built = true;
      page.widget->setMinimumSize(room.right - room.x, room.bottom - room.y);
    }
    stack_->setCurrentWidget(page.widget);
    if (page.record->Show != nullptr) page.record->Show(page.record->clientData);
    shown_ = row;
  }

  // Two passes, so that nothing is applied unless each built page with a Validate accepts. If the
  // second page refuses, it is brought to the front and the window stays open, with the first not
  // applied either. Pages never opened were not built and are left out.
  void Confirm() {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
      const Page& page = pages_[i];
      if (!page.built || page.record == nullptr || page.record->Validate == nullptr) continue;
      if (!page.record->Validate(page.record->clientData)) {
        list_->setCurrentRow(static_cast<int>(i));
        return;
      }
    }
    for (const Page& page : pages_)
      if (page.built && page.record != nullptr && page.record->Apply != nullptr)
        page.record->Apply(page.record->clientData);
    accept();
  }

  QListWidget* list_;
  QStackedWidget* stack_;
  std::vector<Page> pages_;
  int shown_ = -1;
};

QPointer<PrefsWindow>& OpenWindow() {
  static QPointer<PrefsWindow> window;
  return window;
}

}  // namespace

void PrefsPages::Register(VerdPrefsPanelRecord* record, SXAtom atom) {
  // The size must match exactly, which refuses a record laid out differently from the one read
  // here.
  if (record == nullptr || record->size != sizeof(VerdPrefsPanelRecord))
    RaiseError(kErrBadParameter, "RegisterPrefsPanel: not a preference page record");
  // Records are told apart by address; one listed twice would get two rows and be built twice in
  // the same window.
  if (std::find(Ordered().begin(), Ordered().end(), record) != Ordered().end())
    RaiseError(kErrBadParameter, "RegisterPrefsPanel: the page is registered already");
  // A null atom gives an empty name, which sorts first. The entry copies the text.
  const char* name = atom == kNullAtom ? "" : AtomText(atom);
  Registry().push_back({record, name});
  Reorder();
}

void PrefsPages::Unregister(VerdPrefsPanelRecord* record) {
  if (std::find(Ordered().begin(), Ordered().end(), record) == Ordered().end()) return;
  // The window goes first, so that a built page's Destroy has run by the time the caller gets
  // control back and may drop the record.
  if (OpenWindow() != nullptr) OpenWindow()->Withdraw(record);
  std::erase_if(Registry(), [record](const Registered& entry) { return entry.record == record; });
  Reorder();
}

const std::vector<VerdPrefsPanelRecord*>& PrefsPages::Records() { return Ordered(); }

void ShowPrefsWindow(QWidget* parent, std::string_view page) {
  // exec below runs its own event loop, so another call can arrive while the window is up; it then
  // reuses that window.
  if (OpenWindow() != nullptr) {
    if (!page.empty()) OpenWindow()->ShowPage(RowNamed(page));
    OpenWindow()->raise();
    return;
  }
  PrefsWindow window(parent, page);
  OpenWindow() = &window;
  window.exec();
  // Cleared before the window's destructor runs, so a Destroy callback that unregisters a page
  // does not reach a window being torn down.
  OpenWindow() = nullptr;
}

void ShowPreferencesPanel(SXAtom panel) {
  GuardHostOp("VerdViewUserInterface.ShowPreferencesPanel", [&] {
    // Widgets need a QApplication; a missing instance and a plain QCoreApplication both give null
    // here.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
      RaiseError(kErrGeneral, "VerdViewUserInterface.ShowPreferencesPanel: no window system");
    ShowPrefsWindow(QApplication::activeWindow(), panel == kNullAtom ? "" : AtomText(panel));
  });
}

}  // namespace verdant::widgets
