/*
 * Owns the adopted handlers in one list, in order of adoption, and stamps each with the label
 * current at that moment, so a label must be set before the handlers it is meant for.
 */
#include "handlers/viewer/annot/viewer_annot_handlers.h"

#include <vector>

#include "handlers/viewer/annot/vx_annot_handler.h"

namespace vidadi {

namespace {

struct Adopted {
  std::unique_ptr<CVXAnnotHandler> handler;
  std::string_view label;
};

std::vector<Adopted>& Handlers() {
  static std::vector<Adopted> handlers;
  return handlers;
}

std::string_view gLabel;

}  // namespace

CVXAnnotHandler* AdoptViewerAnnotHandler(std::unique_ptr<CVXAnnotHandler> handler) {
  Handlers().push_back({std::move(handler), gLabel});
  return Handlers().back().handler.get();
}

void SetViewerAnnotHandlerLabel(std::string_view label) { gLabel = label; }

bool DestroyViewerAnnotHandlersLabelled(std::string_view label) {
  auto& handlers = Handlers();
  // Counting down means an erase shifts only entries already visited; an empty list never enters
  // the loop.
  for (std::size_t at = handlers.size(); at-- > 0;) {
    if (handlers[at].label != label) continue;
    handlers[at].handler.reset();  // withdrawn while its place is still taken
    handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return true;
}

}  // namespace vidadi
