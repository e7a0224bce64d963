#pragma once
// CVXStampsPalette: a floating window that shows the stamps of one category
// at a time as pictures. The button at the top chooses the category (the
// favourites, the application's categories, then the user's); a click on a
// picture makes that stamp the current one and the Stamp tool the active
// tool, a right click offers what can be done with it, and Import makes a
// new stamp in the category shown. The palette follows the catalogue and
// remembers the category it showed, whether it was open and where.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/stamps/stamp_observers.h"
#include "ui/views/vx_dialog_view.h"
#include "verd_menus.h"

namespace vidadi {

class CVXStampsPalette : public CVXDialogView, public CStampsObserver {
 public:
  CVXStampsPalette();
  ~CVXStampsPalette() override;

  /// The one palette, made on first use.
  static CVXStampsPalette& Get();
  /// Stores what the next run opens with and lets the palette go.
  static void Release();
  /// Opens the palette from the event loop when the last run left it open.
  static void ShowAtStartUp();
  /// The Stamp tool became active or stopped being it: the current stamp's
  /// picture is marked only while it is active.
  static void StampToolChanged(bool active);
  /// Whether the palette is made and shown.
  static bool IsShown();
  /// Closes a shown palette, else shows it.
  static void Toggle();
  /// Called after the palette was shown or closed (null: nothing is).
  static void SetShownChangedProc(void (*proc)());

  void Show() override;
  bool shown() const { return shown_; }
  const std::string& category() const { return category_; }
  /// Shows a category ("" or the favourites' title: the favourites).
  void ShowCategory(const std::string& category);
  /// Shows the approval stamps and, unless the current stamp is one of
  /// them, makes the first of them current. False, changing nothing, when
  /// the catalogue has no approval stamps.
  bool ShowApprovalStamps();
  /// The stamp names of the pictures shown, in order.
  std::vector<std::string> ShownStamps() const;
  /// The name of the stamp whose picture is marked, or "".
  std::string MarkedStamp() const;
  /// The view of a stamp's picture in the list shown, or null.
  VXView PictureOf(const std::string& name) const;
  /// The right-click menu of a stamp's picture, filled for the stamp (the
  /// caller releases it); null for a stamp the list does not show.
  VerdMenu MakeStampMenu(const std::string& name);

  /// The frame the palette opens in when none was kept: 300 by 330 pixels,
  /// its left edge an eighth into the display area and its bottom seven
  /// eighths down.
  static DeviceRect DefaultFrame(const DeviceRect& area);

  // The catalogue's events: the list is made again from the event loop.
  void OnStampAdded(CStamp*) override { Later(); }
  void OnFavoriteAdded(CStamp*) override { Later(); }
  void OnFavoriteRemoved(CStamp*) override { Later(); }
  void OnStampDeleting(CStamp*) override;
  void OnStampLabelChanged(CStamp*, const std::string&) override { Later(); }
  void OnStampLeavingCategory(CStamp*, const std::string&) override { Later(); }
  void OnStampAppearanceChanged(CStamp*) override { Later(); }
  void OnLastUsedStampChanged(CStamp*) override { Mark(); }
  void OnCategoryAdded(const std::string&) override { Later(); }
  void OnCategoryRenamed(const std::string& from, const std::string& to) override;
  void OnCategoryRemoved(const std::string& category) override;

 protected:
  void Prepare() override;
  void OnClose() override;
  void OnItemHit(std::int32_t kind, VXView item) override;
  /// A wider or narrower window takes as many columns as it holds.
  void OnResized() override { ReflowLater(); }

 private:
  struct Cell;
  static bool OnCellClick(VXView view, void* data);
  static void ShowPicturesAgain(void* self);
  static void OnCellContext(VXView view, std::int32_t x, std::int32_t y, void* data);

  void FillCategoryMenu();
  void FillList();
  /// As many columns as the list's opening holds, measured by the first
  /// cell as laid out, and the current stamp scrolled into view; posted
  /// after a fill, once the cells have their size, and after a resize.
  void Reflow();
  void ReflowLater();
  void Mark();
  void Mark(bool stampToolActive);
  void Later();
  bool IsFavorites() const;

  bool shown_ = false;
  bool pending_ = false;
  bool reflowPending_ = false;
  std::string category_;
  VXView chooser_ = nullptr;
  VXView scroll_ = nullptr;  // the list's opening; null on a host without scroll views
  VXView list_ = nullptr;
  VerdMenu menu_ = nullptr;
  std::vector<std::unique_ptr<Cell>> cells_;
  std::vector<std::unique_ptr<std::string>> menuTitles_;
};

}  // namespace vidadi
