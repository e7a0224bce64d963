#pragma once
// Page content as a list of elements: each painting operation (a path, a
// text object, an image or form) or balanced "q" ... "Q" group, with the
// state operators written before it. Removing an element keeps those
// state operators, so what follows draws as before.

#include <qpdf/QPDFObjectHandle.hh>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace verdant {

/// A rectangle in page space, in doubles.
struct PageArea {
  double left = 0, bottom = 0, right = 0, top = 0;
  bool empty = true;
  bool unbounded = false;  // extent unknown: shading, clipping text, unknown forms

  void Add(double x, double y);
  void Add(const PageArea& other);
  void Grow(double margin);
};

struct ContentElement {
  std::string state;  // state operators before it, kept when it is removed
  std::string body;   // what it paints
  PageArea area;
};

struct PageContent {
  std::vector<std::unique_ptr<ContentElement>> elements;
  std::string trailingState;  // state operators after the last element
  QPDFObjectHandle resources;
  std::string source;  // what was parsed, for messages

  /// The content as one content stream's text.
  std::string Text() const;
};

/// Parses content streams (a stream, an array of them, or null) drawn with
/// `resources` (a dictionary or null); qpdf's exceptions travel on.
std::unique_ptr<PageContent> ParsePageContent(QPDFObjectHandle contents, QPDFObjectHandle resources,
                                              std::string source);

/// How the glyphs of a font are measured for marked-content areas.
struct FontMetrics {
  bool twoByteCodes = false;
  /// The advance of a code, in 1/1000 of the font size.
  std::function<double(unsigned code)> width;
  /// Above and below the baseline, in 1/1000 of the font size.
  double ascent = 800;
  double descent = -200;
};
using FontMetricsOf = std::function<FontMetrics(QPDFObjectHandle font)>;

/// What is painted inside each marked-content id of content streams
/// ("/Tag <</MCID n>> BDC ... EMC", or a property list of the resources
/// naming one), in page space. Text is measured glyph by glyph with the
/// fonts' metrics; forms count by their boxes. Ids that paint nothing are
/// left out. qpdf's exceptions travel on.
///
/// The content of forms painted with "Do" is walked too, through the form's
/// matrix, forms inside forms down to a bound: ids inside a form count for
/// the page unless the form has its own /StructParents, in which case they
/// are the form's and go to `formAreas` (when given) under the form's
/// object, as painted on the page.
using MarkedAreas = std::map<std::int32_t, PageArea>;
using FormMarkedAreas = std::map<QPDFObjGen, MarkedAreas>;
MarkedAreas ParseMarkedContentAreas(QPDFObjectHandle contents, QPDFObjectHandle resources,
                                    const FontMetricsOf& metricsOf,
                                    FormMarkedAreas* formAreas = nullptr);

}  // namespace verdant
