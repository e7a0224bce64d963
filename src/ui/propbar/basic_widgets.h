#pragma once
// The property widgets that show one value in one view: the author line,
// a colour, the opacity, the stroke width, and the keep-tool check box.

#include <optional>

#include "core/agg/color_value.h"
#include "ui/propbar/prop_widget.h"
#include "ui/propbar/style_select_views.h"
#include "ui/views/vx_container_views.h"

namespace vidadi {

/// The author of the selected comments, or of the tool's new ones; read only.
class CAuthorWidget : public CPropWidget {
 public:
  using CPropWidget::CPropWidget;
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;
  void AddWantedKeys(std::vector<SXAtom>& keys) const override;

 private:
  CVXStaticTextView author_;
};

/// A colour property. Gated by width: disabled while the border width is 0.
class CColorWidget : public CPropWidget {
 public:
  CColorWidget(VXDoc doc, SXAtom property, SXAtom subtype, bool widthGated,
               std::int32_t swatchStyle);
  ~CColorWidget() override { view_.DestroyView(); }
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;
  void AddWantedKeys(std::vector<SXAtom>& keys) const override;

 private:
  static void OnColorChanged(const VXStyleColor* color, void* clientData);
  void ColorChanged(const ColorValue& color);

  SXAtom property_;
  bool widthGated_;
  std::int32_t swatchStyle_;
  ColorValue shown_;
  CVXColorSelectView view_;
  CVidadiPropsToolbar* owner_ = nullptr;
};

class COpacityWidget : public CPropWidget {
 public:
  using CPropWidget::CPropWidget;
  ~COpacityWidget() override { view_.DestroyView(); }
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;
  void AddWantedKeys(std::vector<SXAtom>& keys) const override;
  /// Opacity as the widget shows and stores it: below 0 is 0, above 1 is 1.
  static double Clamp(double opacity);

 private:
  static void OnOpacityChanged(float opacity, void* clientData);
  CVXTransparencySelectView view_;
};

class CStrokeWidthWidget : public CPropWidget {
 public:
  CStrokeWidthWidget(VXDoc doc, SXAtom subtype, bool widthGated)
      : CPropWidget(doc, subtype), widthGated_(widthGated) {}
  ~CStrokeWidthWidget() override { view_.DestroyView(); }
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;
  void AddWantedKeys(std::vector<SXAtom>& keys) const override;

 private:
  static void OnWidthChanged(Fixed width, void* clientData);
  bool widthGated_;
  CVXLineWeightSelectView view_;
};

/// The active tool's "keep selected" setting, as the tools answer it: the tools lie above the
/// property bar and register these at start-up. Until then the box shows and changes nothing.
struct StickyToolCalls {
  /// Whether the active tool stays selected after each new comment; nothing when the active
  /// tool is no comment tool.
  std::optional<bool> (*get)() = nullptr;
  /// Sets it on the active comment tool; nothing without one.
  void (*set)(bool sticky) = nullptr;
};
void SetStickyToolCalls(StickyToolCalls calls);

/// Whether the current tool stays selected after each new comment (its
/// "Sticky" preference): ticked means it stays.
class CStickyWidget : public CPropWidget {
 public:
  using CPropWidget::CPropWidget;
  ~CStickyWidget() override { cell_.DestroyView(); }
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;

 private:
  static void OnClicked(void* clientData, bool checked);
  CVXTableContainerView cell_;
  CVXCheckBoxView box_;
};

}  // namespace vidadi
