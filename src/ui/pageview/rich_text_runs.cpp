/*
 * Fills in the font, size and colour of rich-text runs before they are drawn. The colour is
 * converted once, then PrepareRun works through the runs one at a time. Runs must pass through
 * only once: a second pass would add the font again and read the finished size as tenths.
 */
#include "ui/pageview/rich_text_runs.h"

#include <array>
#include <cmath>
#include <optional>

#include "appearance/richtext/css_names.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/color/color_value_ops.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

constexpr std::size_t kFontNameCapacity = 256;
constexpr double kTenths = 10;

HostScript ScriptOf(CAgg& run) {
  if (!run.HasEntryByAtom(property_names::gText.Get())) return kTextHostScript;
  return TextString::ClassifyUnicode(run.EntryByAtom(property_names::gText.Get()).AsTextString());
}

double ScaledSize(CAgg& run, double fontSize, double scale) {
  const double given = run.HasEntryByAtom(property_names::gTextSize.Get())
                           ? run.EntryByAtom(property_names::gTextSize.Get()).AsDouble()
                           : 0;
  // With a font size of 10 and a scale of 1, a given 15 becomes 15 and a given -2 becomes 20.
  if (given > 0) return given / kTenths * fontSize * scale;
  if (given < 0) return std::fabs(given) * fontSize * scale;
  return fontSize * scale;
}

void PrepareRun(CAgg& run, std::int32_t fontClass, double scale, const ColorValue* color) {
  const HostScript script = ScriptOf(run);
  if (run.HasEntryByAtom(property_names::gFontWeight.Get()))
    run.EntryByAtom(property_names::gFontWeight.Get()).ConvertTo(kAggInt);
  if (run.HasEntryByAtom(property_names::gFontStyle.Get())) {
    SXAtom& style = run.EntryByAtom(property_names::gFontStyle.Get()).AsAtom();
    if (style == kNullAtom) style = css_names::gNormal.Get();
  }
  std::array<char, kFontNameCapacity> name{};
  double fontSize = 0;
  gHost.verdViewUI->GetUIFont(script, fontClass, name.data(), name.size(), &fontSize);
  // Added at the end, so the families the run already names stay ahead of it.
  run.EntryByAtom(property_names::gFontFamily.Get())
      .AsArray()
      .PushBack(CAgg(gHost.core->InternAtom(name.data())));
  // The right side is evaluated first, so the run's given size is read before it is overwritten.
  run.EntryByAtom(property_names::gTextSize.Get()) = CAgg(ScaledSize(run, fontSize, scale));
  if (color != nullptr && !run.HasEntryByAtom(property_names::gTextColor.Get()))
    run.EntryByAtom(property_names::gTextColor.Get()) = CAgg(*color);
}

}  // namespace

void PrepareRichTextRuns(CAgg& runs, std::int32_t fontClass, double scale,
                         const ColorValue* color) {
  std::optional<ColorValue> rgb;
  if (color != nullptr) {
    // A copy is converted, which leaves the caller's colour as it was.
    rgb = *color;
    ConvertTo(*rgb, kColorRGB);
  }
  for (CAgg& run : runs.AsArray()) PrepareRun(run, fontClass, scale, rgb ? &*rgb : nullptr);
}

}  // namespace vidadi
