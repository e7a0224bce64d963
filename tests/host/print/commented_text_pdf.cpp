/*
 * Makes a commented PDF for tests and measures what becomes of it. A three-page text file is put
 * together byte by byte, written beside a script, and run through the program in batch mode, which
 * saves the commented copy. The other helpers run a shell command, read a page's size from pdfinfo
 * and compare two pictures pixel by pixel. Failures come back as values: an empty path, empty
 * text, a size of {0, 0} or a share of 1.
 */
#include "tests/host/print/commented_text_pdf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "tests/e2e/program_run.h"

namespace verdant::testing {

namespace {

constexpr const char* kComments = R"JS(
var me = this;
function add(p) { p.author = 'Ana'; me.addAnnot(p); }
add({type: 'Text', page: 0, point: [500, 700], contents: 'Check this figure',
     strokeColor: ['RGB', 1, 1, 0]});
add({type: 'Square', page: 0, rect: [70, 600, 300, 640], contents: 'Boxed paragraph',
     strokeColor: ['RGB', 1, 0, 0], width: 2});
add({type: 'Circle', page: 0, rect: [350, 500, 450, 560], contents: 'An oval',
     strokeColor: ['RGB', 0, 0.6, 0]});
add({type: 'Highlight', page: 0, rect: [72, 705, 350, 720],
     quads: [[72, 720, 350, 720, 72, 705, 350, 705]], contents: 'Highlighted',
     strokeColor: ['RGB', 1, 1, 0]});
add({type: 'FreeText', page: 0, rect: [320, 300, 540, 350], contents: 'A text box on the page',
     strokeColor: ['RGB', 0, 0, 1]});
add({type: 'Ink', page: 1, gestures: [[[100, 600], [150, 650], [200, 600], [250, 650]]],
     contents: 'Pencil', strokeColor: ['RGB', 0.5, 0, 0.5], width: 3});
add({type: 'Line', page: 1, points: [[100, 400], [400, 450]], contents: 'A line',
     strokeColor: ['RGB', 1, 0, 0]});
add({type: 'StrikeOut', page: 1, rect: [72, 677, 400, 692],
     quads: [[72, 692, 400, 692, 72, 677, 400, 677]], contents: 'Cross this out'});
add({type: 'Square', page: 2, rect: [100, 200, 200, 300], contents: 'Half opaque',
     strokeColor: ['RGB', 0, 0, 1], fillColor: ['RGB', 0, 0, 1], opacity: 0.5});
)JS";

/// Three pages of text in Times, with a blue rule near each page's foot.
std::string TextPdf() {
  // The entry at index i becomes object i + 1. The second is held empty for the page tree, which
  // needs the page numbers first.
  std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                      "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"};
  std::string kids;
  for (int page = 1; page <= 3; ++page) {
    // The ' operator moves down by the leading of 14 before it shows its text, so the first
    // baseline is 720 - 14 = 706 and the thirtieth 300, well above the rule at 100.
    std::string content = "BT /F1 12 Tf 72 720 Td 14 TL\n(Page " + std::to_string(page) +
                          ": The quarterly figures for the northern region.) '\n";
    for (int line = 1; line < 30; ++line)
      content += "(Line " + std::to_string(line) +
                 " of the review text, with words to find and comment on.) '\n";
    content += "ET\n0 0 1 RG 2 w 72 100 m 540 100 l S\n";
    objects.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                      "endstream");
    // The content was pushed just before, so the size is its object number: 4 for the first page.
    // After this push the size is the page's own number, 5, then 7 and 9.
    objects.push_back(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R "
        ">> >> /Contents " +
        std::to_string(objects.size()) + " 0 R >>");
    kids += std::to_string(objects.size()) + " 0 R ";
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count 3 >>";
  std::string file = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    // Taken before the object is appended, as the table must point at the first byte of "1 0 obj".
    offsets.push_back(file.size());
    file += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = file.size();
  file += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    // A table entry has to be exactly 20 bytes, which the ten-digit offset and the space before
    // the newline make up; the terminating null also fits.
    char line[24];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    file += line;
  }
  file += "trailer << /Size " + std::to_string(objects.size() + 1) +
          " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return file;
}

// Binary mode keeps the byte offsets true, and the temporary stream closes the file before the
// program reads it.
void Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

// A failed run is recorded without ending the test, so callers must check for the empty path.
std::string WriteCommentedTextPdf(const std::string& folder) {
  Write(folder + "/text.pdf", TextPdf());
  Write(folder + "/comments.js", kComments);
  const auto run = e2e::RunProgram(
      e2e::VerdantProgram(),
      {"--batch", folder + "/comments.js", folder + "/text.pdf", "-o", folder + "/commented.pdf"});
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0 ? folder + "/commented.pdf" : std::string();
}

// Collects standard output only.
std::string CommandOutput(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

std::array<int, 2> PageSizeOf(const std::string& pdf, int page) {
  const std::string n = std::to_string(page);
  std::istringstream info(CommandOutput("pdfinfo -f " + n + " -l " + n + " '" + pdf + "'"));
  for (std::string line; std::getline(info, line);) {
    // "Pages: 3" also starts with "Page" but has no "size:", so it is passed over. From "Page 1
    // size: 595.276 x 841.89 pts" comes {595, 842}.
    const std::size_t at = line.find("size:");
    if (line.rfind("Page", 0) != 0 || at == std::string::npos) continue;
    double width = 0, height = 0;
    if (std::sscanf(line.c_str() + at + 5, "%lf x %lf", &width, &height) == 2)
      return {static_cast<int>(width + 0.5), static_cast<int>(height + 0.5)};
  }
  return {0, 0};
}

double DifferingShare(const std::string& ppmA, const std::string& ppmB) {
  struct Ppm {
    int width = 0, height = 0;
    std::string bytes;
  };
  const auto read = [](const std::string& path) {
    Ppm picture;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    in >> magic >> picture.width >> picture.height >> maximum;
    // Drops the single whitespace byte that ends the header. Skipping more could eat pixels, whose
    // bytes may look like spaces.
    in.get();
    picture.bytes.assign(std::istreambuf_iterator<char>(in), {});
    return picture;
  };
  const Ppm a = read(ppmA), b = read(ppmB);
  // An unreadable picture has no bytes and counts as wholly different, which also keeps the
  // division below from a zero count.
  if (a.width != b.width || a.height != b.height || a.bytes.size() != b.bytes.size() ||
      a.bytes.empty())
    return 1;
  // Per channel, out of 255: a gap of 64 still passes, 65 does not.
  constexpr int kLittle = 64;
  std::size_t differing = 0;
  for (std::size_t at = 0; at + 2 < a.bytes.size(); at += 3)
    for (int c = 0; c < 3; ++c)
      if (std::abs(static_cast<unsigned char>(a.bytes[at + c]) -
                   static_cast<unsigned char>(b.bytes[at + c])) > kLittle) {
        // Counted once per pixel, however many of its three channels differ.
        ++differing;
        break;
      }
  return static_cast<double>(differing) / (a.bytes.size() / 3);
}

}  // namespace verdant::testing
