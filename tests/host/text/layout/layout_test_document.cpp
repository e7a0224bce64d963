/*
 * Builds a one-page PDF in memory, registers it with the host and lets tests add laid-out content
 * to it before it is written to disk. The constructor leaves an empty content stream and an empty
 * font dictionary on the page, which AddToPage later fills and Save writes out. The free helpers
 * move strings into and out of host texts and run command-line tools on the saved file. Content
 * has to be laid out and added before Save, since the file holds the page as it is at that moment.
 */
#include "tests/host/text/layout/layout_test_document.h"

#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>

#include "host/document/objects/low_level_document.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"
#include "host/tables/served_tables.h"
#include "tests/support/look_folder.h"

namespace verdant::testing {

namespace {

// Left, bottom, right and top in PDF units, so y grows upward and a line near the top of the page
// has a y close to 600.
constexpr const char* kPageSize = "[0 0 400 600]";

QPDFObjectHandle PageOf(ZilDoc doc) { return DocumentOf(doc, "test").pdf().getAllPages().front(); }

}  // namespace

const VerdTextServicesTable& TextServices() { return VerdTextServicesServed().table; }

OwnedText::OwnedText(std::u16string_view units) : text_(NewTextObject(std::u16string(units))) {}
OwnedText::~OwnedText() { host_texts::DestroyText(text_); }

// Copies the units before the text goes, because the reference points into it. Each 16-bit unit is
// narrowed to one char, which suits page content whose units fit in a byte.
std::string TakeContent(SXText text) {
  const std::u16string& units = TextOf(text, "test").units;
  std::string content(units.begin(), units.end());
  host_texts::DestroyText(text);
  return content;
}

VerdTextAttributes Attributes(const char* family, double size) {
  VerdTextAttributes attributes{};
  attributes.fontName = nullptr;
  attributes.fontSize = Fixed::FromDouble(size);
  // One text per family, kept until the process ends: the attributes carry just the handle, which
  // has to stay valid after this function returns.
  static std::map<std::string, std::unique_ptr<OwnedText>> names;
  std::unique_ptr<OwnedText>& name = names[family];
  if (!name)
    name = std::make_unique<OwnedText>(std::u16string(family, family + std::strlen(family)));
  attributes.fontName = name->get();
  return attributes;
}

LayoutTestDocument::LayoutTestDocument() {
  std::unique_ptr<QPDF> pdf = NewQuietPdf();
  pdf->emptyPDF();
  QPDFObjectHandle page = QPDFObjectHandle::parse(std::string("<< /Type /Page /MediaBox ") +
                                                  kPageSize + " /Resources << /Font << >> >> >>");
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(pdf.get(), ""));
  QPDFPageDocumentHelper(*pdf).addPage(QPDFPageObjectHelper(pdf->makeIndirectObject(page)), false);
  doc_ = RegisterDocument(std::make_unique<LowLevelDocument>(std::move(pdf), "layout test"));
}

LayoutTestDocument::~LayoutTestDocument() { DestroyDocument(doc_); }

void LayoutTestDocument::AddToPage(const std::string& content, VerdTextContext context) {
  // Stream data is replaced as a whole, so the page's earlier content is kept here and written
  // again: adding "A" and then "B" leaves "AB" in the stream.
  content_ += content;
  QPDFObjectHandle page = PageOf(doc_);
  page.getKey("/Contents")
      .replaceStreamData(content_, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
  std::int32_t count = 0;
  VerdUsedFont* fonts = TextServices().UsedFonts(context, &count);
  QPDFObjectHandle resources = page.getKey("/Resources").getKey("/Font");
  for (std::int32_t i = 0; i < count; ++i)
    resources.replaceKey(std::string("/") + AtomText(fonts[i].key),
                         ResolveObject(fonts[i].font, "test").object);
  FreeBlock(fonts);
}

std::string LayoutTestDocument::Save(const std::string& name) {
  const std::filesystem::path folder = verdant::testing::LookFolder("verdant_layout");
  const std::string path = (folder / name).string();
  QPDFWriter writer(DocumentOf(doc_, "test").pdf(), path.c_str());
  writer.write();
  return path;
}

// Errors are merged into the output, so tests can print or search both. The status is the raw
// value of pclose: 0 for success, but 256 rather than 1 for an exit code of 1.
std::string RunCommand(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::array<char, 4096> buffer;
  while (const std::size_t count = fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), count);
  *status = pclose(pipe);
  return output;
}

}  // namespace verdant::testing
