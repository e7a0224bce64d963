/*
 * Builds a small PDF in memory with qpdf and writes it to disk for viewer tests. One helper makes
 * a coloured appearance stream and another the bare annotation; a local lambda joins the two and
 * appends the result to the page's annotation array. Red marks whatever must stay unseen, so a
 * wrongly drawn annotation or state shows at once. The order of the additions matters, because the
 * form field is later fetched by its index.
 */
#include "tests/host/viewer/annot_fixture.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

namespace verdant::testing {

namespace {

using Handle = QPDFObjectHandle;

Handle Fill(QPDF& pdf, const char* colour) {
  // A 10-unit box the annotation's rectangle stretches: the fit is tried too.
  Handle form = Handle::newStream(&pdf, std::string(colour) + " rg 0 0 10 10 re f");
  form.getDict().replaceKey("/BBox", Handle::parse("[0 0 10 10]"));
  return pdf.makeIndirectObject(form);
}

Handle Annot(const char* subtype, AnnotFixturePlace place, int flags) {
  Handle annot = Handle::newDictionary();
  annot.replaceKey("/Type", Handle::newName("/Annot"));
  annot.replaceKey("/Subtype", Handle::newName(subtype));
  // For kMarked this gives 300, 400, 400, 500: ten times the form's box each way.
  annot.replaceKey("/Rect", Handle::newArray(Handle::Rectangle(
                                place.left, place.bottom, place.left + 100, place.bottom + 100)));
  if (flags != 0) annot.replaceKey("/F", Handle::newInteger(flags));
  return annot;
}

}  // namespace

std::string WriteAnnotFixture(const std::string& folder) {
  QPDF pdf;
  pdf.emptyPDF();
  Handle page = Handle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>");
  page.replaceKey("/Contents", Handle::newStream(&pdf, ""));
  Handle annots = Handle::newArray();
  // Handles share their object, so setting /AP on the by-value parameter also changes the caller's
  // annotation.
  const auto add = [&](Handle annot, Handle appearance) {
    Handle ap = Handle::newDictionary();
    ap.replaceKey("/N", appearance);
    annot.replaceKey("/AP", ap);
    annots.appendItem(pdf.makeIndirectObject(annot));
  };
  add(Annot("/Square", kShownSquare, 0), Fill(pdf, "0 0 1"));
  add(Annot("/Square", kHiddenSquare, 2), Fill(pdf, "1 0 0"));
  add(Annot("/Square", kUnviewedSquare, 32), Fill(pdf, "1 0 0"));
  // With several states /N is a dictionary, not a stream, and /AS names the entry to draw.
  Handle states = Handle::newDictionary();
  states.replaceKey("/On", Fill(pdf, "0 1 0"));
  states.replaceKey("/Off", Fill(pdf, "1 0 0"));
  Handle circle = Annot("/Circle", kStatefulCircle, 0);
  circle.replaceKey("/AS", Handle::newName("/On"));
  add(circle, states);
  // kTestSubtype has no leading slash, which qpdf names need.
  add(Annot((std::string("/") + kTestSubtype).c_str(), kMarked, 0), Fill(pdf, "1 1 0"));
  Handle field = Annot("/Widget", kField, 0);
  field.replaceKey("/FT", Handle::newName("/Tx"));
  field.replaceKey("/T", Handle::newString("field"));
  add(field, Fill(pdf, "0 1 1"));
  page.replaceKey("/Annots", annots);
  pdf.addPage(pdf.makeIndirectObject(page), false);
  Handle form = Handle::newDictionary();
  form.replaceKey("/Fields", Handle::newArray());
  // Index 5 is the sixth annotation added, the widget. Being indirect, it is one object shared by
  // page and form; an addition placed before it would shift the index.
  form.getKey("/Fields").appendItem(annots.getArrayItem(5));
  pdf.getRoot().replaceKey("/AcroForm", form);
  const std::string path = folder + "/comments.pdf";
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

}  // namespace verdant::testing
