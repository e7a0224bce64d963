/*
 * Builds small PDF files with qpdf by parsing dictionaries from PDF syntax, joining them through
 * indirect objects and writing the result. The rich and the signed document both begin with the
 * same single page, to which annotations, form fields and an outline are then attached. That page
 * has to be made first, because making it resets the document. The encrypted file is instead a
 * rewrite of an existing one.
 */
#include "tests/e2e/fixture_pdfs.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace verdant::e2e {

namespace {

using Handle = QPDFObjectHandle;

Handle Parse(const std::string& text) { return Handle::parse(text); }

/// A form XObject of another program: a filled rectangle over the box.
Handle Appearance(QPDF& pdf, const std::string& colour, int width, int height) {
  // The same four numbers serve as operands of `re` and as the bounding box. Blue at 100 by 100
  // gives the stream "0 0 1 rg 0 0 100 100 re f" and /BBox [0 0 100 100].
  const std::string box = "0 0 " + std::to_string(width) + " " + std::to_string(height);
  Handle form = pdf.newStream(colour + " rg " + box + " re f");
  form.getDict().replaceKey("/Type", Parse("/XObject"));
  form.getDict().replaceKey("/Subtype", Parse("/Form"));
  form.getDict().replaceKey("/BBox", Parse("[" + box + "]"));
  return form;
}

Handle WithAppearance(QPDF& pdf, const std::string& dict, Handle appearance) {
  Handle annot = Parse(dict);
  // A stream cannot be written inside parsed text, so the appearance is attached afterwards. The
  // handle from getKey shares the dictionary just put in, so setting /N on it changes the
  // annotation itself.
  annot.replaceKey("/AP", Parse("<< >>"));
  annot.getKey("/AP").replaceKey("/N", appearance);
  return pdf.makeIndirectObject(annot);
}

Handle OnePage(QPDF& pdf) {
  // Starts the document anew, so objects made in `pdf` before this call would be lost.
  pdf.emptyPDF();
  const std::string side = std::to_string(kRichPageSide);
  Handle page = Parse("<< /Type /Page /MediaBox [0 0 " + side + " " + side + "] >>");
  page.replaceKey("/Contents", pdf.newStream("0 g BT /F1 12 Tf 20 270 Td (Rich) Tj ET"));
  page.replaceKey("/Resources",
                  Parse("<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> "
                        ">> >>"));
  // Made indirect before it is added, so that the returned handle is the page in the tree and /P
  // and /Dest can refer to it.
  page = pdf.makeIndirectObject(page);
  QPDFPageDocumentHelper(pdf).addPage(page, false);
  return page;
}

void Write(QPDF& pdf, const std::string& path) {
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
}

}  // namespace

void WriteRichPdf(const std::string& path) {
  QPDF pdf;
  Handle page = OnePage(pdf);
  Handle link = pdf.makeIndirectObject(
      Parse("<< /Type /Annot /Subtype /Link /Rect [10 230 120 260] /Border [0 0 0] "
            "/A << /S /URI /URI (https://vidadi.example/) >> >>"));
  // Each appearance is as large as its annotation's /Rect, so it is drawn unscaled: here 250 - 150
  // = 100 each way, and for the field below 280 - 150 = 130 by 50 - 20 = 30. Change the two
  // together.
  Handle square = WithAppearance(pdf,
                                 "<< /Type /Annot /Subtype /Square /Rect [150 150 250 250] "
                                 "/C [0 0 1] /NM (other-1) /ZZ_Private (kept as it was) >>",
                                 Appearance(pdf, "0 0 1", 100, 100));
  Handle unknown = WithAppearance(pdf,
                                  "<< /Type /Annot /Subtype /ZZ_Vendorish /Rect [20 20 70 70] "
                                  "/ZZ_Data << /Level 3 /Tags [(a) (b)] >> >>",
                                  Appearance(pdf, "1 0.5 0", 50, 50));
  // Field and widget are one dictionary, which is why the same object is listed both in the page's
  // /Annots and in the form's /Fields.
  Handle field = WithAppearance(pdf,
                                "<< /Type /Annot /Subtype /Widget /FT /Tx /T (name) /V (Ada) "
                                "/F 4 /Rect [150 20 280 50] >>",
                                Appearance(pdf, "0 0.6 0", 130, 30));
  for (Handle annot : {link, square, unknown, field}) annot.replaceKey("/P", page);
  page.replaceKey("/Annots", Handle::newArray({link, square, unknown, field}));
  pdf.getRoot().replaceKey("/AcroForm", Parse("<< >>"));
  pdf.getRoot().getKey("/AcroForm").replaceKey("/Fields", Handle::newArray({field}));

  // /Count has to match the entries linked below, both of them at the top level.
  Handle outlines = pdf.makeIndirectObject(Parse("<< /Type /Outlines /Count 2 >>"));
  Handle one = pdf.makeIndirectObject(Parse("<< /Title (One) >>"));
  Handle two = pdf.makeIndirectObject(Parse("<< /Title (Two) >>"));
  for (Handle item : {one, two}) {
    item.replaceKey("/Parent", outlines);
    item.replaceKey("/Dest", Handle::newArray({page, Parse("/Fit")}));
  }
  // Readers walk the outline from /First along /Next, and backwards from /Last along /Prev, so a
  // new entry needs all of these links.
  one.replaceKey("/Next", two);
  two.replaceKey("/Prev", one);
  outlines.replaceKey("/First", one);
  outlines.replaceKey("/Last", two);
  pdf.getRoot().replaceKey("/Outlines", outlines);
  Write(pdf, path);
}

void WriteSignedPdf(const std::string& path) {
  QPDF pdf;
  Handle page = OnePage(pdf);
  Handle signature = pdf.makeIndirectObject(
      Parse("<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached "
            "/ByteRange [0 10 20 10] /Contents <00> >>"));
  // /F 132 is 128 + 4, locked and printed; the empty rectangle makes the signature invisible on
  // the page.
  Handle field = pdf.makeIndirectObject(
      Parse("<< /Type /Annot /Subtype /Widget /FT /Sig /T (signature) /F 132 /Rect [0 0 0 0] >>"));
  // The value is what makes the field count as signed; without /V it would be an empty signature
  // field.
  field.replaceKey("/V", signature);
  field.replaceKey("/P", page);
  page.replaceKey("/Annots", Handle::newArray({field}));
  pdf.getRoot().replaceKey("/AcroForm", Parse("<< /SigFlags 3 >>"));
  pdf.getRoot().getKey("/AcroForm").replaceKey("/Fields", Handle::newArray({field}));
  Write(pdf, path);
}

void WriteEncryptedPdf(const std::string& plain, const std::string& path, const std::string& user,
                       const std::string& owner) {
  QPDF pdf;
  // No password is given, so `plain` must open without one. qpdf goes on reading from it while
  // writing, so `path` must name a different file.
  pdf.processFile(plain.c_str());
  QPDFWriter writer(pdf, path.c_str());
  // The six flags allow accessibility, extraction, assembly, annotating with form filling, form
  // filling alone, and other changes. Then comes the refusal of printing, and the last flag
  // encrypts the metadata too.
  writer.setR6EncryptionParameters(user.c_str(), owner.c_str(), true, true, true, true, true, true,
                                   qpdf_r3p_none, true);
  writer.write();
}

}  // namespace verdant::e2e
