#include "viewer_annot_handlers.h"

#include <vector>

#include "vx_annot_handler.h"

namespace vidadi {

namespace {

std::vector<std::unique_ptr<CVXAnnotHandler>>& Handlers() {
  static std::vector<std::unique_ptr<CVXAnnotHandler>> handlers;
  return handlers;
}

}  // namespace

CVXAnnotHandler* AdoptViewerAnnotHandler(std::unique_ptr<CVXAnnotHandler> handler) {
  Handlers().push_back(std::move(handler));
  return Handlers().back().get();
}

bool DestroyViewerAnnotHandlers() {
  auto& handlers = Handlers();
  while (!handlers.empty()) handlers.pop_back();
  return true;
}

}  // namespace vidadi
