#pragma once
// The controls shown while the text of a comment is typed on its page:
// the text colour, smaller and larger text, bold, italic, underline,
// superscript and subscript, and (with a right-to-left interface) the
// paragraph direction. They act on the host editor's selection, which owns
// the text, not on the comment's properties; the widget polls the editor
// while one runs, since its selection moves without any comment event.
// Beside it, the colour of the comment being typed.

#include <array>
#include <cstdint>

#include "ui/propbar/basic_widgets.h"
#include "verd_cabinet.h"
#include "verd_notifications.h"
#include "verd_text_services_table.h"

namespace vidadi {

class CRichTextWidget : public CPropWidget {
 public:
  using CPropWidget::CPropWidget;
  ~CRichTextWidget() override;
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;

  /// The running edit of the widget's document, or null.
  VerdAnnotEdit CurrentEditor() const;

 private:
  static void RefreshFromEditor(void* clientData);
  static void StopWatching(const VerdNotice* notice, void* clientData);
  void Unwatch();
  void Refresh();

  /// A new cabinet holding the style of the editor's selection.
  static SXCabinet GetStyle(VerdAnnotEdit editor);
  /// Gives the cabinet to the editor, then destroys it.
  static void ApplyStyle(VerdAnnotEdit editor, SXCabinet style);
  void SetStyleFlag(const char* key, bool value) const;
  /// The selection's flag switched; false without an editor.
  bool ToggleStyleFlag(const char* key) const;

  void Bold();
  void Italic();
  void ChangeSize(bool larger);
  void TextColor(const ColorValue& color);
  void Script(bool superscript);
  void Direction(bool rightToLeft);

  bool watching_ = false;
  std::array<std::int32_t, 3> lastSelection_{};
  VerdCallback stopHandler_ = nullptr;
  CVXPropertyButtonView bold_;
  CVXColorSelectView textColor_;
  CVXPropertyButtonView italic_;
  CVXPropertyButtonView subscript_;
  CVXPropertyButtonView superscript_;
  CVXPropertyButtonView decrease_;
  CVXPropertyButtonView increase_;
  CVXPropertyButtonView underline_;
  CVXPropertyButtonView leftToRight_;
  CVXPropertyButtonView rightToLeft_;
};

/// The colour of the comment whose text is being typed; the tool defaults
/// are never touched.
class CPopupColorWidget : public CPropWidget {
 public:
  explicit CPopupColorWidget(VXDoc doc);
  ~CPopupColorWidget() override { view_.DestroyView(); }
  void Build(CVidadiPropsToolbar& owner, VXView page) override;
  void Update(bool editable) override;

 private:
  CPDAnnot* EditedAnnot() const;
  static void OnColorChanged(const VXStyleColor* color, void* clientData);

  ColorValue shown_;
  CVXColorSelectView view_;
};

}  // namespace vidadi
