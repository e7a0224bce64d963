/*
 * Passes each call on a selector wrapper to the host's function table, or suite, for that kind of
 * view. A method gets the table from its suite getter, which looks it up once and keeps it, and
 * With makes the call only when both the table and the view handle are there. Setters send their
 * value straight on and getters ask the host, so no colour, width or choice is stored on this
 * side. The static Create methods take the same path, with the parent view checked in place of a
 * handle of their own.
 */
#include "ui/propbar/style_select_views.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {

/// Each suite is fetched the first time any wrapper of its kind needs it.
template <typename Suite>
const Suite* FetchSuite(const char* name, std::uint32_t version) {
  // Without the host's view table there is no basic suite to ask, and the function falls through
  // to a null result.
  const VerdBasicSuite* basic =
      gHost.verdViewBramble ? gHost.verdViewBramble->GetBasicSuite() : nullptr;
  // Starts as null so that an acquire that writes nothing reads as "no suite", which With turns
  // into the fallback.
  const void* cell = nullptr;
  if (basic != nullptr) basic->AcquireSuite(name, version, &cell);
  // The cast is unchecked, so the name and version passed in must be those of Suite.
  return static_cast<const Suite*>(cell);
}

// Defines one getter per suite, its name made by pasting: VXCheckBoxViewSuite gives
// SuiteVXCheckBoxViewSuite(). The local static is initialised on the first call only, and a null
// result is kept like any other, so no wrapper may be used before gHost.verdViewBramble is set.
#define VIDADI_SUITE_GETTER(Type, name, version)                \
  const Type* Suite##Type() {                                   \
    static const Type* suite = FetchSuite<Type>(name, version); \
    return suite;                                               \
  }
VIDADI_SUITE_GETTER(VXColorSelectViewSuite, "VX Color Select View Suite",
                    kVXColorSelectViewSuiteVersion)
VIDADI_SUITE_GETTER(VXTransparencySelectViewSuite, "VX Transparency Select View Suite",
                    kVXTransparencySelectViewSuiteVersion)
VIDADI_SUITE_GETTER(VXLineWeightSelectViewSuite, "VX Line Weight Select View Suite",
                    kVXLineWeightSelectViewSuiteVersion)
VIDADI_SUITE_GETTER(VXLineStyleSelectViewSuite, "VX Line Style Select View Suite",
                    kVXLineStyleSelectViewSuiteVersion)
VIDADI_SUITE_GETTER(VXCheckBoxViewSuite, "VX Check Box View Suite", kVXCheckBoxViewSuiteVersion)
VIDADI_SUITE_GETTER(VXMenuButtonSuite, "VX Menu Button Suite", kVXMenuButtonSuiteVersion)
#undef VIDADI_SUITE_GETTER

/// Calls the suite with a live handle; the fallback otherwise.
template <typename Suite, typename Result, typename Call>
Result With(const Suite* suite, VXView view, Result fallback, Call&& call) {
  // Create passes the parent as `view`, so a null parent gives a null view here without reaching
  // the host.
  if (suite == nullptr || view == nullptr) return fallback;
  // The result is converted to the type of the fallback, which alone decides what With returns.
  return call(*suite);
}

}  // namespace

// Gives back the bare host view; a wrapper has to be constructed on it before the other methods
// can be used.
VXView CVXColorSelectView::Create(VXView parent, std::int32_t swatchStyle, std::int32_t code) {
  return With(SuiteVXColorSelectViewSuite(), parent, VXView{},
              [&](const auto& s) { return s.Create(parent, swatchStyle, code); });
}
// The wrapper keeps neither argument, so whatever clientData points at must stay alive for as long
// as the host may call proc. The `, 0` in this and the other setters gives the lambda an int to
// return that matches the fallback 0, whatever the suite function itself returns.
void CVXColorSelectView::SetChangeHandler(VXColorChangeProc proc, void* clientData) const {
  With(SuiteVXColorSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetChangeProc(handle_, proc, clientData), 0; });
}
// The suite takes the colour by address, and the reference guarantees there is one to point at.
void CVXColorSelectView::SetColor(const VXStyleColor& color) const {
  With(SuiteVXColorSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetColor(handle_, &color), 0; });
}

void CVXColorSelectView::SetMixed() const {
  With(SuiteVXColorSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetMixed(handle_), 0; });
}

// The label belongs to the general control suite, not the colour suite, and is set there through
// the same handle. It can therefore work or be skipped independently of the other methods of this
// class.
void CVXColorSelectView::SetLabel(const char* label) const {
  With(GetControlViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetLabel(handle_, label), 0; });
}

VXView CVXTransparencySelectView::Create(VXView parent, std::int32_t code) {
  return With(SuiteVXTransparencySelectViewSuite(), parent, VXView{},
              [&](const auto& s) { return s.Create(parent, code); });
}
void CVXTransparencySelectView::SetChangeHandler(VXOpacityChangeProc proc, void* clientData) const {
  With(SuiteVXTransparencySelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetChangeProc(handle_, proc, clientData), 0; });
}
void CVXTransparencySelectView::SetValue(double opacity) const {
  With(SuiteVXTransparencySelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetValue(handle_, opacity), 0; });
}
// Answers 0.0 without a host view, which a caller cannot tell from a chooser that really stands at
// 0.
double CVXTransparencySelectView::GetValue() const {
  return With(SuiteVXTransparencySelectViewSuite(), handle_, 0.0,
              [&](const auto& s) { return s.GetValue(handle_); });
}

VXView CVXLineWeightSelectView::Create(VXView parent, std::int32_t code) {
  return With(SuiteVXLineWeightSelectViewSuite(), parent, VXView{},
              [&](const auto& s) { return s.Create(parent, code); });
}
void CVXLineWeightSelectView::SetChangeHandler(VXWidthChangeProc proc, void* clientData) const {
  With(SuiteVXLineWeightSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetChangeProc(handle_, proc, clientData), 0; });
}
void CVXLineWeightSelectView::SetValue(Fixed width) const {
  With(SuiteVXLineWeightSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetValue(handle_, width), 0; });
}
// Answers a raw zero width without a host view, the same value as a chosen width of zero.
Fixed CVXLineWeightSelectView::GetValue() const {
  return With(SuiteVXLineWeightSelectViewSuite(), handle_, Fixed::FromRaw(0),
              [&](const auto& s) { return s.GetValue(handle_); });
}
// Adds a width with a text of its own; AddSample below passes the width alone.
void CVXLineWeightSelectView::AddChoice(Fixed width, const char* label) const {
  With(SuiteVXLineWeightSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.AddChoice(handle_, width, label), 0; });
}
void CVXLineWeightSelectView::AddSample(Fixed width) const {
  With(SuiteVXLineWeightSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.AddSample(handle_, width), 0; });
}

VXView CVXLineStyleSelectView::Create(VXView parent, std::int32_t code) {
  return With(SuiteVXLineStyleSelectViewSuite(), parent, VXView{},
              [&](const auto& s) { return s.Create(parent, code); });
}
void CVXLineStyleSelectView::SetChangeHandler(VXLineStyleChangeProc proc, void* clientData) const {
  With(SuiteVXLineStyleSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetChangeProc(handle_, proc, clientData), 0; });
}
// The item pointer goes to the host unchanged, null included, together with the mixed flag;
// neither is checked against the items added before.
void CVXLineStyleSelectView::SetSelection(const VXLineStyleItem* item, bool mixed) const {
  With(SuiteVXLineStyleSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetSelection(handle_, item, mixed), 0; });
}
void CVXLineStyleSelectView::AddItem(const VXLineStyleItem& item) const {
  With(SuiteVXLineStyleSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.AddItem(handle_, &item), 0; });
}
// The items live in the host's view only, so after this call a caller has to add again each one it
// still wants.
void CVXLineStyleSelectView::RemoveAllItems() const {
  With(SuiteVXLineStyleSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.RemoveAllItems(handle_), 0; });
}
void CVXLineStyleSelectView::SetNoneEnabled(bool enabled) const {
  With(SuiteVXLineStyleSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetNoneEnabled(handle_, enabled), 0; });
}
void CVXLineStyleSelectView::SetNoneLabel(const char* label) const {
  With(SuiteVXLineStyleSelectViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetNoneLabel(handle_, label), 0; });
}

VXView CVXCheckBoxView::Create(VXView parent, std::int32_t code) {
  return With(SuiteVXCheckBoxViewSuite(), parent, VXView{},
              [&](const auto& s) { return s.Create(parent, code); });
}
void CVXCheckBoxView::SetTitle(const char* title) const {
  With(SuiteVXCheckBoxViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetTitle(handle_, title), 0; });
}
void CVXCheckBoxView::SetChecked(bool checked) const {
  With(SuiteVXCheckBoxViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetChecked(handle_, checked), 0; });
}
// The fallback is true, unlike the zero or null of the other getters, so a caller that must know
// whether the box exists has to check the handle itself.
bool CVXCheckBoxView::IsChecked() const {
  return With(SuiteVXCheckBoxViewSuite(), handle_, true,
              [&](const auto& s) { return s.IsChecked(handle_); });
}
void CVXCheckBoxView::SetClickHandler(VXCheckBoxClickProc proc, void* clientData) const {
  With(SuiteVXCheckBoxViewSuite(), handle_, 0,
       [&](const auto& s) { return s.SetClickProc(handle_, proc, clientData), 0; });
}

// Uses the menu button suite on the handle inherited from the property button, so the host view
// must be one that this suite accepts.
void CVXMenuButtonView::SetMenu(VerdMenu menu) const {
  With(SuiteVXMenuButtonSuite(), handle_, 0,
       [&](const auto& s) { return s.SetMenu(handle_, menu), 0; });
}

}  // namespace vidadi
