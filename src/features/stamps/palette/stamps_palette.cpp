/*
 * Runs the stamps window as one shared instance, made on demand and destroyed by Release, with
 * category_ deciding what it lists. Prepare builds the views once; FillCategoryMenu and FillList
 * then fill them from the catalogue, and FillList is run again whenever the category changes.
 * Column layout, and refills after catalogue or identity changes, are posted as deferred calls
 * that look the instance up again when they run. A click on a picture goes through the catalogue's
 * last used stamp, which Mark reads back to decide which button looks pressed.
 */
#include "features/stamps/palette/stamps_palette.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/dialogs/stamp_create_dialog.h"
#include "features/stamps/palette/palette_columns.h"
#include "features/stamps/palette/stamp_pictures.h"
#include "features/stamps/stamp_catalog.h"
#include "features/stamps/stamp_texts.h"
#include "features/stamps/stamp_tool_choice.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/views/view_suites.h"
#include "ui/views/vx_base_view.h"
#include "ui/views/vx_container_views.h"
#include "ui/views/vx_control_views.h"
#include "verd_picture_button_suite.h"
#include "verd_toolkit_suites.h"

namespace vidadi {

namespace {

constexpr std::int32_t kChooserCode = VerdFourCC("cate");
constexpr std::int32_t kImportCode = VerdFourCC("impb");
constexpr std::int32_t kScrollCode = VerdFourCC("scrl");
constexpr const char* kFrameName = "VXStampsPalette";
constexpr std::int32_t kDefaultWidth = 300;
constexpr std::int32_t kDefaultHeight = 330;
constexpr std::int32_t kMargin = 10;
constexpr std::int32_t kSpacing = 5;
// Reflow falls back on this when the measured opening has no positive width.
constexpr std::int32_t kListWidth = 280;  // the window's 300 less its margins
constexpr std::size_t kTitleSize = 258;
constexpr const char* kCategoryKey = "lastViewedStampCategory";
constexpr const char* kHostSection = "Vidadi";
constexpr const char* kInvisibleKey = "StampsPaletteInvisible";

std::string Title(StringId id) {
  char title[kTitleSize] = {};
  CopyLocalizedString(id, title, sizeof title);
  return title;
}

/// A suite of the basic suite, fetched once; null when the host lacks it.
template <typename Suite>
const Suite* Fetch(const char* name, std::uint32_t version) {
  const VerdBasicSuite* basic =
      gHost.verdViewBramble ? gHost.verdViewBramble->GetBasicSuite() : nullptr;
  const void* cell = nullptr;
  if (basic != nullptr) basic->AcquireSuite(name, version, &cell);
  return static_cast<const Suite*>(cell);
}

const VXMenuButtonSuite* MenuButtonSuite() {
  // The static is set by the first call, so a null from a host without the suite is kept too, and
  // callers must test for it on each use.
  static const auto* suite =
      Fetch<VXMenuButtonSuite>("VX Menu Button Suite", kVXMenuButtonSuiteVersion);
  return suite;
}

const VXPictureButtonSuite* PictureButtonSuite() {
  static const auto* suite =
      Fetch<VXPictureButtonSuite>("VX Picture Button Suite", kVXPictureButtonSuiteVersion);
  return suite;
}

bool StampToolIsActive() {
  VerdToolRecord* tool = gHost.verdView->GetActiveTool();
  return tool != nullptr && tool->GetType != nullptr &&
         tool->GetType(tool) == gHost.core->InternAtom("Stamp");
}

// Host callbacks must go through this pointer instead of keeping a palette of their own: a
// deferred call can arrive after Release has emptied it.
std::unique_ptr<CVXStampsPalette>& Instance() {
  static std::unique_ptr<CVXStampsPalette> palette;
  return palette;
}

void (*gShownChanged)() = nullptr;

// The listener gets no argument and has to ask IsShown, so callers set shown_ before they tell.
void TellShownChanged() {
  if (gShownChanged != nullptr) gShownChanged();
}

}  // namespace

/// One picture of the list and the stamp it stands for.
struct CVXStampsPalette::Cell {
  // Lets a callback that has only the cell check that its palette is still the current instance.
  CVXStampsPalette* palette;
  std::string stamp;
  CVXPropertyButtonView button;
};

CVXStampsPalette::CVXStampsPalette() {
  // The dynamic stamps' pictures after the identity changed.
  AddStampPicturesChangedProc(&ShowPicturesAgain, this);
  // Without stored preferences, or with a value that is not text, category_ stays empty, which
  // IsFavorites reads as the favourites.
  if (!CVXPrefMgr::HasInstance()) return;
  CAgg stored(CVXPrefMgr::Instance().GetValue(kCategoryKey));
  if (stored.GetKind() == kAggHostText) category_ = stamps::Utf8Of(stored.AsHostText());
}

CVXStampsPalette::~CVXStampsPalette() {
  // The picture cache holds this object as a raw pointer and matches on the pair of proc and data,
  // so both must be the same as in the constructor.
  RemoveStampPicturesChangedProc(&ShowPicturesAgain, this);
  cells_.clear();
  // A destructor must not raise; the host frees the menu with the plug-in.
  if (menu_ != nullptr)
    Guarded(0, WarnOnError("release the stamps palette's menu", ""),
            [&] { return gHost.verdView->ReleaseMenu(menu_), 0; });
}

CVXStampsPalette& CVXStampsPalette::Get() {
  if (!Instance()) Instance() = std::make_unique<CVXStampsPalette>();
  return *Instance();
}

void CVXStampsPalette::Release() {
  if (!Instance()) return;
  // Closing must not fail; the palette's choices are then not remembered.
  Guarded(0, WarnOnError("remember the stamps palette's choices", ""), [] {
    // The choices are read from the live instance, so this has to come before the reset below. The
    // host preference says invisible, hence the negation: a palette left open is stored as false,
    // and ShowAtStartUp opens it on false.
    if (CVXPrefMgr::HasInstance()) {
      CVXPrefMgr& prefs = CVXPrefMgr::Instance();
      prefs.SetValue(kCategoryKey, CAgg(stamps::HostTextOf(Instance()->category_)));
      prefs.WriteHostPref(kHostSection, kInvisibleKey, kHostPrefBool, CAgg(!Instance()->shown_));
    }
    return 0;
  });
  // reset empties the pointer before it runs the destructor, so code that asks for the instance
  // during destruction finds none.
  Instance().reset();
}

// Deferred, so the preference is read when the posted call runs and not when this is called. A
// value of any kind other than bool counts as hidden, and then no palette is created at all.
void CVXStampsPalette::ShowAtStartUp() {
  gHost.verdViewUI->PostDeferredCall(
      [](void*) {
        // A deferred call must not raise; the palette keeps its state.
        Guarded(0, WarnOnError("show the stamps palette at start-up", ""), [] {
          if (!CVXPrefMgr::HasInstance()) return 0;
          const CAgg& hidden =
              CVXPrefMgr::Instance().ReadHostPref(kHostSection, kInvisibleKey, kHostPrefBool);
          // Hidden unless the last run left it open.
          if (hidden.GetKind() == kAggBool && !const_cast<CAgg&>(hidden).AsBool()) Get().Show();
          return 0;
        });
      },
      nullptr);
}

// Takes the caller's word on whether the stamp tool is active instead of asking the host, and does
// not create a palette just to mark it.
void CVXStampsPalette::StampToolChanged(bool active) {
  if (Instance()) Instance()->Mark(active);
}

bool CVXStampsPalette::IsShown() { return Instance() && Instance()->shown_; }

void CVXStampsPalette::Toggle() {
  if (IsShown()) {
    // shown_ is not touched here; OnClose is what clears it and tells the listener.
    Instance()->Cancel();
  } else {
    Get().Show();
  }
}

void CVXStampsPalette::SetShownChangedProc(void (*proc)()) { gShownChanged = proc; }

// Two forms mean the favourites: an empty category, as after a removed category, and the localized
// title, which the menu's first item passes to ShowCategory.
bool CVXStampsPalette::IsFavorites() const {
  return category_.empty() || category_ == Title(IDS_STAMPS_FAVORITES);
}

void CVXStampsPalette::Show() {
  // Shown again also when it went with the window it belonged to.
  shown_ = true;
  CVXDialogView::Show();
  TellShownChanged();
}

void CVXStampsPalette::OnClose() {
  shown_ = false;
  TellShownChanged();
}

// Turns the palette to the approval stamps and makes sure one of them is the last used stamp.
// Returns false, with nothing changed, when the catalogue does not know the category.
bool CVXStampsPalette::ShowApprovalStamps() {
  const std::string approvals = Title(IDS_APPROVAL_STAMPS);
  if (!CStamps::IsKnownCategory(approvals)) return false;
  ShowCategory(approvals);
  const CStamp* current = CStamps::GetLastUsedStamp();
  // A last used stamp that is already an approval stamp is kept. Otherwise the first of the
  // category takes its place, and if the category is empty the old choice stays.
  if (current == nullptr || current->GetCategory() != approvals) {
    if (const CStamp* first = CStamps::GetFirstStamp(approvals)) CStamps::SetLastUsedStamp(first);
  }
  // FillList has marked the cells already, but before the last used stamp could change above, so
  // the mark is set again.
  Mark();
  return true;
}

// Builds the window on the first call and returns at once on later ones. If a needed suite is
// missing, window() stays null, and the methods that fill or lay out the list test for that and do
// nothing.
void CVXStampsPalette::Prepare() {
  if (window() != nullptr) return;
  const VXWindowSuite* windows = GetWindowSuite();
  const VXContainerViewSuite* containers = GetContainerViewSuite();
  const VXControlViewSuite* controls = GetControlViewSuite();
  if (windows == nullptr || containers == nullptr || controls == nullptr) return;
  SetWindow(windows->NewWindow(Title(IDS_STAMPS_PALETTE).c_str()));
  const VXView content = windows->ContentView(window());
  containers->SetMargins(content, kMargin, kMargin, kMargin, kMargin);
  containers->SetSpacing(content, kSpacing);
  // The category's button and Import side by side, the pictures below.
  const VXView top = containers->NewTableContainer(content);
  containers->SetColumnCount(top, 2);
  containers->SetSpacing(top, kSpacing);
  chooser_ = controls->NewPropertyButton(top, kChooserCode);
  controls->NewPushButton(top, kImportCode, Title(IDS_IMPORT_STAMP).c_str());
  // The pictures scroll: a category of many or wide stamps would otherwise
  // make the window taller or wider than the screen, its close box with it.
  if (const VXScrollViewSuite* scrolls = GetScrollViewSuite())
    scroll_ = scrolls->NewScrollView(content, kScrollCode);
  // Where the user left it, else where the default frame says.
  if (!gHost.verdViewUI->KeepWindowFrame(window(), kFrameName)) {
    DeviceRect area{};
    gHost.verdViewUI->GetWindowDisplayArea(window(), &area);
    const DeviceRect frame = DefaultFrame(area);
    gHost.verdViewUI->SetWindowFrame(window(), &frame);
  }
  if (category_.empty()) {
    // No favourites yet: the last application category.
    if (CStamps::GetFavoriteNames().empty()) {
      // There is no break, so the last category that is not a standard one wins. If there is none,
      // category_ stays empty and the list shows the favourites, empty as they are.
      for (const std::string& title : CStamps::GetApplicationCategories())
        if (!CStamps::IsStandardCategory(title)) category_ = title;
    }
  }
  // Both need what was made above: the menu is attached to chooser_, and the list is put into
  // scroll_ and follows the category just settled.
  FillCategoryMenu();
  FillList();
}

// Rebuilds the whole menu from the catalogue: favourites first, then the application's categories
// without the standard ones, then the user's after a separator.
void CVXStampsPalette::FillCategoryMenu() {
  const VerdViewTable& view = *gHost.verdView.table;
  // The old menu goes before menuTitles_ is cleared, because its items hold pointers to those
  // strings.
  if (menu_ != nullptr) view.ReleaseMenu(menu_);
  menu_ = view.NewMenu("VXStampsPalette", "Vidadi:StampsPaletteCategories", gHost.extension);
  menuTitles_.clear();
  const auto add = [&](const std::string& title) {
    // Each title has its own allocation because its address becomes the item's data; growing the
    // vector moves the pointers but not the strings. The title is added before the name is formed,
    // so the favourites' item ends in 1.
    menuTitles_.push_back(std::make_unique<std::string>(title));
    AddMenuItemTitled(menu_,
                      ("Vidadi:StampsPaletteCategory" + std::to_string(menuTitles_.size())).c_str(),
                      title.c_str(),
                      {.execute =
                           [](void* data) {
                             Guarded(0, ReportToUser, [&] {
                               if (Instance())
                                 Instance()->ShowCategory(*static_cast<const std::string*>(data));
                               return 0;
                             });
                           }},
                      nullptr, kVerdMenuEnd, menuTitles_.back().get());
  };
  add(Title(IDS_STAMPS_FAVORITES));
  for (const std::string& title : CStamps::GetApplicationCategories())
    if (!CStamps::IsStandardCategory(title)) add(title);
  if (!CStamps::GetUserCategories().empty()) {
    AddMenuSeparator(menu_, kVerdMenuEnd);
    for (const std::string& title : CStamps::GetUserCategories()) add(title);
  }
  if (const VXMenuButtonSuite* suite = MenuButtonSuite(); suite != nullptr && chooser_ != nullptr)
    suite->SetMenu(chooser_, menu_);
}

void CVXStampsPalette::ShowCategory(const std::string& category) {
  // Kept even while there is no window, so that Prepare later fills the list with this category.
  category_ = category;
  if (window() != nullptr) FillList();
}

// Throws away all cells and makes them anew for the current category, then asks for a layout and
// marks the last used stamp. It is the one place that creates cells, so changes to the catalogue
// or pictures reach the list through it.
void CVXStampsPalette::FillList() {
  const VXWindowSuite* windows = GetWindowSuite();
  const VXContainerViewSuite* containers = GetContainerViewSuite();
  const VXControlViewSuite* controls = GetControlViewSuite();
  const VXBaseViewSuite* views = GetBaseViewSuite();
  if (window() == nullptr || containers == nullptr || controls == nullptr || views == nullptr)
    return;
  // The temporary title lives until the whole SetLabel call has ended, so its c_str() may be
  // passed here but must not be stored for later.
  if (controls->SetLabel != nullptr && chooser_ != nullptr)
    controls->SetLabel(chooser_,
                       IsFavorites() ? Title(IDS_STAMPS_FAVORITES).c_str() : category_.c_str());
  // The cells wrap buttons that sit in list_, so they are dropped before the table is destroyed.
  cells_.clear();
  if (list_ != nullptr) views->Destroy(list_);
  list_ =
      containers->NewTableContainer(scroll_ != nullptr ? scroll_ : windows->ContentView(window()));
  // One column from the start: a table without a count lays every cell
  // out in one row, and the window would grow to hold that row.
  containers->SetColumnCount(list_, 1);
  containers->SetSpacing(list_, kSpacing);
  std::vector<CStamp*> stamps;
  if (IsFavorites()) {
    // Favourites are kept by name; a name whose stamp the catalogue no longer finds is skipped.
    for (const std::string& name : CStamps::GetFavoriteNames())
      if (CStamp* stamp = CStamps::FindStamp(name)) stamps.push_back(stamp);
  } else {
    stamps = CStamps::GetCategoryStamps(category_);
  }
  for (CStamp* stamp : stamps) {
    // Allocated on its own because the click handler and the context proc get its address as data:
    // when cells_ grows, the pointers move and the Cell stays put.
    auto cell = std::make_unique<Cell>();
    cell->palette = this;
    cell->stamp = stamp->GetName();
    // Code 0 is enough, since clicks arrive through the handler set below and OnItemHit looks only
    // for the Import button.
    cell->button.SetHandle(controls->NewPropertyButton(list_, 0));
    if (const VerdIcon picture = StampPicture(*stamp)) {
      cell->button.SetImage(picture);
      if (const VXPictureButtonSuite* pictures = PictureButtonSuite())
        pictures->ShowWholeIcon(cell->button.handle());
    } else {
      cell->button.SetLabel(stamp->GetLabel().c_str());
    }
    cell->button.SetToolTip(stamp->GetLabel().c_str());
    cell->button.SetClickHandler(&OnCellClick, cell.get());
    gHost.verdViewUI->SetViewContextProc(cell->button.handle(), &OnCellContext, cell.get());
    cells_.push_back(std::move(cell));
  }
  // The columns once the cells are laid out: a cell not yet shown has no
  // width of its own.
  ReflowLater();
  Mark();
}

// Several requests before the deferred call runs share one layout.
void CVXStampsPalette::ReflowLater() {
  if (reflowPending_ || window() == nullptr) return;
  reflowPending_ = true;
  gHost.verdViewUI->PostDeferredCall(
      [](void*) {
        // A deferred call must not raise; the list keeps one column.
        Guarded(0, WarnOnError("lay out the stamps palette", ""), [] {
          if (CVXStampsPalette* palette = Instance().get()) {
            // Cleared before the work, so that a request made during Reflow, or after it failed,
            // posts a new call.
            palette->reflowPending_ = false;
            palette->Reflow();
          }
          return 0;
        });
      },
      nullptr);
}

// Measures the first cell and the opening, sets the column count, and then brings the last used
// stamp into view.
void CVXStampsPalette::Reflow() {
  const VXWindowSuite* windows = GetWindowSuite();
  const VXContainerViewSuite* containers = GetContainerViewSuite();
  const VXBaseViewSuite* views = GetBaseViewSuite();
  if (window() == nullptr || list_ == nullptr || windows == nullptr || containers == nullptr ||
      views == nullptr)
    return;
  const std::int32_t first = cells_.empty() ? 0
                                            : cells_.front()->button.GetFrame().right -
                                                  cells_.front()->button.GetFrame().left;
  // As many columns as the opening holds (the user may widen the window).
  const VXScrollViewSuite* scrolls = GetScrollViewSuite();
  VXViewRect shown{};
  if (scroll_ != nullptr && scrolls != nullptr) {
    scrolls->GetVisibleRect(scroll_, &shown);
  } else {
    views->GetFrame(windows->ContentView(window()), &shown);
    // Only the difference of the edges is used below, so both margins can come off the right one.
    shown.right -= 2 * kMargin;
  }
  const std::int32_t width = shown.right - shown.left;
  // A first cell 192 wide in an opening of 560 gives 3 columns. With the fallback width of 280 it
  // gives 1.
  containers->SetColumnCount(
      list_, cells_.empty() ? 1 : PaletteColumns(width > 0 ? width : kListWidth, first));
  if (scroll_ == nullptr || scrolls == nullptr) return;
  // Comes after the column count, which decides where each picture lies. When the last used stamp
  // is not in the category shown, PictureOf returns null and the list is not scrolled.
  if (const VXView current = PictureOf(CStamps::GetLastUsedStampName()))
    scrolls->ScrollToView(scroll_, current);
}

std::vector<std::string> CVXStampsPalette::ShownStamps() const {
  std::vector<std::string> names;
  for (const auto& cell : cells_) names.push_back(cell->stamp);
  return names;
}

std::string CVXStampsPalette::MarkedStamp() const {
  for (const auto& cell : cells_)
    if (cell->button.GetState()) return cell->stamp;
  return {};
}

// Returns the button's view, also for a cell that shows a label for want of a picture; null means
// the stamp is not in the list shown.
VXView CVXStampsPalette::PictureOf(const std::string& name) const {
  for (const auto& cell : cells_)
    if (cell->stamp == name) return cell->button.handle();
  return nullptr;
}

bool CVXStampsPalette::OnCellClick(VXView, void* data) {
  // The user clicked the stamp; false leaves the stamp tool as it was.
  return Guarded(false, TellUserOnError("choose the stamp", ""), [&] {
    auto* cell = static_cast<Cell*>(data);
    // The same two steps in the same order as the context menu's Select. Mark follows them because
    // it asks the host for the active tool and the catalogue for the last used stamp.
    CStamps::SetLastUsedStampName(cell->stamp);
    ChooseStampTool();
    if (Instance().get() == cell->palette) cell->palette->Mark();
    return true;
  });
}

// An area from (0, 0) to (1600, 800) gives left 200, right 500, bottom 700 and top 370: an eighth
// in from the left and an eighth up from the bottom, always at the default size.
DeviceRect CVXStampsPalette::DefaultFrame(const DeviceRect& area) {
  DeviceRect frame;
  frame.left = area.left + (area.right - area.left) / 8;
  frame.right = frame.left + kDefaultWidth;
  frame.bottom = area.top + 7 * (area.bottom - area.top) / 8;
  frame.top = frame.bottom - kDefaultHeight;
  return frame;
}

void CVXStampsPalette::OnItemHit(std::int32_t kind, VXView item) {
  // Other kinds of event and other items are ignored; the chooser and the pictures have their own
  // menu and handlers.
  if (kind != kVXItemHit || item != FindItem(kImportCode)) return;
  Guarded(0, ReportToUser, [&] {
    // A new stamp of the category shown (none for the favourites).
    CStamps stamps;
    const std::string category = IsFavorites() ? std::string() : category_;
    CZDMStampCreate::RunCreate(&stamps, category.empty() ? nullptr : &category);
    return 0;
  });
}

void CVXStampsPalette::OnCellContext(VXView, std::int32_t x, std::int32_t y, void* data) {
  // A view callback must not raise into the host; no menu shows, and the user hears why.
  Guarded(0, TellUserOnError("show the stamp's menu", ""), [&] {
    auto* cell = static_cast<Cell*>(data);
    CVXStampsPalette* palette = cell->palette;
    if (Instance().get() != palette) return 0;
    // Null when the catalogue has lost the stamp or the list has no cell for it. The menu's
    // actions find the stamp by the name stored here, not through the cell.
    const VerdMenu menu = palette->MakeStampMenu(cell->stamp);
    if (menu == nullptr) return 0;
    const StMenuHold held(menu);
    // The chosen item may rebuild the list, and this cell with it.
    gHost.verdViewUI->PopUpMenuAtPoint(menu, x, y);
    return 0;
  });
}

void CVXStampsPalette::Mark() { Mark(StampToolIsActive()); }

void CVXStampsPalette::Mark(bool on) {
  const std::string current = CStamps::GetLastUsedStampName();
  // Sets every cell, not just the matching one, so the earlier mark goes off; with `on` false none
  // stays marked.
  for (const auto& cell : cells_) cell->button.SetState(on && cell->stamp == current);
}

// Called from inside the preference notification, so the rebuild is only posted here.
void CVXStampsPalette::ShowPicturesAgain(void* self) {
  static_cast<CVXStampsPalette*>(self)->Later();
}

// Refills menu and list in one deferred call however many changes come before it. Without a window
// nothing is posted, since Prepare reads the catalogue afresh.
void CVXStampsPalette::Later() {
  if (pending_ || window() == nullptr) return;
  pending_ = true;
  gHost.verdViewUI->PostDeferredCall(
      [](void*) {
        // A deferred call must not raise; the menu is filled when it opens.
        Guarded(0, WarnOnError("fill the stamps palette's menu", ""), [] {
          if (CVXStampsPalette* palette = Instance().get()) {
            palette->pending_ = false;
            palette->FillCategoryMenu();
            palette->FillList();
          }
          return 0;
        });
      },
      nullptr);
}

// Runs while the stamp can still be read, so a refill at this point could list it again; hence the
// button is only disabled and the refill put off.
void CVXStampsPalette::OnStampDeleting(CStamp* stamp) {
  // The stamp goes now: its picture must not be clicked meanwhile.
  const std::string name = stamp->GetName();
  for (const auto& cell : cells_)
    if (cell->stamp == name) cell->button.SetEnabled(false);
  Later();
}

void CVXStampsPalette::OnCategoryRenamed(const std::string& from, const std::string& to) {
  // Changed at once, so that the deferred refill asks the catalogue for the new title and not for
  // one that is gone.
  if (category_ == from) category_ = to;
  Later();
}

void CVXStampsPalette::OnCategoryRemoved(const std::string& category) {
  // An empty category means the favourites, so the list falls back on them at the next refill.
  if (category_ == category) category_.clear();
  Later();
}

}  // namespace vidadi
