#include "tool_button_shelf.h"

namespace vidadi {

namespace {
std::vector<std::unique_ptr<CVXToolButton>>& Shelf() {
  static std::vector<std::unique_ptr<CVXToolButton>> buttons;
  return buttons;
}
}  // namespace

CVXToolButton* AdoptToolButton(std::unique_ptr<CVXToolButton> button) {
  Shelf().push_back(std::move(button));
  return Shelf().back().get();
}

const std::vector<std::unique_ptr<CVXToolButton>>& ShelvedToolButtons() { return Shelf(); }

bool DestroyToolButtons() {
  // The last handed over goes first: a flyout's later buttons before its first.
  auto& buttons = Shelf();
  while (!buttons.empty()) buttons.pop_back();
  return true;
}

}  // namespace vidadi
