#pragma once
// LabelEditView: the small modal window that asks for a short label (of a
// dimension line, say): a caption, a one-line field, OK and Cancel. Return
// in the field is OK. Adding starts from an empty field, editing from the
// label there is.

#include <memory>
#include <string>

#include "ui/views/vx_control_views.h"
#include "ui/views/vx_dialog_view.h"

namespace vidadi {

class LabelEditView final : public CVXDialogView {
 public:
  /// The longest label the field takes, in UTF-16 units.
  static constexpr std::int32_t kMaxLength = 1023;

  /// `adding`: a new label (titled so, the field empty); else the label
  /// `initial` is edited.
  static std::unique_ptr<LabelEditView> Create(bool adding, std::u16string initial);

  /// The field's text (after kOK).
  std::u16string GetText() const { return editor_.GetText(); }
  bool adding() const { return adding_; }

 protected:
  void Prepare() override;
  void OnClose() override {}

 private:
  LabelEditView(bool adding, std::u16string initial)
      : adding_(adding), initial_(std::move(initial)) {}
  static void OnReturn(VXView view, void* clientData);

  bool adding_;
  std::u16string initial_;
  CVXTextEditView editor_;
};

}  // namespace vidadi
