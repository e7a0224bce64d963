// The lines of a text typed on the page break where the saved appearance
// breaks them: two long paragraphs typed into a text box, read on the
// screen from the editor and from the saved file by another reader.
#include <gtest/gtest.h>

#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "core/host/host_tables.h"
#include "host/comments/textedit/annot_edit_session.h"
#include "host/comments/textedit/annot_edit_view.h"
#include "host/comments/textedit/matched_layout.h"
#include "tests/handlers/shapes/shape_window.h"

namespace vidadi {
namespace {

using testing::ShapeWindowTest;

const QString kFirst = QStringLiteral(
    "Lines of a paragraph typed on the page break at the width of the box, the way the saved "
    "text breaks them, whatever the zoom.");
const QString kSecond = QStringLiteral(
    "A second paragraph, with words of many lengths: a, an, the, extraordinarily, "
    "interoperability and so on, until it fills several lines.");

/// The editor's lines, without the blanks they end with.
std::vector<QString> EditorLines() {
  auto* session = verdant::text_edit::AnnotEditSession::OfDoc(gHost.verdView->GetActiveDoc());
  EXPECT_NE(session, nullptr);
  std::vector<QString> lines;
  if (session == nullptr) return lines;
  for (int i = 0; i < session->layout().lineCount(); ++i)
    lines.push_back(session->layout().lineText(i).trimmed());
  return lines;
}

/// The lines of text that another reader finds in the saved file inside
/// the annotation's rectangle (an upright page).
std::vector<QString> SavedLines(const std::string& saved) {
  QPDF pdf;
  pdf.processFile(saved.c_str());
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  QPDFObjectHandle::Rectangle rect;
  for (QPDFObjectHandle annot : page.getKey("/Annots").aitems())
    if (annot.getKey("/Subtype").isNameAndEquals("/FreeText"))
      rect = annot.getKey("/Rect").getArrayAsRectangle();
  const double height = page.getKey("/MediaBox").getArrayAsRectangle().ury;
  const QRectF box(rect.llx, height - rect.ury, rect.urx - rect.llx, rect.ury - rect.lly);

  const std::unique_ptr<Poppler::Document> document =
      Poppler::Document::load(QString::fromStdString(saved));
  EXPECT_NE(document, nullptr);
  std::map<long, std::vector<std::pair<double, QString>>> rows;  // by baseline
  for (const auto& word : document->page(0)->textList()) {
    if (!box.contains(word->boundingBox().center())) continue;
    rows[std::lround(word->boundingBox().bottom())].emplace_back(word->boundingBox().left(),
                                                                 word->text());
  }
  std::vector<QString> lines;
  for (auto& [y, words] : rows) {
    std::sort(words.begin(), words.end());
    QStringList texts;
    for (const auto& word : words) texts << word.second;
    lines.push_back(texts.join(QLatin1Char(' ')));
  }
  return lines;
}

std::vector<std::string> Utf8(const std::vector<QString>& lines) {
  std::vector<std::string> out;
  for (const QString& line : lines) out.push_back(line.toStdString());
  return out;
}

class LineBreaksTest : public ShapeWindowTest {};

TEST_F(LineBreaksTest, TwoParagraphsBreakOnTheScreenAsInTheSavedFile) {
  {
    OpenSample();
    PickTool("FreeText");
    const QPoint at = Shown(100, 650);
    viewer.ClickSteps(at, {{at, false}});
    QTest::keyClicks(QApplication::focusWidget(), kFirst);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), kSecond);
    const std::vector<QString> onScreen = EditorLines();
    EXPECT_GT(onScreen.size(), 8u);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    const std::string saved = (samples.folder() / "lines.pdf").string();
    viewer.AnswerFileDialog(saved);
    viewer.Command("SaveAs");
    EXPECT_EQ(Utf8(SavedLines(saved)), Utf8(onScreen));
  }
}

}  // namespace
}  // namespace vidadi
