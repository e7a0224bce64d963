#include "host/text/layout/fallback/shaping_face.h"

#include <hb-ot.h>

#include <cctype>

#include "host/runtime/core/host_errors.h"

namespace verdant::text_layout {

namespace {

// Shares of the em used when a font leaves a metric out.
constexpr double kDefaultAscent = 0.8;
constexpr double kDefaultDescent = -0.2;
constexpr double kDefaultCapHeight = 0.7;
constexpr double kDefaultUnderline = -0.1;
constexpr double kDefaultStrikeout = 0.3;
constexpr double kDefaultStroke = 0.05;

double Metric(hb_font_t* font, hb_ot_metrics_tag_t tag, double fallback) {
  hb_position_t value = 0;
  return hb_ot_metrics_get_position(font, tag, &value) ? value : fallback;
}

std::string NameOf(hb_face_t* face) {
  char buffer[128];
  unsigned int size = sizeof buffer;
  hb_ot_name_get_utf8(face, HB_OT_NAME_ID_POSTSCRIPT_NAME, HB_LANGUAGE_INVALID, &size, buffer);
  std::string name;
  for (const char* c = buffer; *c != 0; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-') name += *c;
  return name.empty() ? std::string("Font") : name;
}

}  // namespace

ShapingFace::ShapingFace(FontLocation location) : location_(std::move(location)) {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(location_.path.c_str());
  if (blob == nullptr)
    RaiseError(kErrGeneral, "text layout: cannot read the font file " + location_.path);
  face_ = hb_face_create(blob, static_cast<unsigned int>(location_.index));
  hb_blob_destroy(blob);
  if (hb_face_get_glyph_count(face_) == 0) {
    hb_face_destroy(face_);
    RaiseError(kErrGeneral, "text layout: " + location_.path + " face " +
                                std::to_string(location_.index) + " has no glyphs");
  }
  font_ = hb_font_create(face_);
  unitsPerEm_ = hb_face_get_upem(face_);
  const double em = unitsPerEm_;
  ascender_ = Metric(font_, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, kDefaultAscent * em);
  descender_ = Metric(font_, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, kDefaultDescent * em);
  lineGap_ = Metric(font_, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, 0);
  capHeight_ = Metric(font_, HB_OT_METRICS_TAG_CAP_HEIGHT, kDefaultCapHeight * em);
  if (capHeight_ <= 0) capHeight_ = kDefaultCapHeight * em;
  underlineOffset_ = Metric(font_, HB_OT_METRICS_TAG_UNDERLINE_OFFSET, kDefaultUnderline * em);
  strikeoutOffset_ = Metric(font_, HB_OT_METRICS_TAG_STRIKEOUT_OFFSET, kDefaultStrikeout * em);
  strokeSize_ = Metric(font_, HB_OT_METRICS_TAG_UNDERLINE_SIZE, kDefaultStroke * em);
  if (strokeSize_ <= 0) strokeSize_ = kDefaultStroke * em;
  postScriptName_ = NameOf(face_);
}

ShapingFace::~ShapingFace() {
  hb_font_destroy(font_);
  hb_face_destroy(face_);
}

bool ShapingFace::HasCharacter(char32_t character) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(font_, character, &glyph) && glyph != 0;
}

double ShapingFace::Advance(std::uint32_t glyph) const {
  return hb_font_get_glyph_h_advance(font_, glyph);
}

}  // namespace verdant::text_layout
