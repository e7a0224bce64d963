// Dialog layout text as a script hands it over: read into a tree, or refused with the host's
// error saying where. The tree a text gives stays within the nesting the reader promises.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/scriptlayout/layout_text.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

using namespace verdant::widgets::layout;

/// Elements and measures each nest at most this deep; an operator chain is one level per link
/// of the chain, so a chain as long as the text allows still has to be walked.
int MeasureDepth(const Measure& measure) {
  int deepest = 0;
  for (const Measure::Argument& argument : measure.arguments)
    if (argument.value) deepest = std::max(deepest, MeasureDepth(*argument.value));
  return deepest + 1;
}

void Walk(const Element& element, int depth) {
  FUZZ_CHECK(depth <= kMaxLayoutDepth + 1);
  FUZZ_CHECK(!element.head.empty());
  for (const Attribute& attribute : element.attributes) {
    FUZZ_CHECK(!attribute.key.empty());
    if (attribute.kind == Attribute::Kind::kMeasure) {
      FUZZ_CHECK(attribute.measure != nullptr);
      (void)MeasureDepth(*attribute.measure);
    }
    (void)element.Text(attribute.key);
  }
  for (const Element& child : element.children) Walk(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = vidadi::fuzzing::InputText(data, size);
  try {
    const Element dialog = ReadLayoutText(text);
    FUZZ_CHECK(dialog.head == "dialog");
    Walk(dialog, 0);
  } catch (const verdant::HostError& error) {
    FUZZ_CHECK(error.code() == kErrGeneral);
    FUZZ_CHECK(error.detail().rfind("dialog layout text, at byte ", 0) == 0);
  }
  return 0;
}
