// Writes the application's stamp files into a folder: one file per
// category, its title the category, one page per stamp and a "Pages" name
// tree from "name=label" to each page. The dynamic stamp's page carries a
// text field whose calculation fills in the user's name and the date.
// Usage: make_stamps FOLDER
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <exception>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// DeviceRGB components from 0 to 1, the range that the RG and rg operators take.
struct Colour {
  double r, g, b;
};

constexpr Colour kGreen{0.13, 0.45, 0.2};
constexpr Colour kRed{0.72, 0.1, 0.1};
constexpr Colour kBlue{0.12, 0.25, 0.6};
constexpr Colour kGrey{0.35, 0.35, 0.35};

// The strings are literals that live as long as the program, so plain pointers are enough. `name`
// and `label` together form the page's key in the name tree, for example "SBDraft=Draft", so that
// pair has to be unique within a category: a repeat would take over the earlier key.
struct Stamp {
  const char* name;
  const char* label;
  const char* text;  // what the stamp says
  Colour colour;
};

struct Category {
  const char* file;
  const char* title;
  std::vector<Stamp> stamps;
  // When true, the page is taller, the word sits higher to leave room for a text field, and the
  // file gets an /AcroForm. Categories that leave it out of their initialiser are static.
  bool dynamic = false;
};

// Built on the first call and kept until the program ends, so the reference stays valid. Row order
// is page order in the files.
const std::vector<Category>& Categories() {
  static const std::vector<Category> categories{
      {"Business.pdf",
       "Business Stamps",
       {{"SBApproved", "Approved", "APPROVED", kGreen},
        {"SBNotApproved", "Not Approved", "NOT APPROVED", kRed},
        {"SBDraft", "Draft", "DRAFT", kBlue},
        {"SBFinal", "Final", "FINAL", kGreen},
        {"SBConfidential", "Confidential", "CONFIDENTIAL", kRed},
        {"SBForComment", "For Comment", "FOR COMMENT", kBlue},
        {"SBVoid", "Void", "VOID", kGrey},
        {"SBCompleted", "Completed", "COMPLETED", kGreen}}},
      {"Approvals.pdf",
       "Approval Stamps",
       {{"APAccepted", "Accepted", "ACCEPTED", kGreen},
        {"APRejected", "Rejected", "REJECTED", kRed},
        {"APReviewed", "Reviewed", "REVIEWED", kBlue}}},
      {"Dynamic.pdf",
       "Dynamic Stamps",
       {{"#DReceived", "Received", "RECEIVED", kBlue}, {"#DChecked", "Checked", "CHECKED", kGreen}},
       true},
  };
  return categories;
}

// Heights and sizes are in PDF points; a page's width follows from the length of its word.
constexpr double kHeight = 56;
constexpr double kDynamicHeight = 72;
constexpr double kTextSize = 26;
constexpr double kLineSize = 10;
constexpr double kBorder = 3;
// Helvetica-Bold's advances of capitals and space, in 1/1000 em.
constexpr double kCapitalAdvance = 722;
constexpr double kMargin = 16;

// Fixed notation with two decimals, because PDF numbers have no exponent form, which default
// stream output could produce for small or large values.
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

std::string Rgb(const Colour& c) { return Number(c.r) + " " + Number(c.g) + " " + Number(c.b); }

/// A rounded frame and the stamp's word centred in it.
std::string StampContent(const Stamp& stamp, double width, double height, double textY) {
  std::ostringstream out;
  // The path is inset by the full border width. A stroke 3 wide reaches 1.5 to either side, so it
  // covers 1.5 to 4.5 from the page edge and is not clipped.
  const double r = 8, i = kBorder;
  const double w = width - 2 * i, h = height - 2 * i;
  // Control point distance with which a cubic curve approximates a quarter circle: 0.5523 * 8 is
  // about 4.42.
  const double k = 0.5523 * r;
  out << "q " << Rgb(stamp.colour) << " RG " << Rgb(stamp.colour) << " rg " << kBorder << " w\n";
  // Runs counterclockwise from the left end of the bottom edge, each side followed by its corner
  // curve. The last curve ends on the starting point, so the outline meets without a close
  // operator.
  out << Number(i + r) << " " << Number(i) << " m " << Number(i + w - r) << " " << Number(i)
      << " l " << Number(i + w - r + k) << " " << Number(i) << " " << Number(i + w) << " "
      << Number(i + r - k) << " " << Number(i + w) << " " << Number(i + r) << " c " << Number(i + w)
      << " " << Number(i + h - r) << " l " << Number(i + w) << " " << Number(i + h - r + k) << " "
      << Number(i + w - r + k) << " " << Number(i + h) << " " << Number(i + w - r) << " "
      << Number(i + h) << " c " << Number(i + r) << " " << Number(i + h) << " l "
      << Number(i + r - k) << " " << Number(i + h) << " " << Number(i) << " "
      << Number(i + h - r + k) << " " << Number(i) << " " << Number(i + h - r) << " c " << Number(i)
      << " " << Number(i + r) << " l " << Number(i) << " " << Number(i + r - k) << " "
      << Number(i + r - k) << " " << Number(i) << " " << Number(i + r) << " " << Number(i)
      << " c S\n";
  // Has to stay the same formula that WriteCategory uses for the page width. "DRAFT" gives 5 * 722
  // * 26 / 1000 = 93.86 on a page 125.86 wide, so the word starts at 16, which is kMargin.
  const double textWidth = std::string(stamp.text).size() * kCapitalAdvance * kTextSize / 1000;
  // The text goes into a PDF literal string unescaped, so stamp texts must hold no backslash or
  // unbalanced parenthesis. /F1 has to be the name under which the page's resources list the font.
  out << "BT /F1 " << kTextSize << " Tf " << Number((width - textWidth) / 2) << " " << Number(textY)
      << " Td (" << stamp.text << ") Tj ET Q\n";
  return out.str();
}

// Indirect, so that all pages and the form's default resources refer to one font object.
QPDFObjectHandle Font(QPDF& pdf) {
  return pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold "
                              "/Encoding /WinAnsiEncoding >>"));
}

QPDFObjectHandle Rectangle(double llx, double lly, double urx, double ury) {
  return QPDFObjectHandle::newFromRectangle(QPDFObjectHandle::Rectangle(llx, lly, urx, ury));
}

/// The text field under the word: its calculation writes who and when.
QPDFObjectHandle NameAndDateField(QPDF& pdf, QPDFObjectHandle page, const Stamp& stamp,
                                  double width) {
  // Field and widget annotation share this one dictionary. It is indirect because the page's
  // /Annots and the form's /Fields and /CO must all reach the same object.
  QPDFObjectHandle field = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  field.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
  field.replaceKey("/Subtype", QPDFObjectHandle::newName("/Widget"));
  field.replaceKey("/FT", QPDFObjectHandle::newName("/Tx"));
  // The label keeps field names distinct within a file, as in "ReceivedLine" and "CheckedLine".
  field.replaceKey("/T", QPDFObjectHandle::newUnicodeString(std::string(stamp.label) + "Line"));
  // The Print flag: the widget appears on paper too.
  field.replaceKey("/F", QPDFObjectHandle::newInteger(4));
  field.replaceKey("/Ff", QPDFObjectHandle::newInteger(1));  // read only
  // Spans y 6 to 22, below the word's baseline at 36 on a dynamic page.
  field.replaceKey("/Rect", Rectangle(kBorder + 4, kBorder + 3, width - kBorder - 4,
                                      kBorder + 3 + kLineSize + 6));
  field.replaceKey("/DA", QPDFObjectHandle::newString("/F1 " + Number(kLineSize) + " Tf " +
                                                      Rgb(stamp.colour) + " rg"));
  field.replaceKey("/Q", QPDFObjectHandle::newInteger(1));
  field.replaceKey("/P", page);
  QPDFObjectHandle action = QPDFObjectHandle::newDictionary();
  action.replaceKey("/S", QPDFObjectHandle::newName("/JavaScript"));
  // Evaluated by the viewer when it calculates the field, not while this tool runs; the file
  // stores only the script.
  action.replaceKey("/JS", QPDFObjectHandle::newUnicodeString(
                               "event.value = \"By \" + identity.name + \" on \" + "
                               "util.printd(\"yyyy-mm-dd\", new Date());"));
  QPDFObjectHandle triggers = QPDFObjectHandle::newDictionary();
  // /C is the calculate trigger. Viewers take the fields to calculate from the form's /CO array,
  // which WriteCategory fills.
  triggers.replaceKey("/C", action);
  field.replaceKey("/AA", triggers);
  return field;
}

// Builds one document in memory and writes it at the end. Errors from qpdf leave as exceptions,
// which main reports.
void WriteCategory(const Category& category, const std::string& folder) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper pages(pdf);
  const QPDFObjectHandle font = Font(pdf);
  QPDFObjectHandle names = QPDFObjectHandle::newArray();
  QPDFObjectHandle fields = QPDFObjectHandle::newArray();
  std::map<std::string, QPDFObjectHandle> sorted;
  for (const Stamp& stamp : category.stamps) {
    const double width =
        std::string(stamp.text).size() * kCapitalAdvance * kTextSize / 1000 + 2 * kMargin;
    const double height = category.dynamic ? kDynamicHeight : kHeight;
    // Baseline of the word: 72 - 26 - 10 = 36 on a dynamic page, (56 - 26) / 2 + 5 = 20 on a
    // static one.
    const double textY = category.dynamic ? height - kTextSize - 10 : (height - kTextSize) / 2 + 5;
    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", Rectangle(0, 0, width, height));
    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    fonts.replaceKey("/F1", font);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", fonts);
    page.replaceKey("/Resources", resources);
    page.replaceKey("/Contents", pdf.newStream(StampContent(stamp, width, height, textY)));
    // False appends the page at the end, which is why the back of the page list is the one just
    // added.
    pages.addPage(QPDFPageObjectHelper(page), false);
    // The page as it stands in the tree (addPage may copy).
    const QPDFObjectHandle placed = pages.getAllPages().back().getObjectHandle();
    if (category.dynamic) {
      const QPDFObjectHandle field = NameAndDateField(pdf, placed, stamp, width);
      QPDFObjectHandle annots = QPDFObjectHandle::newArray();
      annots.appendItem(field);
      // Copying a handle does not copy the object, so this changes the placed page itself; the
      // copy is there because `placed` is const.
      QPDFObjectHandle target = placed;
      target.replaceKey("/Annots", annots);
      fields.appendItem(field);
    }
    // The map does the sorting: "#DChecked=Checked" comes before "#DReceived=Received" although
    // its page comes second.
    sorted[std::string(stamp.name) + "=" + stamp.label] = placed;
  }
  // Name tree keys in byte order, as the standard wants them.
  for (const auto& [key, page] : sorted) {
    names.appendItem(QPDFObjectHandle::newString(key));
    names.appendItem(page);
  }
  QPDFObjectHandle tree = QPDFObjectHandle::newDictionary();
  tree.replaceKey("/Names", names);
  QPDFObjectHandle nameDict = QPDFObjectHandle::newDictionary();
  // A single root node holding all keys, with no child nodes.
  nameDict.replaceKey("/Pages", pdf.makeIndirectObject(tree));
  QPDFObjectHandle root = pdf.getRoot();
  root.replaceKey("/Names", nameDict);
  if (category.dynamic) {
    QPDFObjectHandle acroForm = QPDFObjectHandle::newDictionary();
    acroForm.replaceKey("/Fields", fields);
    // Calculation order, here the same list as the fields.
    acroForm.replaceKey("/CO", fields);
    QPDFObjectHandle fonts = QPDFObjectHandle::newDictionary();
    fonts.replaceKey("/F1", font);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/Font", fonts);
    // Field appearance strings name /F1, which is looked up here and not in the page's resources.
    acroForm.replaceKey("/DR", resources);
    acroForm.replaceKey("/DA", QPDFObjectHandle::newString("/F1 10 Tf 0 g"));
    root.replaceKey("/AcroForm", acroForm);
  }
  QPDFObjectHandle info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
  info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(category.title));
  info.replaceKey("/Producer", QPDFObjectHandle::newString("verdant"));
  pdf.getTrailer().replaceKey("/Info", info);
  // The folder must exist already, since nothing creates it.
  QPDFWriter writer(pdf, (folder + "/" + category.file).c_str());
  // A fixed file /ID in place of a generated one, so that repeated runs do not differ by it. Must
  // be set before write().
  writer.setStaticID(true);
  writer.write();
}

}  // namespace

// Exit status 2 for wrong usage, 1 for a failure, 0 for success. The first failure ends the loop;
// files of earlier categories stay in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_stamps FOLDER\n");
    return 2;
  }
  try {
    for (const Category& category : Categories()) WriteCategory(category, argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_stamps: %s\n", error.what());
    return 1;
  }
  return 0;
}
