#pragma once
// The picture of a commented page on its own page of a report, standing
// just before the report page whose texts describe its comments, and the
// connectors and labels that tie the two together.

#include <memory>

#include "features/summary/report_connector.h"
#include "features/summary/report_page_builder.h"

namespace vidadi {

class ReportPageImage {
 public:
  /// Inserts the picture of `source` (a page of the commented document,
  /// which the image holds a reference to) before the builder's last page,
  /// or, when the builder joins pictures to their texts, draws it on the
  /// left half of the builder's page and moves the text to the right half.
  static std::unique_ptr<ReportPageImage> Make(ReportPageBuilder& builder, PDPage source);
  ~ReportPageImage();
  ReportPageImage(const ReportPageImage&) = delete;
  ReportPageImage& operator=(const ReportPageImage&) = delete;

  /// True when `page` is the same page of the same document.
  bool Shows(PDPage page) const;
  PDPage source() const { return source_; }
  /// A point of the source page on the picture's page.
  ReportPoint Map(double x, double y) const;
  ReportBox MapRect(const FixedRect& rect) const;
  /// Draws what the association asks for between the comment's place and
  /// the text just written at `written`.
  void Associate(const ReportPageBuilder::Association& association, const FixedRect& written);

 private:
  struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  };
  ReportPageImage(ReportPageBuilder& builder, PDPage source);
  void Draw();
  void DrawLabel(const CHostText& text, ReportPoint at);
  /// Appends what the writer holds to the picture's page.
  void Flush(CContentStreamWriter& out);

  ReportPageBuilder& builder_;
  PDPage source_;
  PDPage page_ = nullptr;  // the picture's page (the builder's own when beside)
  bool beside_ = false;
  Affine map_;
};

}  // namespace vidadi
