#pragma once
// The property widgets that offer fixed choices: the stroke style (a list
// of the catalogue's styles), the line endings, the icons and the
// underline style (property buttons with a menu).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/agg/color_value.h"
#include "core/text/text_string.h"
#include "ui/propbar/line_style_catalog.h"
#include "ui/propbar/prop_widget.h"
#include "ui/propbar/style_select_views.h"

namespace vidadi {

class CLineStyle;

class CStrokeStyleWidget : public CPropWidget {
 public:
  CStrokeStyleWidget(VXDoc doc, SXAtom subtype, LineStyleOffer offer)
      : CPropWidget(doc, subtype),
        offersNone_(offer.noBorder),
        offersPlain_(offer.plain),
        offersCloudy_(offer.cloudy) {}
  ~CStrokeStyleWidget() override { view_.DestroyView(); }
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;
  void AddWantedKeys(std::vector<SXAtom>& keys) const override;

 private:
  static void OnStyleChosen(const VXLineStyleItem* item, void* clientData);
  void StyleChosen(const VXLineStyleItem* item);
  /// The item that stands for the values read (none: the "no border" entry).
  std::optional<VXLineStyleItem> ShownItem(CAgg& props, bool& mixed);

  bool offersNone_, offersPlain_, offersCloudy_;
  CVXLineStyleSelectView view_;
  std::vector<const CLineStyle*> styles_;  // the catalogue's, in list order
};

/// The line endings of the start and the end together.
class CArrowListWidget : public CPropWidget {
 public:
  CArrowListWidget(VXDoc doc, SXAtom subtype);
  ~CArrowListWidget() override { button_.DestroyView(); }
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;
  void AddWantedKeys(std::vector<SXAtom>& keys) const override;

  struct Entry {
    const char* icon;
    const char* begin;
    const char* end;
    StringId label;
    const char* itemName;
    CArrowListWidget* owner;
  };

 private:
  static void OnArrowChosen(void* clientData);
  static bool IsShown(void* clientData);

  std::vector<Entry> entries_;
  SXAtom shownBegin_ = kNullAtom;
  SXAtom shownEnd_ = kNullAtom;
  CVXMenuButtonView button_;
};

/// The icon of notes, attachments or sounds.
class CIconListWidget : public CPropWidget {
 public:
  CIconListWidget(VXDoc doc, SXAtom iconProperty, SXAtom colorProperty, SXAtom subtype);
  ~CIconListWidget() override {
    button_.DestroyView();
    ReleasePictures();
  }
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;
  void AddWantedKeys(std::vector<SXAtom>& keys) const override;

  struct Item {
    CTextStringPtr name;
    CIconListWidget* owner;
  };

 private:
  static void OnIconChosen(void* clientData);
  static bool IsShown(void* clientData);
  /// The menu of the icons, drawn in the colour.
  void BuildMenu(const ColorValue& color);
  void ReleasePictures();

  static constexpr std::int32_t kMenuIconSize = 24;
  SXAtom iconProperty_;
  SXAtom colorProperty_;
  std::uint32_t kindMask_ = 0;
  CTextStringPtr shownName_{""};  // none until a selection or the tool's defaults are read
  ColorValue shownColor_;
  std::optional<ColorValue> menuColor_;  // the colour the menu's icons show
  std::vector<VerdIcon> pictures_;       // the menu's icons, ours to release
  std::vector<std::unique_ptr<Item>> items_;
  CVXMenuButtonView button_;
};

/// Straight or squiggly underlines: the kind the tool makes, and a change
/// of kind for selected underlines.
class CUnderlineStyleWidget : public CPropWidget {
 public:
  CUnderlineStyleWidget(VXDoc doc, SXAtom subtype);
  ~CUnderlineStyleWidget() override { button_.DestroyView(); }
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;

  struct Entry {
    StringId label;
    const char* itemName;
    const char* icon;
    const char* subtype;
    CUnderlineStyleWidget* owner;
  };

 private:
  static void OnStyleChosen(void* clientData);
  static bool IsEnabled(void* clientData);
  static bool IsShown(void* clientData);
  void StyleChosen(const Entry& entry);

  CVidadiPropsToolbar* owner_ = nullptr;
  std::vector<Entry> entries_;
  SXAtom shownSubtype_ = kNullAtom;
  CVXMenuButtonView button_;
};

}  // namespace vidadi
