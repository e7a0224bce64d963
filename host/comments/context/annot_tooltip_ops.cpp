/*
 * Turns comment text held in cabinets into a tooltip at the pointer, cleans such text for display,
 * and takes the tooltip down again. TooltipHtml reads title and body as rich spans and joins their
 * HTML, which ShowAnnotTooltip hands to Qt's tooltip. RichTextForDisplay and PrepareDisplayText
 * both rewrite the caller's text in place through DisplayUnits; the first keeps line breaks, the
 * second flattens them to spaces. Showing does not call the cleaning step, so a caller that wants
 * cleaned text has to run it first.
 */
#include "host/comments/context/annot_tooltip_ops.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QToolTip>
#include <QWidget>

#include "host/document/richtext/span_cabinets.h"
#include "host/records/page_view_port.h"
#include "host/runtime/cabinet/cabinet.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_record.h"

namespace verdant {

namespace {

constexpr const char* kTitleParagraph = "0";
constexpr const char* kRuleKey = "hr";

Cabinet* CabinetOf(SXCabinet handle) { return Cabinet::Find(handle); }

Cabinet& LiveCabinet(SXCabinet handle, const char* operation) {
  Cabinet* cabinet = CabinetOf(handle);
  if (cabinet == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no cabinet");
  return *cabinet;
}

/// The spans as HTML: bold, italic and size kept, line ends as breaks.
QString SpansHtml(const rich_contents::RichSpans& spans) {
  QString html;
  for (const rich_contents::RichSpan& span : spans) {
    // Escaping comes before the line breaks are replaced; the other way round, the inserted <br>
    // would itself be escaped and show as text.
    QString text = QString::fromStdU16String(span.text).toHtmlEscaped();
    text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    QString style;
    if (span.style.textSize) style += QStringLiteral("font-size:%1pt;").arg(*span.style.textSize);
    // Weights from 600 up become plain bold: 700 is bold, 500 adds no style, and a span without a
    // weight adds none either.
    if (span.style.fontWeight && *span.style.fontWeight >= 600)
      style += QStringLiteral("font-weight:bold;");
    if (span.style.fontStyle == "italic") style += QStringLiteral("font-style:italic;");
    // The two-argument arg() fills both places in one pass, so a "%1" typed in a comment is not
    // taken for a placeholder.
    html +=
        style.isEmpty() ? text : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, text);
  }
  return html;
}

QWidget* ViewWidget(VXPageView pageView, const char* operation) {
  // The cast goes sideways from the port to QWidget, so it succeeds only when the concrete view
  // derives from both. For a scroll area the viewport is returned, as that is the widget showing
  // the content.
  auto* widget = dynamic_cast<QWidget*>(&PageViewPort::FromHandle(pageView, operation));
  if (widget == nullptr) RaiseError(kErrGeneral, std::string(operation) + ": no window");
  if (auto* area = dynamic_cast<QAbstractScrollArea*>(widget)) return area->viewport();
  return widget;
}

// Walks nested cabinets depth first and changes values only, never keys or structure. Text records
// are all cleaned, but a plain string only under the key "text", so strings under other keys stay
// as they are.
void PrepareTexts(Cabinet& cabinet) {
  for (Cabinet::Entry& entry : const_cast<std::list<Cabinet::Entry>&>(cabinet.entries())) {
    if (auto* nested = std::get_if<std::unique_ptr<Cabinet>>(&entry.value)) {
      if (*nested) PrepareTexts(**nested);
    } else if (auto* text = std::get_if<CabinetText>(&entry.value)) {
      SXTextRec& record = TextOf(text->get(), "VerdViewUserInterface.RichTextForDisplay");
      record.SetUnits(DisplayUnits(record.units, false));
    } else if (auto* bytes = std::get_if<std::string>(&entry.value); bytes && entry.key == "text") {
      const std::u16string units =
          DisplayUnits(QString::fromStdString(*bytes).toStdU16String(), false);
      *bytes = QString::fromStdU16String(units).toStdString();
    }
  }
}

}  // namespace

std::u16string DisplayUnits(const std::u16string& units, bool oneLine) {
  std::u16string shown;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit == u'\r' || unit == u'\n') {
      // A CR LF pair counts as one break: "a\r\nb" gives "a b" on one line, while "a\n\nb" gives
      // two spaces. Control units below 0x20 other than tab are dropped.
      if (unit == u'\r' && i + 1 < units.size() && units[i + 1] == u'\n') ++i;
      shown += oneLine ? u' ' : u'\n';
    } else if (unit == u'\t' || unit >= 0x20) {
      shown += unit;
    }
  }
  return shown;
}

// A missing title cabinet raises an error, but a missing or empty body is simply left out. Only
// the title's entry "0" is read. Title "Ann", a true "hr" and body "Hi" give "Ann<hr>Hi".
QString TooltipHtml(SXCabinet title, SXCabinet body) {
  const char* kWhere = "VerdViewUserInterface.ShowAnnotTooltip";
  Cabinet& titles = LiveCabinet(title, kWhere);
  QString html;
  if (const CabinetValue* first = titles.Find(kTitleParagraph))
    if (const auto* spans = std::get_if<std::unique_ptr<Cabinet>>(first); spans && *spans)
      html += SpansHtml(rich_contents::SpansOfCabinet(spans->get()->handle(), kWhere));
  const CabinetValue* rule = titles.Find(kRuleKey);
  const bool ruled =
      rule != nullptr && std::holds_alternative<bool>(*rule) && std::get<bool>(*rule);
  if (ruled) html += QStringLiteral("<hr>");
  if (Cabinet* text = CabinetOf(body); text != nullptr && text->size() > 0)
    html += SpansHtml(rich_contents::SpansOfCabinet(body, kWhere));
  return html;
}

namespace view_ops {

void ShowAnnotTooltip(VXPageView pageView, SXCabinet title, SXCabinet body, std::int32_t) {
  GuardHostOp("VerdViewUserInterface.ShowAnnotTooltip", [&] {
    QWidget* view = ViewWidget(pageView, "VerdViewUserInterface.ShowAnnotTooltip");
    const QString html = TooltipHtml(title, body);
    // Qt hides the current tooltip when given empty text, so a title and body without content take
    // down a tip already showing.
    QToolTip::showText(QCursor::pos(), html, view);
  });
}

void RichTextForDisplay(SXCabinet richText) {
  GuardHostOp("VerdViewUserInterface.RichTextForDisplay", [&] {
    PrepareTexts(LiveCabinet(richText, "VerdViewUserInterface.RichTextForDisplay"));
  });
}

void PrepareDisplayText(SXText text) {
  GuardHostOp("VerdViewUserInterface.PrepareDisplayText", [&] {
    SXTextRec& record = TextOf(text, "VerdViewUserInterface.PrepareDisplayText");
    record.SetUnits(DisplayUnits(record.units, true));
  });
}

void PageViewReset(VXPageView pageView) {
  GuardHostOp("VerdViewUserInterface.PageViewReset", [&] {
    // A null view returns here, before the tooltip is touched.
    if (pageView == nullptr) return;
    PageViewPort::FromHandle(pageView, "VerdViewUserInterface.PageViewReset");
    // Qt lets a tooltip fade out later; a menu about to open must not find
    // it still standing as the active pop-up.
    QToolTip::hideText();
    // The tip's widget class is private to Qt, so it is recognised by its class name among the
    // top-level windows.
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->inherits("QTipLabel")) widget->hide();
  });
}

}  // namespace view_ops

}  // namespace verdant
