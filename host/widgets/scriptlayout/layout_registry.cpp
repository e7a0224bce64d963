/*
 * Parses layout text and keeps the resulting element trees in one shared map, from which lookups
 * hand out pointers.
 */
#include "host/widgets/scriptlayout/layout_registry.h"

#include <map>

namespace verdant::widgets::layout {

namespace {

std::map<std::string, Element>& Layouts() {
  static std::map<std::string, Element> layouts;
  return layouts;
}

}  // namespace

void RegisterLayout(const std::string& name, const std::string& text) {
  Element read = ReadLayoutText(text);
  Layouts()[name] = std::move(read);
}

const Element* FindLayout(const std::string& name) {
  const auto found = Layouts().find(name);
  // Adding other names leaves this pointer valid; registering the same name again rewrites the
  // tree behind it.
  return found == Layouts().end() ? nullptr : &found->second;
}

}  // namespace verdant::widgets::layout
