#include "types/markup/pd_squiggly.h"

#include <cmath>
#include <string>

#include "appearance/writer/content_stream_writer.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "model/props/property_names.h"
#include "types/markup/squiggly_pattern.h"

namespace vidadi {

namespace {

// One frame unit is s / 2.5 along the base line and s / 4.5 across it (s:
// the quad's edge size), so a wave period of 10 units is 4 s on the page.
constexpr double kAlongUnits = 2.5;
constexpr double kAcrossUnits = 4.5;
// The band the pattern fills is one cell high.
constexpr double kBandHeight = 12;
constexpr int kFormRotation = 0;

SXAtom BaseSpaceOf(const ColorValue& color) {
  if (color.space == kColorRGB) return pdf_names::gDeviceRGB.Get();
  if (color.space == kColorCMYK) return pdf_names::gDeviceCMYK.Get();
  return pdf_names::gDeviceGray.Get();
}

SXAtom Atom(const std::string& name) { return gHost.core->InternAtom(name.c_str()); }

}  // namespace

std::size_t CPDSquiggly::DrawQuads(CContentStreamWriter& writer,
                                   const std::vector<FixedQuad>& quads, const ColorValue& color) {
  SetOpacityState(writer);
  const ZilDoc doc = GetZilDoc();
  const SXAtom base = BaseSpaceOf(color);
  const SXAtom spaceName = Atom(std::string("Pattern+") + gHost.core->AtomText(base));
  // One pattern and one colour space serve every quad of this appearance.
  const ZilObj pattern = NewSquigglyPattern(doc);
  const ZilObj space = NewPatternColorSpace(doc, base);
  std::size_t drawn = 0;
  for (std::size_t n = 0; n < quads.size(); ++n) {
    const FixedQuad& quad = quads[n];
    FixedPoint start{}, end{};
    BaseLineOf(quad, baseLine(), start, end);
    const double s = DoubleFromFixed(QuadEdgeSize(quad));
    // A quad without a right edge has no wave size; it is left out rather
    // than divided by.
    if (!(s > 0)) continue;
    const double dx = DoubleFromFixed(end.x) - DoubleFromFixed(start.x);
    const double dy = DoubleFromFixed(end.y) - DoubleFromFixed(start.y);
    const double length = std::hypot(dx, dy);
    const double theta = std::atan2(dy, dx);
    const double along = s / kAlongUnits, across = s / kAcrossUnits;

    CContentStreamWriter wave;
    wave.AddColorSpaceResource(spaceName, kNullAtom, space);
    wave.AddPatternResource(property_names::gSquiggly.Get(), kNullAtom, pattern);
    wave.SetFillColorSpace(spaceName);
    wave.SetFillPatternColor(property_names::gSquiggly.Get(), color);
    wave.Rect(0.0, 0.0, length / along, kBandHeight);
    wave.Fill();
    const ZilObj form = wave.MakeFormXObject(doc, kFormRotation);
    if (gHost.zil->ObjectType(form) != kZilStream)
      RaiseHostError(kErrGeneral, "the squiggly underline's wave could not be drawn");

    const SXAtom formName = Atom("F" + std::to_string(n));
    writer.AddXObjectResource(formName, kNullAtom, form);
    writer.SaveGState();
    writer.ConcatMatrix(FixedMatrix{FixedFromDouble(along * std::cos(theta)),
                                    FixedFromDouble(along * std::sin(theta)),
                                    FixedFromDouble(-across * std::sin(theta)),
                                    FixedFromDouble(across * std::cos(theta)), start.x, start.y});
    writer.PaintXObject(formName, false);
    writer.RestoreGState();
    ExtendBoxForRoundEnds(writer, quad);
    ++drawn;
  }
  return drawn;
}

}  // namespace vidadi
