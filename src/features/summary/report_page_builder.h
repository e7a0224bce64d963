#pragma once
// Lays a report out into a new document: rich text flowing down a cursor
// rectangle with indents and columns, rules, images, a running header and
// footer, and for comment summaries a picture of each commented page with
// connector lines or labels from each comment's place to its text.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "appearance/pageform/object_copy.h"
#include "appearance/textwriter/text_services_session.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "core/agg/color_value.h"
#include "features/summary/report_text_style.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class ReportPageImage;

class ReportPageBuilder {
 public:
  /// A new document with its first page; null boxes take US Letter and the
  /// media box inset by 36 points. Host errors travel on.
  static std::unique_ptr<ReportPageBuilder> Create(const FixedRect* media,
                                                   const FixedRect* content);
  ~ReportPageBuilder();
  ReportPageBuilder(const ReportPageBuilder&) = delete;
  ReportPageBuilder& operator=(const ReportPageBuilder&) = delete;

  /// The report's document; it stays the builder's unless TakeDoc is called.
  PDDoc GetDoc() const { return doc_; }
  /// Closes the current page and hands the document over: the builder then
  /// neither writes nor closes it.
  PDDoc Finish();

  void NewPage();
  void ClosePage();

  /// What WriteText is to draw beside the text.
  struct Association {
    PDPage page = nullptr;          // a page of the commented document
    std::optional<FixedRect> rect;  // the comment's rectangle on it
    bool drawConnector = true;
    std::optional<CAgg> label;             // a label on the page's picture
    std::optional<FixedPoint> labelPoint;  // where it goes (else the rect's corner)
  };
  /// Writes the rich text (an array of spans) and answers the rectangle of
  /// the first block written ({1, -1, -1, 1} when nothing was).
  FixedRect WriteText(CAgg& richText, const Association& association, bool continuous);

  void Divide(Fixed width, bool newPageAllowed);
  void SetAbsIndent(double amount);
  double GetAbsIndent() const { return style_.indent; }
  void Indent(double amount, ZilObj image, std::int32_t imageWidth, std::int32_t imageHeight);
  void Outdent(double amount);

  void SetHeaderText(CAgg& richText);
  void SetFooterText(CAgg& richText);

  /// Widths of the columns from left to right; false (nothing changed) when
  /// they add up to more than the content box.
  bool SetColumns(const std::vector<double>& widths);
  /// The width of the box, then of every column after the first.
  std::vector<double> GetColumnWidths() const;

  /// Draws an image `width` points wide (height by its aspect) in a column.
  void PlaceImage(double width, ZilObj image, std::int32_t imageWidth, std::int32_t imageHeight,
                  std::int32_t column, bool advance);

  ReportTextStyle& style() { return style_; }
  /// Text starts at `textLeft` on this page (the left part shows a page's
  /// picture), until the page ends.
  void ShowBeside(double textLeft);
  bool joinAssocs() const { return joinAssocs_; }
  void SetJoinAssocs(bool join) { joinAssocs_ = join; }

  ZilDoc zilDoc() const { return zilDoc_; }
  const FixedRect& mediaBox() const { return media_; }
  const FixedRect& contentBox() const { return content_; }
  /// The top of the free space on the current page.
  Fixed TextTop() const { return Fixed::FromDouble(cursor_.y); }

 private:
  struct Cursor {
    double x = 0, y = 0, right = 0, bottom = 0;
  };
  struct Column {
    double left = 0, y = 0, right = 0;
  };
  struct RunningText {
    bool present = false;
    CAgg text;
    ReportTextStyle style;
    double height = 0;  // footer only: the room kept at the page bottom
  };

  ReportPageBuilder(const FixedRect& media, const FixedRect& content);
  void OpenPage();
  void DrawHeader();
  void DrawFooter();
  /// The x where text starts: the cursor's, or the middle of the content
  /// box once the indent passes it.
  double IndentedX() const;
  bool OverIndented() const;
  void SetIndentFromStyle();
  /// Lays the spans out in a box of the width at the top y; answers the
  /// height taken, or a negative one when the text is taller than `room`.
  double LayOut(CAgg& spans, double left, double top, double right, double room);
  CAgg StyledSpans(CAgg& richText, const ReportTextStyle& style) const;
  double MeasureHeight(CAgg& spans, double width);
  void CloseCurrent();

  PDDoc doc_ = nullptr;
  ZilDoc zilDoc_ = nullptr;
  bool owned_ = true;
  FixedRect media_{};
  FixedRect content_{};
  PDPage page_ = nullptr;
  CContentStreamWriter writer_;
  TextServicesSession text_;
  Cursor cursor_;
  ReportTextStyle style_;
  RunningText header_;
  RunningText footer_;
  std::vector<Column> columns_;
  std::int32_t imageCount_ = 0;
  bool drawingRunningText_ = false;
  bool pageHasBody_ = false;  // more than the header was written on the page
  double sideLeft_ = 0;       // where text starts beside a picture; 0 without one
  bool joinAssocs_ = false;
  std::unique_ptr<ReportPageImage> held_;  // the picture of the held page
  ObjectCopyMap copies_;                   // what the pages' pictures copied so far
  friend class ReportPageImage;
};

}  // namespace vidadi
