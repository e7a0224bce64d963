/*
 * Keeps the floating effects in a map and lets their owners' procedures draw them over a view. An
 * effect is shown in at most one view at a time. Showing, updating and hiding only invalidate
 * areas; the drawing happens in DrawFloatingEffects when the view repaints, which also notes the
 * bounds for the next change to clear. The records hold plain pointers to views, so a view must
 * call ForgetFloatingEffectsOf before it goes.
 */
#include "host/viewer/pages/floating_effects.h"

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/viewer/pages/draw_port.h"

namespace verdant {

namespace {

struct Effect {
  VerdFloatingEffectProcs procs;
  void* clientData;
  PageViewPort* view = nullptr;
  std::optional<DeviceRect> drawn;  // the bounds last drawn
};

// The handle is the record's address, which stays fixed because the map holds it through a
// pointer.
std::map<VerdFloatingEffect, std::unique_ptr<Effect>>& Effects() {
  static std::map<VerdFloatingEffect, std::unique_ptr<Effect>> effects;
  return effects;
}

Effect* Find(VerdFloatingEffect handle) {
  const auto found = Effects().find(handle);
  return found == Effects().end() ? nullptr : found->second.get();
}

Effect& Of(VerdFloatingEffect handle, const char* what) {
  Effect* effect = Find(handle);
  if (effect == nullptr)
    RaiseError(kErrBadParameter, std::string(what) + ": the floating effect is null or disposed");
  return *effect;
}

// Needs an effect that is in a view; both callers make sure of it first.
DeviceRect BoundsOf(Effect& effect) {
  DeviceRect bounds;
  effect.procs.GetBounds(effect.clientData, effect.view->handle(), &bounds);
  return bounds;
}

/// Redraws where the effect was and where it is now.
void Redraw(Effect& effect) {
  if (effect.view == nullptr) return;
  // The old bounds go first: an effect moved from 10 to 30 across to 40 to 60 needs both places
  // repainted, or its old picture would stay.
  if (effect.drawn) effect.view->Invalidate(&*effect.drawn);
  const DeviceRect now = BoundsOf(effect);
  effect.view->Invalidate(&now);
  effect.drawn = now;
}

void Hide(Effect& effect) {
  if (effect.view == nullptr) return;
  if (effect.drawn) effect.view->Invalidate(&*effect.drawn);
  effect.view = nullptr;
  effect.drawn.reset();
}

}  // namespace

namespace view_ops {

VerdFloatingEffect NewFloatingEffect(const VerdFloatingEffectProcs* procs, void* clientData) {
  // The size must match exactly because the whole record is copied below; the caller's may go
  // afterwards. ViewClosed may be null.
  if (procs == nullptr || procs->size != sizeof(VerdFloatingEffectProcs) ||
      procs->Draw == nullptr || procs->GetBounds == nullptr)
    RaiseError(kErrBadParameter,
               "making a floating effect: the procedures are null, of another size or lack "
               "Draw or GetBounds");
  auto effect = std::make_unique<Effect>(Effect{*procs, clientData});
  const auto handle = reinterpret_cast<VerdFloatingEffect>(effect.get());
  Effects().emplace(handle, std::move(effect));
  return handle;
}

void DisposeFloatingEffect(VerdFloatingEffect handle) {
  Effect* effect = Find(handle);
  if (effect == nullptr) return;
  // Hidden while the record still exists, so that the area it last covered is repainted without
  // it.
  Hide(*effect);
  Effects().erase(handle);
}

void ShowFloatingEffect(VerdFloatingEffect handle, VXPageView pageView) {
  Effect& effect = Of(handle, "showing a floating effect");
  PageViewPort& view = PageViewPort::FromHandle(pageView, "showing a floating effect");
  if (effect.view == &view) return;
  Hide(effect);
  effect.view = &view;
  Redraw(effect);
}

void HideFloatingEffect(VerdFloatingEffect handle, VXPageView pageView) {
  Effect& effect = Of(handle, "hiding a floating effect");
  // Only handles are compared, so naming a view the effect is not in does nothing.
  if (effect.view != nullptr && effect.view->handle() == pageView) Hide(effect);
}

void UpdateFloatingEffect(VerdFloatingEffect handle) {
  Redraw(Of(handle, "updating a floating effect"));
}

}  // namespace view_ops

void DrawFloatingEffects(PageViewPort& view, DrawPort& port) {
  for (const auto& [handle, effect] : Effects()) {
    if (effect->view != &view) continue;
    // Caught for each effect on its own, so one that fails does not keep the rest from being
    // drawn.
    try {
      const StHostFrame frame;
      effect->drawn = BoundsOf(*effect);
      effect->procs.Draw(effect->clientData, view.handle(), port.handle());
    } catch (const HostError& error) {
      std::fprintf(stderr, "verdant: drawing a floating effect: %s\n", error.detail().c_str());
    }
  }
}

void ForgetFloatingEffectsOf(PageViewPort& view) {
  for (const auto& [handle, effect] : Effects()) {
    if (effect->view != &view) continue;
    // Detached before the owner is told, so a call to hide the effect from ViewClosed finds
    // nothing left to do. No area is invalidated, as the view is going.
    effect->view = nullptr;
    effect->drawn.reset();
    if (effect->procs.ViewClosed != nullptr) {
      try {
        const StHostFrame frame;
        effect->procs.ViewClosed(effect->clientData, view.handle());
      } catch (const HostError&) {
      }
    }
  }
}

}  // namespace verdant
