#pragma once
// The host's text services for one document: laid-out plain and rich text
// appended to a content stream, measuring and fitting, and the fonts the
// laid-out content uses.

#include <cstdint>

#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg.h"
#include "verd_geometry.h"
#include "verd_text_services_table.h"
#include "verd_types.h"

namespace vidadi {

class TextServicesSession {
 public:
  TextServicesSession() = default;
  ~TextServicesSession();
  TextServicesSession(const TextServicesSession&) = delete;
  TextServicesSession& operator=(const TextServicesSession&) = delete;

  /// Opens a context for the document, closing one for another document.
  /// Reopening after Close gives a working context again.
  void Open(ZilDoc doc);
  void Close();
  bool isOpen() const { return context_ != nullptr; }
  ZilDoc document() const { return doc_; }

  void GetTextFontMetrics(VerdTextMetrics& metrics, std::uint32_t flags) const;
  void MeasureText(SXText text, const VerdTextAttributes& attributes, Fixed& width,
                   Fixed& height) const;
  /// The largest size that fits; a record of size 0 starts from the box
  /// height, at most 12 points (`small`) or 144.
  Fixed FitTextInBox(SXText text, const VerdTextAttributes* attributes, Fixed width, Fixed height,
                     bool small, Fixed minimumSize, Fixed sizeLimit) const;

  void WriteTextInBox(CContentStreamWriter& out, SXText text, const VerdTextAttributes& attributes,
                      const FixedRect& box, std::uint32_t flags) const;
  void WriteTextRun(CContentStreamWriter& out, CAgg& richText, const VerdTextAttributes& attributes,
                    const FixedRect& box, std::uint32_t flags) const;
  void WriteTextAt(CContentStreamWriter& out, SXText text, const VerdTextAttributes& attributes,
                   const FixedPoint& origin, std::uint32_t flags) const;
  /// Adds the fonts laid-out content refers to as the writer's resources.
  void CollectTextFonts(CContentStreamWriter& out) const;

 private:
  const VerdTextServicesTable& Services() const;
  /// Raises when no context is open.
  void RequireContext() const;
  /// Appends what a layout call answers, with the writer's state at the
  /// defaults the host's content assumes.
  template <typename Layout>
  void AppendLayout(CContentStreamWriter& out, Layout&& layout) const;

  VerdTextContext context_ = nullptr;
  ZilDoc doc_ = nullptr;
};

}  // namespace vidadi
