// The writer's life cycle, operands and graphics-state operators.
#include "appearance/writer/content_stream_writer.h"

#include <algorithm>
#include <limits>

#include "core/color/color_value_ops.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/pdf_number_text.h"

namespace vidadi {
namespace {

// The box starts inside out, each edge at the opposite extreme, so that taking the minimum or
// maximum with a first point replaces every edge.
constexpr FixedRect kEmptyBBox{Fixed::FromRaw(std::numeric_limits<std::int32_t>::max()),
                               Fixed::FromRaw(std::numeric_limits<std::int32_t>::min()),
                               Fixed::FromRaw(std::numeric_limits<std::int32_t>::min()),
                               Fixed::FromRaw(std::numeric_limits<std::int32_t>::max())};

// Compares only the values in use, so leftovers beyond the count do not make two patterns differ.
// The clamp keeps the comparison inside the arrays when a count is out of range.
bool SameDash(const CContentStreamWriter::DashPattern& a,
              const CContentStreamWriter::DashPattern& b) {
  if (a.count != b.count || a.phase != b.phase) return false;
  const int count = std::clamp(a.count, 0, CContentStreamWriter::kMaxDashes);
  return std::equal(a.values.begin(), a.values.begin() + count, b.values.begin());
}

}  // namespace

CContentStreamWriter::CContentStreamWriter() { Init(); }

// Serves both the constructor and Reset. extGStates_ is deliberately not cleared: if the last
// stream used R0 and R1, the next one starts at R2, and BuildResourceDict still lists all three.
void CContentStreamWriter::Init() {
  output_.clear();
  // One base state has to exist at all times, since top() reads the back of the vector unchecked.
  states_.assign(1, GState{});
  // PDF starts out with the Normal blend mode, so asking SetExtGState for Normal in a fresh stream
  // writes nothing.
  states_.front().blend = pdf_names::gNormal.Get();
  bbox_ = kEmptyBBox;
  largestStroke_ = Fixed{};
  resources_.clear();
  group_ = isolated_ = knockout_ = false;
  bboxDrawn_ = false;
}

void CContentStreamWriter::Reset() { Init(); }

// The trailing blank separates this operand from whatever follows, so callers write operands in
// order and then the operator, with no separators of their own.
void CContentStreamWriter::WriteNumber(Fixed value) {
  output_ += FixedText(value, kNumberDigits);
  output_ += ' ';
}

void CContentStreamWriter::WriteInteger(std::int64_t value) {
  output_ += std::to_string(value);
  output_ += ' ';
}

void CContentStreamWriter::WriteNameOperand(SXAtom name) {
  output_ += FormatName(name);
  output_ += ' ';
}

void CContentStreamWriter::WriteOperator(const char* op) {
  output_ += op;
  output_ += '\n';
}

void CContentStreamWriter::SaveGState() {
  // The new state starts as a copy of the current one, matching what "q" does in the viewer.
  states_.push_back(top());
  WriteOperator("q");
}

void CContentStreamWriter::RestoreGState() {
  if (states_.size() <= 1) return;  // an unbalanced Q would make the stream invalid
  // The remembered values go back along with the viewer's. If the width was 1 before "q" and 2
  // inside, it counts as 1 again here, and a later request for 2 is written anew.
  states_.pop_back();
  WriteOperator("Q");
}

// Like the setters below, compares with the remembered value, writes on a difference and then
// remembers the new value. A fresh state already holds PDF's default of 1, so asking for 1 writes
// nothing.
void CContentStreamWriter::SetLineWidth(Fixed width) {
  if (width == top().lineWidth) return;
  WriteNumber(width);
  WriteOperator("w");
  top().lineWidth = width;
}

void CContentStreamWriter::SetLineCap(std::int32_t cap) {
  if (cap == top().lineCap) return;
  WriteInteger(cap);
  WriteOperator("J");
  top().lineCap = cap;
}

void CContentStreamWriter::SetLineJoin(std::int32_t join) {
  if (join == top().lineJoin) return;
  WriteInteger(join);
  WriteOperator("j");
  top().lineJoin = join;
}

void CContentStreamWriter::SetMiterLimit(Fixed limit) {
  if (limit == top().miterLimit) return;
  WriteNumber(limit);
  WriteOperator("M");
  top().miterLimit = limit;
}

void CContentStreamWriter::SetFlatness(Fixed flatness) {
  if (flatness == top().flatness) return;
  WriteNumber(flatness);
  WriteOperator("i");
  top().flatness = flatness;
}

void CContentStreamWriter::SetDash(const DashPattern& dash) {
  DashPattern bounded = dash;
  // Bounded before the comparison and the loop, so a count of 12 is read as 10 and a negative one
  // as 0, which means a solid line.
  bounded.count = std::clamp(dash.count, 0, kMaxDashes);
  if (SameDash(bounded, top().dash)) return;
  output_ += '[';
  for (int i = 0; i < bounded.count; ++i) WriteNumber(bounded.values[i]);
  // Each number leaves its own blank, so two dashes come out as "[3 2 ] 0 d"; the blank before the
  // bracket is harmless in PDF.
  output_ += "] ";
  WriteNumber(bounded.phase);
  WriteOperator("d");
  top().dash = bounded;
}

// Written on every call, even for the identity, because "cm" adds to the current matrix instead of
// replacing it.
void CContentStreamWriter::ConcatMatrix(const FixedMatrix& m) {
  for (const Fixed value : {m.a, m.b, m.c, m.d, m.h, m.v}) WriteNumber(value);
  WriteOperator("cm");
  // "cm" applies the new matrix before the current one.
  const FixedMatrix previous = top().ctm;
  // The old matrix is copied first because the result goes into the same place. With a CTM that
  // doubles and a new shift of 10, the point 0 moves to 10 and then to 20.
  gHost.support->ConcatFixedMatrix(&top().ctm, &previous, &m);
}

void CContentStreamWriter::WriteColor(const ColorValue& color, bool stroke) {
  const std::string text = ToOperator(color, stroke);
  // When the colour has no operator text, no line is written at all.
  if (!text.empty()) WriteOperator(text.c_str());
}

void CContentStreamWriter::SetFillColor(const ColorValue& color) {
  if (ColorValuesEqual(&color, &top().fillColor)) return;
  WriteColor(color, false);
  top().fillColor = color;
}

void CContentStreamWriter::SetStrokeColor(const ColorValue& color) {
  if (ColorValuesEqual(&color, &top().strokeColor)) return;
  WriteColor(color, true);
  top().strokeColor = color;
}

// Equal channels are stored as gray: 0.5, 0.5, 0.5 becomes the single component 0.5. Repeated
// calls then compare equal in SetStrokeColor and write nothing.
void CContentStreamWriter::SetStrokeRGB(Fixed red, Fixed green, Fixed blue) {
  ColorValue color;
  if (red == green && green == blue)
    SetColorValue(color, kColorGray, red, Fixed{}, Fixed{}, Fixed{});
  else
    SetColorValue(color, kColorRGB, red, green, blue, Fixed{});
  SetStrokeColor(color);
}

// Goes through the setters, so only values that differ from the defaults are written. The CTM, the
// opacities and the blend mode are left alone.
void CContentStreamWriter::ResetGStateDefaults() {
  const ColorValue black;
  SetFillColor(black);
  SetStrokeColor(black);
  SetFlatness(Fixed{});
  SetLineCap(0);
  SetDash(DashPattern{});
  SetLineJoin(0);
  SetLineWidth(Fixed::FromInt(1));
  SetMiterLimit(Fixed::FromInt(10));
}

void CContentStreamWriter::SetExtGState(Fixed fillAlpha, Fixed strokeAlpha, SXAtom blend) {
  GState& state = top();
  // A value that is not set counts as unchanged. With opacities at 1, a call with 0.5, 0.5 and no
  // blend writes "/R0 gs"; a following call with negative alphas and Normal writes nothing and
  // uses up no number.
  const bool fillSame = fillAlpha.raw < 0 || fillAlpha == state.fillAlpha;
  const bool strokeSame = strokeAlpha.raw < 0 || strokeAlpha == state.strokeAlpha;
  const bool blendSame = blend == kNullAtom || blend == state.blend;
  if (fillSame && strokeSame && blendSame) return;
  // The name is taken from the size before the entry is added, so that the number equals the
  // entry's index in BuildResourceDict.
  const std::string name = "R" + std::to_string(extGStates_.size());
  WriteNameOperand(gHost.core->InternAtom(name.c_str()));
  WriteOperator("gs");
  extGStates_.push_back({fillAlpha, strokeAlpha, blend});
  if (fillAlpha.raw >= 0) state.fillAlpha = fillAlpha;
  if (strokeAlpha.raw >= 0) state.strokeAlpha = strokeAlpha;
  if (blend != kNullAtom) state.blend = blend;
}

void CContentStreamWriter::SetFillColorSpace(SXAtom space) {
  if (space == top().fillColorSpace) return;
  WriteNameOperand(space);
  WriteOperator("cs");
  top().fillColorSpace = space;
}

// The "scn" operator takes the colour components first and the pattern name last. An empty list
// writes the name alone, the form a coloured tiling pattern needs.
void CContentStreamWriter::SetFillColorN(SXAtom pattern, const std::vector<Fixed>& components) {
  for (const Fixed component : components) WriteNumber(component);
  WriteNameOperand(pattern);
  WriteOperator("scn");
}

// The number of components follows the colour's space: three for RGB, four for CMYK and one for
// anything else, such as gray.
void CContentStreamWriter::SetFillPatternColor(SXAtom pattern, const ColorValue& color) {
  const auto& c = color.components;
  if (color.space == kColorRGB)
    SetFillColorN(pattern, {c[0], c[1], c[2]});
  else if (color.space == kColorCMYK)
    SetFillColorN(pattern, {c[0], c[1], c[2], c[3]});
  else
    SetFillColorN(pattern, {c[0]});
}

// Writes nothing to the stream; MakeFormXObject turns the flags into a /Group entry, so any time
// before that call will do. Reset clears them, and the next stream has to ask again.
void CContentStreamWriter::SetTransparencyGroup(GroupIsolation isolation, GroupKnockout knockout) {
  group_ = true;
  isolated_ = isolation == GroupIsolation::kIsolated;
  knockout_ = knockout == GroupKnockout::kOn;
}

}  // namespace vidadi
