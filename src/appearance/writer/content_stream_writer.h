#pragma once
// Accumulates the text of one PDF content stream: an appearance, an inner
// form or page contents. State operators are written only when the value
// changes; the bounding box of the drawing is tracked in form space and the
// resources the stream names are recorded, so that finishing builds a form
// XObject with its /Resources.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/agg/color_value.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

/// Which way an arc's pen runs: from its start angle to its end, or back.
enum class ArcDirection { kForward, kReverse };
/// Whether an arc begins a new subpath at its first point or carries on
/// from the current point.
enum class ArcStart { kContinue, kMoveTo };
/// The /I and /K of a transparency group.
enum class GroupIsolation { kNonIsolated, kIsolated };
enum class GroupKnockout { kOff, kOn };

class CContentStreamWriter {
 public:
  static constexpr int kMaxDashes = 10;
  struct DashPattern {
    std::array<Fixed, kMaxDashes> values{};
    std::int32_t count = 0;  // at most kMaxDashes are read
    Fixed phase;
  };
  /// One "gs" written: entry n is the resource named R<n>. Negative alphas
  /// and kNullAtom mean "not set".
  struct ExtGStateEntry {
    Fixed fillAlpha;
    Fixed strokeAlpha;
    SXAtom blend = kNullAtom;
  };
  /// A resource the stream names; a null object is looked up when the form
  /// is finished. The key is the name unless given.
  struct ResourceEntry {
    SXAtom kind = kNullAtom;
    SXAtom name = kNullAtom;
    SXAtom key = kNullAtom;
    ZilObj object;
  };

  CContentStreamWriter();
  ~CContentStreamWriter() = default;
  CContentStreamWriter(const CContentStreamWriter&) = delete;
  CContentStreamWriter& operator=(const CContentStreamWriter&) = delete;

  /// Starts a new stream. The R<n> numbering and its entries survive.
  void Reset();
  const std::string& Text() const { return output_; }

  // State.
  Fixed GetLineWidth() const { return top().lineWidth; }
  ColorValue GetFillColor() const { return top().fillColor; }
  ColorValue GetStrokeColor() const { return top().strokeColor; }
  /// The box, moved out by half the widest stroke once drawing grew it.
  FixedRect GetBBox() const;
  FixedRect GetRawBBox() const { return bbox_; }
  /// Takes the box as it stands until drawing grows it again.
  void SetBBox(const FixedRect& rect);
  /// Maps the point through the CTM and grows the box, by half the line
  /// width (scaled) when padded.
  void ExtendBBox(Fixed x, Fixed y, bool padded);

  void SaveGState();
  void RestoreGState();
  void SetLineWidth(Fixed width);
  void SetLineCap(std::int32_t cap);
  void SetLineJoin(std::int32_t join);
  void SetMiterLimit(Fixed limit);
  void SetFlatness(Fixed flatness);
  void SetDash(const DashPattern& dash);
  void ConcatMatrix(const FixedMatrix& matrix);
  void SetFillColor(const ColorValue& color);
  void SetStrokeColor(const ColorValue& color);
  void SetStrokeRGB(Fixed red, Fixed green, Fixed blue);
  void ResetGStateDefaults();
  /// Selects opacities and a blend mode through a new R<n>; negative alphas
  /// and kNullAtom keep the current value.
  void SetExtGState(Fixed fillAlpha, Fixed strokeAlpha, SXAtom blend);
  void SetFillColorSpace(SXAtom space);
  void SetFillColorN(SXAtom pattern, const std::vector<Fixed>& components);
  void SetFillPatternColor(SXAtom pattern, const ColorValue& color);
  void SetTransparencyGroup(GroupIsolation isolation, GroupKnockout knockout);

  // Paths.
  void MoveTo(Fixed x, Fixed y);
  void MoveTo(const FixedPoint& p) { MoveTo(p.x, p.y); }
  void MoveTo(double x, double y);
  void LineTo(Fixed x, Fixed y);
  void LineTo(const FixedPoint& p) { LineTo(p.x, p.y); }
  void LineTo(double x, double y);
  void CurveTo(Fixed x1, Fixed y1, Fixed x2, Fixed y2, Fixed x3, Fixed y3);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void ClosePath();
  void Rect(const FixedRect& rect);
  void Rect(Fixed x, Fixed y, Fixed width, Fixed height);
  void Rect(double x, double y, double width, double height);
  /// A closed ellipse of four curves in the box.
  void Ellipse(double x, double y, double width, double height);
  void Ellipse(Fixed x, Fixed y, Fixed width, Fixed height);
  void Ellipse(const FixedRect& rect);
  /// A circular arc in curves of at most 45 degrees, from `start` to `end`
  /// radians (counter-clockwise; kReverse runs the pen from end to start).
  void ArcTo(double cx, double cy, double radius, double start, double end, ArcDirection direction,
             ArcStart begin);
  /// A curve from the current point to the target whose controls leave each
  /// end at `angle` to the chord, at `ratio` times its length.
  void ArcCurveTo(Fixed x, Fixed y, double ratio, double angle);
  void ArcCurveTo(const FixedPoint& target, double ratio, double angle);
  /// Grows the box for that curve from p0 to p1 without writing it.
  void ExtendBBoxForCurve(const FixedPoint& p0, const FixedPoint& p1, double ratio, double angle);

  // Painting.
  void EndPath();
  void Clip();
  void Stroke();
  void Fill();
  void FillStroke();
  void CloseStroke();
  void CloseFillStroke();

  // Operands, each followed by one blank.
  void WriteNumber(Fixed value);
  void WriteInteger(std::int64_t value);
  void WriteNameOperand(SXAtom name);
  void WriteOperator(const char* op);

  // Resources and finishing (content_stream_resources.cpp).
  void AddResource(SXAtom kind, SXAtom name, SXAtom key, ZilObj object);
  void AddFontResource(SXAtom name, SXAtom key, ZilObj object);
  void AddPatternResource(SXAtom name, SXAtom key, ZilObj object);
  void AddColorSpaceResource(SXAtom name, SXAtom key, ZilObj object);
  void AddXObjectResource(SXAtom name, SXAtom key, ZilObj object);
  /// Paints a form; with `extend` its mapped /BBox grows the box.
  void PaintXObject(SXAtom name, bool extend);
  /// The output as a new stream of the document (Flate above 256 bytes);
  /// the null object when nothing was written or the host failed.
  ZilObj FinishStream(ZilDoc doc) const;
  void BuildResourceDict(ZilDoc doc, ZilObj resources) const;
  static ZilObj MakeExtGStateDict(ZilDoc doc, const ExtGStateEntry& entry);
  /// The output as a form XObject, turned by `rotation` degrees about the
  /// box's centre; the null object when empty or on a host error.
  ZilObj MakeFormXObject(ZilDoc doc, int rotation) const;
  /// Appends the output as one more content stream of the page and adds its
  /// resources to the page's; an empty writer leaves the page as it is.
  void WritePageContents(PDPage page) const;

  /// Bytes of an image from 32-bit pixels (alpha, red, green, blue in
  /// memory order) for a procedure stream: the alpha of each pixel, or its
  /// three colour bytes. The alpha pass notes whether any pixel is translucent.
  struct ImageBytes {
    enum class Mode { kAlpha, kColour };
    const std::uint8_t* next = nullptr;
    std::size_t pixelsLeft = 0;
    int phase = 0;  // colour byte 0..2 of the next pixel
    Mode mode = Mode::kAlpha;
    bool translucent = false;
  };
  static std::int32_t ImageByteSource(void* buffer, std::int32_t count, void* state);

  const std::vector<ResourceEntry>& resources() const { return resources_; }
  const std::vector<ExtGStateEntry>& extGStates() const { return extGStates_; }

 private:
  struct GState {
    FixedMatrix ctm = kIdentityFixedMatrix;
    FixedPoint current;
    FixedPoint subpathStart;
    Fixed flatness;
    std::int32_t lineCap = 0;
    DashPattern dash;
    std::int32_t lineJoin = 0;
    Fixed lineWidth = Fixed::FromInt(1);
    Fixed miterLimit = Fixed::FromInt(10);
    ColorValue fillColor;
    ColorValue strokeColor;
    SXAtom fillColorSpace = kNullAtom;
    Fixed strokeAlpha = Fixed::FromInt(1);
    Fixed fillAlpha = Fixed::FromInt(1);
    SXAtom blend = kNullAtom;  // Init sets the atom of Normal
  };

  void Init();
  GState& top() { return states_.back(); }
  const GState& top() const { return states_.back(); }
  void NoteStroke() { largestStroke_ = std::max(largestStroke_, top().lineWidth); }
  void WriteColor(const ColorValue& color, bool stroke);
  void WriteArcSegment(double cx, double cy, double radius, double start, double end,
                       ArcDirection direction, ArcStart begin);

  std::string output_;
  std::vector<GState> states_;  // the last is the top; the first is never popped
  FixedRect bbox_;
  Fixed largestStroke_;
  std::vector<ResourceEntry> resources_;  // oldest first; newest wins lookups
  std::vector<ExtGStateEntry> extGStates_;
  bool group_ = false;
  bool isolated_ = false;
  bool knockout_ = false;
  bool bboxDrawn_ = false;
};

}  // namespace vidadi
