/*
 * Keeps a growing list of span styles and gives each one an index, a layout style resolved over
 * the base, and a Qt character format. The index travels inside the format as a user property,
 * which is how a piece of the document finds its way back to its exact style. Fonts come from the
 * file that the layout's own fallback picks, so Qt draws with the face the layout measured.
 */
#include "host/comments/textedit/edit_styles.h"

#include <QColor>
#include <QFontDatabase>
#include <QString>

#include <map>
#include <string>

#include "host/text/layout/fallback/font_fallback.h"
#include "host/text/layout/service/text_styles.h"

namespace verdant::text_edit {

namespace {

constexpr int kStyleIndexProperty = QTextFormat::UserProperty + 1;

/// The family Qt knows a font file by, registering the file once.
QString FamilyOfFile(const std::string& path) {
  // The cache also keeps failures: a file Qt can't load is stored with an empty family and not
  // tried again.
  static std::map<std::string, QString> families;
  const auto found = families.find(path);
  if (found != families.end()) return found->second;
  QString family;
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(path));
  if (id >= 0) {
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    if (!names.isEmpty()) family = names.front();
  }
  families.emplace(path, family);
  return family;
}

}  // namespace

QFont QtFontOf(const text_layout::TextStyle& style) {
  const text_layout::ShapingFace& face = text_layout::FontFallback::Instance().Match(style.font);
  QFont font(FamilyOfFile(face.location().path));
  font.setBold(style.font.bold);
  font.setItalic(style.font.italic);
  // The layout measures unhinted outlines; hinting would move the glyphs.
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferOutline);
  // The editor's layout device has 72 dots per inch: points are pixels.
  font.setPointSizeF(style.size);
  font.setUnderline(style.underline);
  font.setStrikeOut(style.strikethrough);
  return font;
}

EditStyles::EditStyles(text_layout::TextStyle base) : base_(std::move(base)) {
  // The empty span style takes index 0, so a format without an index falls back to the plain base
  // style.
  IndexOf(rich_contents::RichSpanStyle{});
}

// Equal styles share one index, found by a linear search. Entries are only appended, to both lists
// together, so an index stays valid for the object's life. References from SpanStyle or
// LayoutStyle may not: an append can move the elements.
int EditStyles::IndexOf(const rich_contents::RichSpanStyle& style) {
  for (std::size_t i = 0; i < spans_.size(); ++i)
    if (spans_[i] == style) return static_cast<int>(i);
  spans_.push_back(style);
  layout_.push_back(text_layout::StyleOfSpan(style, base_));
  return static_cast<int>(spans_.size() - 1);
}

const rich_contents::RichSpanStyle& EditStyles::SpanStyle(int index) const {
  // An index outside the list, negative ones included, makes at() throw instead of reading past
  // the end.
  return spans_.at(static_cast<std::size_t>(index));
}

const text_layout::TextStyle& EditStyles::LayoutStyle(int index) const {
  return layout_.at(static_cast<std::size_t>(index));
}

QTextCharFormat EditStyles::FormatOf(int index) const {
  const text_layout::TextStyle& style = LayoutStyle(index);
  QTextCharFormat format;
  format.setFont(QtFontOf(style));
  if (style.color) {
    const auto& rgb = *style.color;
    format.setForeground(QColor::fromRgbF(static_cast<float>(rgb[0]), static_cast<float>(rgb[1]),
                                          static_cast<float>(rgb[2])));
  } else {
    format.setForeground(Qt::black);
  }
  if (raisesScripts_) {
    const rich_contents::RichSpanStyle& span = SpanStyle(index);
    format.setVerticalAlignment(span.superscript ? QTextCharFormat::AlignSuperScript
                                : span.subscript ? QTextCharFormat::AlignSubScript
                                                 : QTextCharFormat::AlignNormal);
  }
  // Without this property the text would read back as style 0, since font and colour alone are not
  // mapped back to a span style.
  format.setProperty(kStyleIndexProperty, index);
  return format;
}

int EditStyles::IndexOfFormat(const QTextCharFormat& format) {
  return format.hasProperty(kStyleIndexProperty) ? format.intProperty(kStyleIndexProperty) : 0;
}

}  // namespace verdant::text_edit
