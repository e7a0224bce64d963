/*
 * Builds the style a creation tool starts from and hands its border to a content writer.
 * ReadToolStyle sets fallbacks first and lets each usable factory default replace one, while
 * OutlineToolStyle builds a fixed style without asking the factory. DashOf turns the dash fields
 * of a border record into a writer's pattern, and ApplyBorder sends that pattern along with the
 * width.
 */
#include "appearance/borders/tool_style.h"

#include <algorithm>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

CachedAtom& gSolid = pdf_names::gS;
CachedAtom& gDashed = pdf_names::gD;
CachedAtom& gEffectStyleProperty = property_names::gBorderEffectStyle;
CachedAtom& gEffectIntensityProperty = property_names::gBorderEffectIntensity;

constexpr Fixed kOutlineWidth = Fixed::FromRaw(0x8000);  // 0.5
constexpr Fixed kDefaultBorderWidth = Fixed::FromInt(1);

/// The entry when the dictionary holds a non-empty one, else null.
CAgg* Entry(CAgg& dict, CachedAtom& key) {
  // Testing first keeps a mere lookup from adding the key. The pointer returned below refers into
  // dict and must not outlive it.
  if (!dict.HasEntryByAtom(key.Get())) return nullptr;
  CAgg& entry = dict.EntryByAtom(key.Get());
  return entry.GetKind() == kAggEmpty ? nullptr : &entry;
}

}  // namespace

ToolStyle ReadToolStyle(SXAtom subtype, SXAtom intent) {
  CAgg defaults;
  if (CPDAnnotFactory* factory = AnnotFactory())
    factory->GetDefaultProperties(subtype, intent, defaults);
  // Without a factory nothing has filled defaults; making it a dictionary lets the lookups below
  // run, find nothing and leave the fallbacks in place.
  defaults.AsAtomDict();
  ToolStyle style;
  style.effect.style = gSolid.Get();
  if (CAgg* v = Entry(defaults, gEffectStyleProperty)) style.effect.style = v->AsAtom();
  if (CAgg* v = Entry(defaults, gEffectIntensityProperty))
    style.effect.intensity = Fixed::FromDouble(v->AsDouble());
  style.border.style = gSolid.Get();
  style.border.width = kDefaultBorderWidth;
  if (CAgg* v = Entry(defaults, property_names::gStyle)) style.border.style = v->AsAtom();
  if (CAgg* v = Entry(defaults, property_names::gWidth))
    style.border.width = Fixed::FromDouble(v->AsDouble());
  CAgg* dash = Entry(defaults, property_names::gDash);
  // An array too long for the record is passed over whole, not cut, and the size test keeps the
  // loop inside border.dash. With "D" and the lengths 3 and 2, dashCount becomes 2 and dash starts
  // 3, 2.
  if (style.border.style == gDashed.Get() && dash != nullptr &&
      dash->AsArray().size() <= static_cast<std::size_t>(kMaxDashCount)) {
    CAggArray& values = dash->AsArray();
    style.border.dashCount = static_cast<std::int32_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
      style.border.dash[i] = Fixed::FromDouble(values[i].AsDouble());
  }
  if (CAgg* v = Entry(defaults, property_names::gFillColor)) style.fill = v->AsColor();
  if (CAgg* v = Entry(defaults, property_names::gStrokeColor)) style.stroke = v->AsColor();
  if (CAgg* v = Entry(defaults, property_names::gArrowBegin)) style.beginEnding = v->AsAtom();
  if (CAgg* v = Entry(defaults, property_names::gArrowEnd)) style.endEnding = v->AsAtom();
  return style;
}

ToolStyle OutlineToolStyle() {
  ToolStyle style;
  style.effect = {gSolid.Get(), Fixed{}};
  style.border.style = gSolid.Get();
  style.border.width = kOutlineWidth;
  // Red 0, green 0 and blue 1; fill is not touched and so keeps kColorNone.
  SetColorValue(style.stroke, kColorRGB, Fixed{}, Fixed{}, Fixed::FromInt(1), Fixed{});
  return style;
}

CContentStreamWriter::DashPattern DashOf(const BorderStyleRec& border) {
  CContentStreamWriter::DashPattern dash;
  // The record's count is not trusted as a copy length: below 0 it gives an empty pattern, above
  // kMaxDashCount it stops at that many.
  dash.count = std::clamp(border.dashCount, 0, kMaxDashCount);
  std::copy_n(border.dash.begin(), dash.count, dash.values.begin());
  return dash;
}

void ApplyBorder(CContentStreamWriter& writer, const BorderStyleRec& border) {
  // Set even when there are no dashes, so that a pattern from an earlier border does not carry
  // over.
  writer.SetDash(DashOf(border));
  writer.SetLineWidth(border.width);
}

bool IsNoColor(const ColorValue& color) { return color.space == kColorNone; }

}  // namespace vidadi
