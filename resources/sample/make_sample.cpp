// Writes the sample document the viewer opens when it is given none: two
// pages of our own text in the standard fonts. Usage: make_sample OUT.pdf
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <exception>
#include <sstream>
#include <string>
#include <vector>

namespace {

// In PDF units of 1/72 inch: a page of 8.5 by 11 inches with one-inch side margins. AddPage
// repeats the page size as text in its MediaBox, so change both together.
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
constexpr double kMargin = 72;

enum class Face { kBody, kBold, kCode };

// One line of text as it will be set; nothing wraps it, so it must fit between the margins at its
// size. spaceBefore is added above the line on top of its normal height.
struct Line {
  Face face;
  double size;
  const char* text;
  double spaceBefore = 0;
};

// These names must match the keys of the font dictionary built in main, or the text would refer to
// a font the page does not have.
const char* FontName(Face face) {
  switch (face) {
    case Face::kBold:
      return "/FB";
    case Face::kCode:
      return "/FC";
    default:
      return "/FR";
  }
}

// Parentheses delimit a PDF string and the backslash escapes within it, so each gets a backslash
// in front: "log(1)" becomes "log\(1\)".
std::string Escaped(const char* text) {
  std::string out;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '(' || *c == ')' || *c == '\\') out += '\\';
    out += *c;
  }
  return out;
}

/// A band across the top, a title and the lines below it.
std::string PageContent(const char* band, const std::vector<Line>& lines, int number) {
  // Builds the page's content stream. PDF measures y upwards from the bottom edge, so moving down
  // the page means subtracting. Each q and Q pair keeps a fill or stroke colour from leaking into
  // what follows.
  std::ostringstream out;
  out << "q 0.184 0.42 0.31 rg 0 " << kPageHeight - 110 << " " << kPageWidth << " 110 re f Q\n";
  out << "BT /FB 26 Tf 1 1 1 rg " << kMargin << " " << kPageHeight - 70 << " Td (" << Escaped(band)
      << ") Tj ET\n";
  double y = kPageHeight - 150;
  // The white set for the title outlasts its text block, so the dark text colour must be set again
  // before the lines.
  out << "0.12 0.12 0.12 rg\n";
  for (const Line& line : lines) {
    // Moves to the baseline of this line. From 642, a 15-point line lands at 642 - 21.75 = 620.25;
    // an 11-point line with 6 extra then lands at 620.25 - 6 - 15.95 = 598.3.
    y -= line.spaceBefore + line.size * 1.45;
    // The tinted box is painted before the text, or it would cover it. For 10-point code it is 480
    // wide and 18 high, starting 4 below the baseline.
    if (line.face == Face::kCode)
      out << "q 0.93 0.95 0.93 rg " << kMargin - 6 << " " << y - 4 << " "
          << kPageWidth - 2 * kMargin + 12 << " " << line.size + 8 << " re f Q\n";
    out << "BT " << FontName(line.face) << " " << line.size << " Tf " << kMargin << " " << y
        << " Td (" << Escaped(line.text) << ") Tj ET\n";
  }
  // The footer sits at fixed heights and there is no page break: a longer list of lines would run
  // down into it. The total of 2 pages is fixed text as well.
  out << "q 0.6 0.6 0.6 RG 0.5 w " << kMargin << " 60 m " << kPageWidth - kMargin << " 60 l S Q\n";
  out << "BT /FR 9 Tf 0.4 0.4 0.4 rg " << kPageWidth / 2 - 20 << " 44 Td (Page " << number
      << " of 2) Tj ET\n";
  return out.str();
}

// An indirect object lets both pages refer to the same font. The names passed in are among PDF's
// standard fonts, so no font file is embedded.
QPDFObjectHandle Font(QPDF& pdf, const char* base) {
  return pdf.makeIndirectObject(QPDFObjectHandle::parse(
      std::string("<< /Type /Font /Subtype /Type1 /Encoding /WinAnsiEncoding /BaseFont /") + base +
      " >>"));
}

void AddPage(QPDF& pdf, QPDFObjectHandle fonts, const std::string& content) {
  QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
  page.replaceKey("/Resources", QPDFObjectHandle::parse("<< >>"));
  // getKey gives a handle to the same dictionary, so this change reaches the page's own resources.
  page.getKey("/Resources").replaceKey("/Font", fonts);
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
  // The false appends the page at the end, so the order of the calls in main is the page order.
  QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
}

const std::vector<Line> kFirstPage = {
    {Face::kBold, 15, "A plain viewer for PDF files"},
    {Face::kBody, 11, "This short document comes with verdant. It opens when the program is", 6},
    {Face::kBody, 11, "started without a file, as a copy: saving it asks where to write."},
    {Face::kBold, 13, "Moving around", 14},
    {Face::kBody, 11, "Pages follow one another down the window. Page Up and Page Down go to", 4},
    {Face::kBody, 11, "the previous and the next page, Home and End to the first and the last."},
    {Face::kBody, 11, "Type a number in the page field of the toolbar to go straight to it."},
    {Face::kBold, 13, "Zooming", 14},
    {Face::kBody, 11, "Ctrl and plus or minus zoom in and out, as does Ctrl with the mouse", 4},
    {Face::kBody, 11, "wheel, around the pointer. Fit Width and Fit Page are in the View menu."},
    {Face::kBold, 13, "Tools", 14},
    {Face::kBody, 11, "The Select tool is the plain pointer. With the Hand tool, drag the", 4},
    {Face::kBody, 11, "pages to move them about."},
    {Face::kBold, 13, "The navigation pane", 14},
    {Face::kBody, 11, "F4 shows or hides the page thumbnails on the left; a click on one goes", 4},
    {Face::kBody, 11, "to its page."},
};

// Code lines need enough space before them for their boxes: two 10-point ones with 10 extra are
// 24.5 apart, which leaves 6.5 between boxes 18 high.
const std::vector<Line> kSecondPage = {
    {Face::kBold, 15, "Scripts in the console"},
    {Face::kBody, 11, "Ctrl+J opens the console under the pages. A line typed there runs in", 6},
    {Face::kBody, 11, "the script engine with this document as this. Try:"},
    {Face::kCode, 10, "this.pageCount", 10},
    {Face::kCode, 10, "console.log(\"Hello from the console\")", 10},
    {Face::kBody, 11, "The same scripts run without a window:", 16},
    {Face::kCode, 10, "verdant --batch script.js in.pdf -o out.pdf", 10},
    {Face::kBody, 11, "and with one, running a file first:", 16},
    {Face::kCode, 10, "verdant --console script.js in.pdf", 10},
    {Face::kBold, 13, "Saving", 18},
    {Face::kBody, 11, "Ctrl+S saves, Save As writes a new file. A save writes the whole file", 4},
    {Face::kBody, 11, "beside the old one first, and replaces it only once it is complete."},
};

}  // namespace

// Exits with 2 for wrong usage, 1 when building or writing fails, and 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample OUT.pdf\n");
    return 2;
  }
  try {
    QPDF pdf;
    // Gives the QPDF object an empty document to work on; the fonts and pages below are added to
    // it.
    pdf.emptyPDF();
    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    fonts.replaceKey("/FR", Font(pdf, "Helvetica"));
    fonts.replaceKey("/FB", Font(pdf, "Helvetica-Bold"));
    fonts.replaceKey("/FC", Font(pdf, "Courier"));
    AddPage(pdf, fonts, PageContent("Welcome to verdant", kFirstPage, 1));
    AddPage(pdf, fonts, PageContent("Trying it out", kSecondPage, 2));
    pdf.getTrailer().replaceKey(
        "/Info",
        pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Title (Welcome to verdant) >>")));
    QPDFWriter writer(pdf, argv[1]);
    // Derives the file's ID from its content instead of the time and file name, so repeated runs
    // can give identical output. It has to be set before write().
    writer.setDeterministicID(true);
    writer.write();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_sample: %s\n", error.what());
    return 1;
  }
  return 0;
}
