#pragma once
// The small controllers that tie one value of the selection to the items of
// a tab: a colour, the opacity, the border (style and width) and a line
// ending. Each belongs to one panel, shows what the selected comments share
// (a mixed state where they differ) and writes through the panel.

#include <cstdint>
#include <string>
#include <vector>

#include "core/host/cached_atom.h"
#include "dialogs/prop_panel.h"
#include "ui/propbar/line_style_catalog.h"

namespace vidadi {

class CPropsColorButton {
 public:
  /// `key` is "strokeColor" or "fillColor" (which offers no colour).
  CPropsColorButton(CZDMVidadiPropsPanel& panel, IZDMItem item, CachedAtom& key);
  void CollectKey(std::vector<SXAtom>& keys) { keys.push_back(key_.Get()); }
  void Refresh(bool enabled);

 private:
  static void OnChanged(const VerdButtonColor* color, void* client);

  CZDMVidadiPropsPanel& panel_;
  IZDMItem item_;
  CachedAtom& key_;
  VerdColorButton button_ = nullptr;
};

/// "opacity" on a slider and a number field, in whole percent.
class CPropsOpacityControl {
 public:
  CPropsOpacityControl(CZDMVidadiPropsPanel& panel, IZDMItem slider, IZDMItem number);
  void CollectKey(std::vector<SXAtom>& keys);
  void Refresh(bool enabled);
  /// For the codes of the slider and the number field.
  void ItemChanged(IZDMItem item, ZDMNotifier notifier);
  static std::int32_t PercentOf(double opacity);

 private:
  void Write(std::int32_t percent);

  CZDMVidadiPropsPanel& panel_;
  IZDMItem slider_;
  IZDMItem number_;
  std::int32_t percent_ = 100;
};

/// One border style a style pop-up offers.
struct LineStyleEntry {
  StringId label;
  bool noBorder;
  bool dashed;
  std::vector<double> dash;
  bool cloudy;
  double intensity;
};
/// Every style, in the order the pop-ups offer them.
const std::vector<LineStyleEntry>& LineStyles();

/// The border: a style pop-up (optional) and a width field.
class CPropsStrokeControl {
 public:
  CPropsStrokeControl(CZDMVidadiPropsPanel& panel, IZDMItem style, IZDMItem width, double minWidth,
                      double maxWidth, LineStyleOffer offer);
  void CollectKeys(std::vector<SXAtom>& keys);
  void Refresh(bool enabled);
  /// True when the item was one of the control's.
  bool ItemChanged(IZDMItem item, ZDMNotifier notifier);

 private:
  std::int32_t MatchingStyle(CAgg& values) const;
  void ChooseStyle(std::int32_t index);

  CZDMVidadiPropsPanel& panel_;
  IZDMItem style_;
  IZDMItem width_;
  bool noneAllowed_;
  std::vector<const LineStyleEntry*> styles_;  // in pop-up order
  bool mixedShown_ = false;
};

/// A line-ending pop-up on one key ("arrowBegin", "arrowEnd", "lineEnding").
class CPropsEndingPopup {
 public:
  CPropsEndingPopup(CZDMVidadiPropsPanel& panel, IZDMItem popup, CachedAtom& key);
  void CollectKey(std::vector<SXAtom>& keys) { keys.push_back(key_.Get()); }
  void Refresh(bool enabled);
  /// A choice of the user; true when it wrote.
  bool ItemChanged();
  IZDMItem item() const { return popup_; }

 private:
  CZDMVidadiPropsPanel& panel_;
  IZDMItem popup_;
  CachedAtom& key_;
  bool mixedShown_ = false;
};

/// Shows the host's differing-values entry at the end of a pop-up (made on
/// first need) or takes it away; `shown` tracks it.
void ShowMixedEntry(const IZDMItem& popup, bool& shown, bool show);

}  // namespace vidadi
