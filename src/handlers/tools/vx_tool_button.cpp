/*
 * Creates a host toolbar button and connects it to a C++ object. Place looks up the neighbour, has
 * CreateHostButton make the button, then adds it to the toolbar. The host later calls the
 * registered procedures with the object as data, and Ask turns each call into a virtual one inside
 * an error frame. UpdateColor keeps the last colour shown, in RGB, and calls the host only when it
 * differs. The object owns the host button and releases it in its destructor.
 */
#include "handlers/tools/vx_tool_button.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/viewer_report.h"

namespace vidadi {

namespace {

constexpr std::size_t kHelpTextBytes = 1024;
constexpr const char* kButtonNamePrefix = "Vidadi:Tool:";

// The data must have been stored as a CVXToolButton pointer, as CreateHostButton does; a subclass
// with several bases may have another address.
CVXToolButton* Of(void* data) { return static_cast<CVXToolButton*>(data); }

/// A button's answer inside a frame; a host error answers `failValue` and
/// is shown to the user.
template <typename Result, typename Op>
Result Ask(void* data, Result failValue, Op&& op) {
  return Guarded(failValue, &ReportErrorToUser, [&] { return op(*Of(data)); });
}

/// The colour in RGB, each component kept within 0 to 1; "no colour" is
/// none.
std::optional<ColorValue> AsRgb(const ColorValue& color) {
  // Clamping comes before the conversion, so an out-of-range component cannot push the result
  // outside 0 to 1.
  const auto part = [&](int i) {
    return std::clamp(DoubleFromFixed(color.components[static_cast<std::size_t>(i)]), 0.0, 1.0);
  };
  std::array<double, 3> rgb{};
  switch (color.space) {
    case kColorGray:
      rgb = {part(0), part(0), part(0)};
      break;
    case kColorRGB:
      rgb = {part(0), part(1), part(2)};
      break;
    case kColorCMYK:
      // Each of cyan, magenta and yellow is darkened by black: (0.2, 0.5, 0, 0.5) gives red 0.8 *
      // 0.5 = 0.4, green 0.25 and blue 0.5.
      for (int i = 0; i < 3; ++i) rgb[static_cast<std::size_t>(i)] = (1 - part(i)) * (1 - part(3));
      break;
    default:
      return std::nullopt;
  }
  ColorValue out;
  SetColorValue(out, kColorRGB, FixedFromDouble(rgb[0]), FixedFromDouble(rgb[1]),
                FixedFromDouble(rgb[2]), Fixed{});
  return out;
}

std::string Localized(StringId id) {
  std::array<char, kHelpTextBytes> buffer{};
  return CopyLocalizedString(id, buffer.data(), buffer.size());
}

}  // namespace

CVXToolButton::~CVXToolButton() {
  // The host table may already be gone at shutdown, and a button that was never placed has nothing
  // to release.
  if (hostButton_ == nullptr || !gHost.verdView) return;
  // A destructor must not raise; the host drops it with its view or document.
  Guarded(0, WarnOnError("let go of a tool button", ""), [&] {
    gHost.verdView->ReleaseToolButton(hostButton_);
    return 0;
  });
}

void CVXToolButton::CreateHostButton() {
  // Makes repeated calls harmless. The steps below ask virtual operations, some of them pure, so
  // the first call has to come after the subclass is constructed.
  if (hostButton_ != nullptr) return;
  const VerdViewTable& view = *gHost.verdView.table;
  hostButton_ = view.NewToolButton(MakeToolButtonName(GetName()), IsSeparator());
  if (const char* iconName = GetIconName()) {
    // A name without a picture leaves the button without one.
    if (const VerdIcon icon = GetCachedIcon(iconName)) view.SetToolButtonIcon(hostButton_, icon);
  }
  // The procedures are lambdas without captures, so they can serve as plain function pointers; the
  // object travels as the data argument.
  view.SetToolButtonExecuteProc(
      hostButton_,
      [](void* data) {
        Ask(data, 0, [](CVXToolButton& button) {
          button.Execute();
          return 0;
        });
      },
      this);
  // The second argument of Ask is the answer after an error: such a button shows as disabled, and
  // in the next two procedures as unmarked or hidden.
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
  // Needs hostButton_ to be set, otherwise it returns without showing a colour.
  UpdateColor();
  gHost.verdViewUI->RefreshToolButton(hostButton_);
}

void CVXToolButton::UpdateColor() {
  if (hostButton_ == nullptr) return;
  ColorValue given;
  std::optional<ColorValue> color;
  if (GetColor(given)) color = AsRgb(given);
  // Two absent colours are the same, so a new button without a colour makes no host call. The
  // comparison is made after conversion, so gray 0.5 and RGB (0.5, 0.5, 0.5) are also the same.
  const bool same = color.has_value() == shownColor_.has_value() &&
                    (!color || ColorValuesEqual(&*color, &*shownColor_));
  if (same) return;
  shownColor_ = color;
  if (!color) {
    gHost.verdView->SetToolButtonColor(hostButton_, nullptr);
    return;
  }
  const std::array<double, 3> rgb{DoubleFromFixed(color->components[0]),
                                  DoubleFromFixed(color->components[1]),
                                  DoubleFromFixed(color->components[2])};
  gHost.verdView->SetToolButtonColor(hostButton_, rgb.data());
}

void CVXToolButton::Place(const char* neighbour, std::int16_t position, VerdToolbar toolbar) {
  const VerdViewTable& view = *gHost.verdView.table;
  // The neighbour's name is used as given, without the prefix, so one of these buttons must be
  // named in full, such as "Vidadi:Tool:Line".
  VerdToolButton beside = neighbour != nullptr
                              ? view.FindToolbarButton(toolbar, gHost.core->InternAtom(neighbour))
                              : nullptr;
  CreateHostButton();
  view.AddToolbarButton(toolbar, hostButton_, position, beside);
  visible_ = true;
}

void CVXToolButton::SetHelpText(const char* text) {
  // The host button is passed on unchecked, so call this only once it has been created.
  gHost.verdView->SetToolButtonHelpText(hostButton_, text);
}

SXAtom MakeToolButtonName(SXAtom name) {
  const char* text = gHost.core->AtomText(name);
  // The name "Line" becomes "Vidadi:Tool:Line"; an atom without text gives the bare prefix, so
  // names need text to stay distinct.
  return gHost.core->InternAtom(
      (std::string(kButtonNamePrefix) + (text != nullptr ? text : "")).c_str());
}

}  // namespace vidadi
