#pragma once
// Floating effects over page views: the owners' pictures drawn above the
// pages, the comments and the overlay at every repaint, their old and new
// bounds drawn again as they change. Main thread only.

#include <QPainter>

#include "host/records/page_view_port.h"
#include "verd_view_ui_table.h"

namespace verdant {

class DrawPort;

namespace view_ops {
VerdFloatingEffect NewFloatingEffect(const VerdFloatingEffectProcs* procs, void* clientData);
void DisposeFloatingEffect(VerdFloatingEffect effect);
void ShowFloatingEffect(VerdFloatingEffect effect, VXPageView pageView);
void HideFloatingEffect(VerdFloatingEffect effect, VXPageView pageView);
void UpdateFloatingEffect(VerdFloatingEffect effect);
}  // namespace view_ops

/// Draws the effects shown in a view into its paint pass's port.
void DrawFloatingEffects(PageViewPort& view, DrawPort& port);
/// A view goes: its effects are hidden and their owners told.
void ForgetFloatingEffectsOf(PageViewPort& view);

}  // namespace verdant
