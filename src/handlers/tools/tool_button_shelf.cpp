#include "handlers/tools/tool_button_shelf.h"

namespace vidadi {

namespace {

std::vector<std::unique_ptr<CVXToolButton>>& Shelf() {
  static std::vector<std::unique_ptr<CVXToolButton>> buttons;
  return buttons;
}

// The label of each kept button, at the same index.
std::vector<std::string_view>& Labels() {
  static std::vector<std::string_view> labels;
  return labels;
}

std::string_view gLabel;

}  // namespace

CVXToolButton* AdoptToolButton(std::unique_ptr<CVXToolButton> button) {
  Shelf().push_back(std::move(button));
  Labels().push_back(gLabel);
  return Shelf().back().get();
}

const std::vector<std::unique_ptr<CVXToolButton>>& ShelvedToolButtons() { return Shelf(); }

void SetToolButtonLabel(std::string_view label) { gLabel = label; }

bool DestroyToolButtonsLabelled(std::string_view label) {
  // The last handed over goes first: a flyout's later buttons before its first.
  auto& buttons = Shelf();
  auto& labels = Labels();
  for (std::size_t at = buttons.size(); at-- > 0;) {
    if (labels[at] != label) continue;
    const auto offset = static_cast<std::ptrdiff_t>(at);
    buttons[at].reset();  // destroyed while its place is still taken
    buttons.erase(buttons.begin() + offset);
    labels.erase(labels.begin() + offset);
  }
  return true;
}

bool DestroyToolButtons() {
  auto& buttons = Shelf();
  while (!buttons.empty()) buttons.pop_back();
  Labels().clear();
  return true;
}

}  // namespace vidadi
