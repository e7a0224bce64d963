// Removing hidden information takes metadata, attachments and scripts out
// of a saved file and leaves what the pages show.

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "host/document/model/model_document.h"
#include "host/redaction/hidden_information.h"
#include "host/tables/served_tables.h"
#include "pdmodel_table.h"
#include "tests/host/redaction/redaction_fixture.h"

namespace verdant::testing {
namespace {

// Plants a different marker text in each hiding place of a one-page PDF built in memory, writes it
// out, then opens it, strips it, saves it under a second name and closes it. The decoded result is
// searched for the markers. A web link and the page's words must survive, so a removal that simply
// emptied the page would fail too.
TEST(HiddenInformation, MetadataAttachmentsAndScriptsLeaveTheSavedFile) {
  Scratch scratch;
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Page /MediaBox [0 0 612 792] /AA << /O << /S /JavaScript /JS (pageScript()) >> >> "
      "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> "
      ">>"));
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                   &pdf, "BT /F1 12 Tf 72 700 Td (Visible words) Tj ET"));
  QPDFObjectHandle attached = QPDFObjectHandle::newStream(&pdf, "attachedSecret");
  QPDFObjectHandle fileSpecification =
      QPDFObjectHandle::parse("<< /Type /Filespec /F (a.txt) /EF << >> >>");
  // Copies of a QPDFObjectHandle share one object, so setting /F through getKey changes
  // fileSpecification itself. The stream is an indirect object and could not be written inside the
  // parsed text.
  fileSpecification.getKey("/EF").replaceKey("/F", attached);
  QPDFObjectHandle annots = QPDFObjectHandle::newArray();
  QPDFObjectHandle attachment = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /FileAttachment /Rect [0 0 20 20] >>"));
  attachment.replaceKey("/FS", fileSpecification);
  annots.appendItem(attachment);
  annots.appendItem(pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Rect [50 50 90 90] "
                              "/A << /S /JavaScript /JS (linkScript()) >> >>")));
  annots.appendItem(pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Annot /Subtype /Link /Rect [50 150 90 190] /A << /S /URI "
                              "/URI (http://a.example/) >> >>")));
  page.replaceKey("/Annots", annots);
  QPDFPageDocumentHelper(pdf).addPage(page, false);
  QPDFObjectHandle root = pdf.getRoot();
  root.replaceKey("/Metadata",
                  QPDFObjectHandle::newStream(&pdf, "<x:xmpmeta>xmpSecret</x:xmpmeta>"));
  root.replaceKey("/OpenAction",
                  QPDFObjectHandle::parse("<< /S /JavaScript /JS (openScript()) >>"));
  root.replaceKey("/Names",
                  QPDFObjectHandle::parse(
                      "<< /JavaScript << /Names [(a) << /S /JavaScript /JS (nameScript()) >>] >> "
                      "/EmbeddedFiles << /Names [(a.txt)] >> >>"));
  // The attached stream now hangs from two places, the annotation's /FS and this name tree;
  // cutting only one would leave it reachable.
  root.getKey("/Names").getKey("/EmbeddedFiles").getKey("/Names").appendItem(fileSpecification);
  pdf.getTrailer().replaceKey(
      "/Info", pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Author (infoSecret) >>")));
  const std::string source = scratch.Path("in.pdf");
  QPDFWriter(pdf, source.c_str()).write();

  const std::string target = scratch.Path("out.pdf");
  const PDDoc doc = OpenDocument(source);
  redaction::RemoveHiddenInformation(doc);
  // Read before SaveDocument, so the flag can only come from opening or removal, not from the
  // save.
  EXPECT_NE(PDModelServed().table.DocFlags(doc) & kPDDocNeedsSave, 0u);
  SaveDocument(doc, target);
  PDModelServed().table.CloseDoc(doc);

  const std::string decoded = DecodedFile(target);
  // "Script()" covers four scripts at once: pageScript(), linkScript(), openScript() and
  // nameScript() all end in it. "FileAttachment" catches the annotation itself, even if its file
  // is gone.
  for (const char* secret :
       {"Script()", "attachedSecret", "xmpSecret", "infoSecret", "FileAttachment"}) {
    EXPECT_EQ(decoded.find(secret), std::string::npos) << secret;
  }
  // This link differs from the scripted one in its action type and place, so dropping every /Link
  // annotation would fail here.
  EXPECT_NE(decoded.find("http://a.example/"), std::string::npos);
  EXPECT_NE(Shell("pdftotext -q '" + target + "' -").find("Visible words"), std::string::npos);
}

}  // namespace
}  // namespace verdant::testing
