#include "vx_tool_button.h"

#include <array>
#include <string>

#include "host_error.h"
#include "host_tables.h"
#include "string_resources.h"
#include "viewer_report.h"

namespace vidadi {

namespace {

constexpr std::size_t kHelpTextBytes = 1024;
constexpr const char* kButtonNamePrefix = "Vidadi:Tool:";

CVXToolButton* Of(void* data) { return static_cast<CVXToolButton*>(data); }

/// A button's answer inside a frame; a host error answers `failValue` and
/// is shown to the user.
template <typename Result, typename Op>
Result Ask(void* data, Result failValue, Op&& op) {
  return Guarded(failValue, &ReportErrorToUser, [&] { return op(*Of(data)); });
}

std::string Localized(StringId id) {
  std::array<char, kHelpTextBytes> buffer{};
  return CopyLocalizedString(id, buffer.data(), buffer.size());
}

}  // namespace

CVXToolButton::~CVXToolButton() {
  if (hostButton_ == nullptr || !gHost.verdView) return;
  Guarded(0, [&] {
    gHost.verdView->ReleaseToolButton(hostButton_);
    return 0;
  });
}

void CVXToolButton::CreateHostButton() {
  if (hostButton_ != nullptr) return;
  const VerdViewTable& view = *gHost.verdView.table;
  hostButton_ = view.NewToolButton(MakeToolButtonName(GetName()), IsSeparator());
  view.SetToolButtonExecuteProc(
      hostButton_,
      [](void* data) {
        Ask(data, 0, [](CVXToolButton& button) {
          button.Execute();
          return 0;
        });
      },
      this);
  view.SetToolButtonEnableProc(
      hostButton_,
      [](void* data) { return Ask(data, false, [](auto& b) { return b.IsEnabled(); }); }, this);
  view.SetToolButtonMarkedProc(
      hostButton_,
      [](void* data) { return Ask(data, false, [](auto& b) { return b.IsMarked(); }); }, this);
  view.SetToolButtonVisibleProc(
      hostButton_,
      [](void* data) { return Ask(data, false, [](auto& b) { return b.IsVisible(); }); }, this);
  SetHelpText(Localized(GetHelpTextId()).c_str());
  if (const std::optional<StringId> label = GetLabelId())
    view.SetToolButtonLabel(hostButton_, Localized(*label).c_str(), GetLabelPriority());
  gHost.verdViewUI->RefreshToolButton(hostButton_);
}

void CVXToolButton::Place(const char* neighbour, std::int16_t position, VerdToolbar toolbar) {
  const VerdViewTable& view = *gHost.verdView.table;
  VerdToolButton beside = neighbour != nullptr
                              ? view.FindToolbarButton(toolbar, gHost.core->InternAtom(neighbour))
                              : nullptr;
  CreateHostButton();
  view.AddToolbarButton(toolbar, hostButton_, position, beside);
  visible_ = true;
}

void CVXToolButton::SetHelpText(const char* text) {
  gHost.verdView->SetToolButtonHelpText(hostButton_, text);
}

SXAtom MakeToolButtonName(SXAtom name) {
  const char* text = gHost.core->AtomText(name);
  return gHost.core->InternAtom(
      (std::string(kButtonNamePrefix) + (text != nullptr ? text : "")).c_str());
}

}  // namespace vidadi
