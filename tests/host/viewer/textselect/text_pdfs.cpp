/*
 * Makes small PDFs with known text in a temporary folder and reports where their words lie, so
 * that tests can compare positions. Qt draws the pages, qpdf turns them or adds an annotation, and
 * pdftotext, a separate program, supplies the word boxes. The paths handed out stay good while the
 * TextPdfs object lives, since its destructor removes the folder. Drawing measures down from the
 * page's top, whereas the boxes returned measure up from its bottom.
 */
#include "tests/host/viewer/textselect/text_pdfs.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <random>
#include <stdexcept>

namespace verdant::testing {

namespace {

constexpr int kResolution = 72;  // a unit of the painter is a point
constexpr int kLeft = 72;
constexpr int kFirstBaseline = 100;
constexpr int kLineStep = 40;
constexpr int kPointSize = 18;
// The height of the Letter pages drawn below, in points; WordBoxes flips its heights with it, so
// the two must change together.
constexpr double kPageHeight = 792;

}  // namespace

const std::vector<QString>& TextPdfs::Lines() {
  static const std::vector<QString> lines{
      QStringLiteral("The quick brown fox jumps"),
      QStringLiteral("over the lazy dog"),
      QStringLiteral("日本語のテキストです"),
  };
  return lines;
}

TextPdfs::TextPdfs() {
  std::random_device random;
  // Random numbers in the name keep test processes that run at once out of one another's folders.
  folder_ = std::filesystem::temp_directory_path() /
            ("verdant-text-" + std::to_string(random()) + std::to_string(random()));
  std::filesystem::create_directories(folder_);
}

TextPdfs::~TextPdfs() {
  std::error_code ignored;
  // The overload with an error code reports a failed removal there instead of throwing out of the
  // destructor.
  std::filesystem::remove_all(folder_, ignored);
}

// Draws the lines upright on each page, then saves a second file in which the pages listed in
// `turned`, counted from 0, are rotated. An index past the last page throws from at().
std::string TextPdfs::Write(int pages, const std::vector<int>& turned) {
  const std::string name = "text" + std::to_string(++written_);
  const std::string drawn = (folder_ / (name + "-upright.pdf")).string();
  {
    QPdfWriter writer(QString::fromStdString(drawn));
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Declared after the writer, so it ends first; both end with this block, which completes the
    // file before qpdf opens it.
    QPainter painter(&writer);
    QFont latin(QStringLiteral("DejaVu Sans"));
    latin.setPointSize(kPointSize);
    QFont japanese(QStringLiteral("Droid Sans Fallback"));
    japanese.setPointSize(kPointSize);
    for (int page = 0; page < pages; ++page) {
      if (page > 0) writer.newPage();
      int baseline = kFirstBaseline;
      for (const QString& line : Lines()) {
        // The first character picks the font for the whole line: "T" is 0x54 and gets the Latin
        // one, "日" is 0x65E5 and gets the Japanese one. A line must therefore not be empty.
        painter.setFont(line.at(0).unicode() > 0x2000 ? japanese : latin);
        painter.drawText(kLeft, baseline, line);
        baseline += kLineStep;
      }
    }
  }
  const std::string path = (folder_ / (name + ".pdf")).string();
  QPDF pdf;
  pdf.processFile(drawn.c_str());
  std::vector<QPDFPageObjectHelper> all = QPDFPageDocumentHelper(pdf).getAllPages();
  // With false the angle is set, not added to the page's own, so listing a page twice still leaves
  // it at 90.
  for (const int page : turned) all.at(static_cast<std::size_t>(page)).rotatePage(90, false);
  QPDFWriter out(pdf, path.c_str());
  out.write();
  return path;
}

std::string TextPdfs::WriteWithSideways(const QString& sideways) {
  constexpr int kMarginX = 540;
  constexpr int kMarginTop = 150;
  const std::string path = (folder_ / ("sideways" + std::to_string(++written_) + ".pdf")).string();
  QPdfWriter writer(QString::fromStdString(path));
  writer.setResolution(kResolution);
  writer.setPageSize(QPageSize(QPageSize::Letter));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  QFont latin(QStringLiteral("DejaVu Sans"));
  latin.setPointSize(kPointSize);
  painter.setFont(latin);
  painter.drawText(kLeft, kFirstBaseline, Lines().front());
  // Move first, then turn: the text starts at (540, 150) and runs down the page. Turning first
  // would carry the same move along the turned axes, to (-150, 540), off the left edge.
  painter.translate(kMarginX, kMarginTop);
  painter.rotate(90);
  painter.drawText(0, 0, sideways);
  return path;
}

void TextPdfs::AddCommentWithText(const std::string& path, const char* text) {
  QPDF pdf;
  pdf.processFile(path.c_str());
  QPDFObjectHandle font = QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  // The text goes between the parentheses as it is, so it must hold no backslash or unpaired
  // parenthesis.
  QPDFObjectHandle form =
      QPDFObjectHandle::newStream(&pdf, std::string("BT /Helv 12 Tf 2 4 Td (") + text + ") Tj ET");
  form.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  form.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  form.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 100 20]"));
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/Font", QPDFObjectHandle::newDictionary());
  resources.getKey("/Font").replaceKey("/Helv", font);
  form.getDict().replaceKey("/Resources", resources);
  QPDFObjectHandle annot = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Annot /Subtype /FreeText /Rect [300 300 400 320] /DA (/Helv 12 Tf 0 g) >>"));
  annot.replaceKey("/Contents", QPDFObjectHandle::newUnicodeString(text));
  QPDFObjectHandle appearance = QPDFObjectHandle::newDictionary();
  appearance.replaceKey("/N", form);
  annot.replaceKey("/AP", appearance);
  QPDFObjectHandle page = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle();
  if (!page.getKey("/Annots").isArray()) page.replaceKey("/Annots", QPDFObjectHandle::newArray());
  page.getKey("/Annots").appendItem(annot);
  // qpdf still reads from the source file while it writes, so the result goes to a second file
  // that then takes the first one's place.
  const std::string written = path + ".new";
  QPDFWriter out(pdf, written.c_str());
  out.write();
  std::filesystem::rename(written, path);
}

std::vector<QRectF> TextPdfs::WordBoxes(const std::string& path, int page, const QString& word,
                                        bool within) {
  QProcess run;
  run.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page + 1),
             QStringLiteral("-l"), QString::number(page + 1), QString::fromStdString(path),
             QStringLiteral("-")});
  // False here also covers a program that did not start or ran past the default wait.
  if (!run.waitForFinished() || run.exitCode() != 0)
    throw std::runtime_error("pdftotext could not read " + path);
  const QString out = QString::fromUtf8(run.readAllStandardOutput());
  static const QRegularExpression kWord(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<QRectF> boxes;
  for (const QRegularExpressionMatch& match : kWord.globalMatch(out)) {
    // With `within`, a longer word that contains the sought one counts too; otherwise the match
    // must be exact. Repeated words give a box each, and no match gives an empty list.
    if (within ? !match.captured(5).contains(word) : match.captured(5) != word) continue;
    // pdftotext measures from the top of an upright page.
    const double top = kPageHeight - match.captured(2).toDouble();
    const double bottom = kPageHeight - match.captured(4).toDouble();
    // The lower edge goes first to keep the height positive: yMin 86 and yMax 104 become 706 and
    // 688, a box starting at 688 and 18 high.
    boxes.emplace_back(QPointF(match.captured(1).toDouble(), bottom),
                       QPointF(match.captured(3).toDouble(), top));
  }
  return boxes;
}

}  // namespace verdant::testing
