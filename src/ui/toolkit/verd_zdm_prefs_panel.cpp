/*
 * Puts a plug-in page into the host's Preferences window by way of a record of plain procedures.
 * The constructor fills the record and registers it; each procedure finds the object again through
 * clientData and calls its virtual method, catching errors before they reach the host. Build makes
 * a temporary dialog from the layout, moves its root item into the host's page and destroys the
 * dialog. From then on root_ is the one link to the items, used by Show, Hide and ItemByCode until
 * the Destroy procedure clears it.
 */
#include "ui/toolkit/verd_zdm_prefs_panel.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr std::int32_t kRootCode = VerdFourCC("root");
constexpr std::int32_t kPanelStyle = 2;

/// The layout's dialog only carries the items into the page: it never shows.
std::int32_t PanelInitProc(ZDMDialog dialog) {
  // kZDMInitFailed is the toolkit's own failure answer: the page does not open.
  return Guarded(kZDMInitFailed, WarnOnError("open the preferences page", ""), [&] {
    IZDMDialog(dialog).Show(false);
    return 0;
  });
}

/// Page procedures report a failure over the window and answer `fail`.
template <typename Result, typename Body>
Result Reported(Result fail, Body&& body) {
  return Guarded(
      fail, [](std::int32_t code) { gHost.verdViewUI->ReportErrorCode(code); },
      std::forward<Body>(body));
}

}  // namespace

CVerdZDMPrefsPanel::CVerdZDMPrefsPanel(StringId title, std::int32_t resource, SXAtom atom)
    : resource_(resource) {
  CopyLocalizedString(title, title_.data(), title_.size());
  record_.size = sizeof(record_);
  // The record points back at this object and is registered by address, so the object must stay
  // where it is until its destructor withdraws it.
  record_.clientData = this;
  record_.Title = [](void* data) { return Of(data).title(); };
  record_.Build = [](QITItem page, VerdPrefsPanelRect* rect, void* data) {
    Reported(0, [&] {
      Of(data).Build(page, rect);
      return 0;
    });
  };
  record_.Destroy = [](void* data) {
    CVerdZDMPrefsPanel& panel = Of(data);
    // A page that was never built has no items to forget.
    if (!panel.built_) return;
    Reported(0, [&] {
      panel.DestroyItems();
      return 0;
    });
    // Outside the guarded body, so the state is reset even when DestroyItems fails; ItemByCode
    // then answers null items.
    panel.built_ = false;
    panel.root_ = nullptr;
  };
  record_.Show = [](void* data) {
    Reported(0, [&] {
      Of(data).Show();
      return 0;
    });
  };
  record_.Hide = [](void* data) {
    Reported(0, [&] {
      Of(data).Hide();
      return 0;
    });
  };
  record_.Validate = [](void* data) {
    // A failure counts as a refusal, so the window stays open.
    return Reported(false, [&] { return Of(data).Validate(); });
  };
  record_.Apply = [](void* data) {
    Reported(0, [&] {
      Of(data).Apply();
      return 0;
    });
  };
  // Comes last, when every procedure above is in place.
  gHost.verdViewUI->RegisterPrefsPanel(&record_, atom);
}

CVerdZDMPrefsPanel::~CVerdZDMPrefsPanel() {
  // A destructor must not raise; the host drops the page with the plug-in.
  Guarded(0, WarnOnError("release the preferences page", ""), [&] {
    gHost.verdViewUI->UnregisterPrefsPanel(&record_);
    return 0;
  });
}

void CVerdZDMPrefsPanel::Build(QITItem page, VerdPrefsPanelRect* rect) {
  EnsureToolkitSuites();
  const QITConversionSuite* conversion = GetQITConversionSuite();
  const QITItemSuite* items = GetQITItemSuite();
  const ZDMDialogSuite* dialogs = GetZDMDialogSuite();
  if (conversion == nullptr || items == nullptr || dialogs == nullptr)
    RaiseHostError(kErrGeneral, "the viewer offers no preference page layouts");
  const StVerdResourceContext resources;  // the layout is the plug-in's
  const ZDMDialog dialog =
      conversion->NewDialog(gHost.verdViewBramble->GetPluginRef(), "", resource_, kPanelStyle,
                            &PanelInitProc, nullptr, 0);
  const IZDMDialog layout(dialog);
  // Holds an error back as a code, so that the temporary dialog is destroyed on both paths before
  // Reraise passes the error on.
  const std::int32_t failure = CatchHostError([&] {
    const IZDMItem root = layout.ItemByCode(kRootCode);
    if (!root)
      RaiseHostError(
          kErrBadParameter,
          "the preference page's layout has no root item");  // a page layout without its root item
    root_ = root.GetQITItem();
    items->SetParent(root_, page);
    const ZDMRect local = layout.GetLocalRect();
    // The host gives the corner and the layout gives the size: x 10 and a local right of 300 make
    // right 310.
    rect->right = rect->x + local.right;
    rect->bottom = rect->y + local.bottom;
  });
  dialogs->Destroy(dialog);  // the root item lives on in the page
  Reraise(failure);
  // The page starts hidden and appears when the Show procedure is called.
  Hide();
  LoadValues();
  // Set last, so the Destroy procedure calls DestroyItems just for a page whose LoadValues
  // finished.
  built_ = true;
}

void CVerdZDMPrefsPanel::Show() {
  // The item suite needs no test here: Build sets root_ only after finding that suite, and all
  // suites are given back together.
  if (const QITVisualObjectSuite* suite = GetQITVisualObjectSuite();
      suite != nullptr && root_ != nullptr)
    suite->SetVisible(GetQITItemSuite()->GetVisualObject(root_), true);
}

void CVerdZDMPrefsPanel::Hide() {
  if (const QITVisualObjectSuite* suite = GetQITVisualObjectSuite();
      suite != nullptr && root_ != nullptr)
    suite->SetVisible(GetQITItemSuite()->GetVisualObject(root_), false);
}

IZDMItem CVerdZDMPrefsPanel::ItemByCode(std::int32_t code) const {
  const QITItemSuite* items = GetQITItemSuite();
  const QITConversionSuite* conversion = GetQITConversionSuite();
  if (items == nullptr || conversion == nullptr || root_ == nullptr) return {};
  // Searches from the page's root, since the layout dialog no longer exists after Build, and then
  // converts the result to its twin in the other toolkit.
  const QITItem found = items->FindByCode(root_, code);
  return found == nullptr ? IZDMItem{} : IZDMItem(conversion->ZDMItemOf(found));
}

}  // namespace vidadi
