#include "ui/views/label_edit_view.h"

#include "core/host/host_error.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "ui/views/vx_container_views.h"

namespace vidadi {

namespace {

constexpr std::int32_t kSpacing = 3;
constexpr std::int32_t kMargin = 10;
constexpr std::int32_t kFieldCode = 0x6C61626C;  // 'labl'
constexpr std::int32_t kFieldColumns = 30;
constexpr std::size_t kTextSize = 258;

std::string Text(StringId id) {
  char text[kTextSize] = {};
  CopyLocalizedString(id, text, sizeof text);
  return text;
}

std::u16string Utf16(const std::string& utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += 1 + extra;
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
  }
  return out;
}

}  // namespace

std::unique_ptr<LabelEditView> LabelEditView::Create(bool adding, std::u16string initial) {
  return std::unique_ptr<LabelEditView>(
      new LabelEditView(adding, adding ? std::u16string() : std::move(initial)));
}

void LabelEditView::Prepare() {
  if (window() != nullptr) return;
  const VXWindowSuite* windows = GetWindowSuite();
  const VXContainerViewSuite* containers = GetContainerViewSuite();
  const VXControlViewSuite* controls = GetControlViewSuite();
  if (windows == nullptr || containers == nullptr || controls == nullptr ||
      GetTextFieldViewSuite() == nullptr)
    RaiseHostError(kErrGeneral, "the viewer offers no text field views");
  SetWindow(windows->NewWindow(Text(adding_ ? IDS_ADD_LABEL : IDS_EDIT_LABEL).c_str()));
  const VXView content = windows->ContentView(window());
  containers->SetSpacing(content, kSpacing);
  containers->SetMargins(content, kMargin, kMargin, kMargin, kMargin);

  const VXView row = containers->NewContainer(content);
  containers->SetSpacing(row, kMargin / 2);
  const VXView caption = controls->NewStaticText(row, 0);
  controls->SetText(caption, Utf16(Text(IDS_LABEL)).c_str());
  editor_.SetHandle(CVXTextEditView::CreateViewHandle(row, kFieldCode, kFieldColumns));
  editor_.SetMaxLength(kMaxLength);
  editor_.SetChangeHandler(&OnReturn, this);
  editor_.SetText(initial_);

  const VXView buttons = containers->NewContainer(content);
  containers->SetSpacing(buttons, kMargin / 2);
  containers->SetMargins(buttons, 0, kMargin / 2, 0, 0);
  containers->NewContainer(buttons);  // an empty cell before the buttons
  controls->NewPushButton(buttons, kOK, Text(IDS_OK).c_str());
  controls->NewPushButton(buttons, kCancel, Text(IDS_CANCEL).c_str());
  editor_.Focus();
}

void LabelEditView::OnReturn(VXView, void* clientData) {
  // A view callback must not raise into the host; the field stays open to try again.
  Guarded(0, WarnOnError("take the edited label", ""), [&] {
    static_cast<LabelEditView*>(clientData)->Close(kOK);
    return 0;
  });
}

}  // namespace vidadi
