/*
 * Writes a document, or one page of it, to PDF bytes in memory for drawing. Both ways end in
 * Written, which sets the writer's options. SerializePage first builds a temporary document around
 * a copy of the page and adds what the page relies on from elsewhere: inherited attributes,
 * optional content settings and form defaults.
 */
#include "host/render/document_bytes.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <array>

#include "host/document/model/model_document.h"
#include "host/document/objects/foreign_copy.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// Entries a page may take from its parents in the page tree.
constexpr std::array kInherited{"/MediaBox", "/CropBox", "/Resources", "/Rotate"};
// Entries of the form dictionary that change how fields look.
constexpr std::array kFormLooks{"/DR", "/DA", "/NeedAppearances"};

// The writer owns the buffer it hands out, so the bytes are copied into the result before both go
// away.
QByteArray Written(QPDF& pdf) {
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  writer.setPreserveEncryption(false);
  // Pictures only: no recompression, no object streams to build.
  writer.setStreamDataMode(qpdf_s_preserve);
  writer.setObjectStreamMode(qpdf_o_disable);
  writer.write();
  const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
  return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                    static_cast<qsizetype>(buffer->getSize()));
}

}  // namespace

QByteArray SerializeDocument(PDDoc doc) {
  // Looked up before the guard starts, because the guard's label needs the document's name.
  ModelDocument& document = ModelDocumentOf(doc, "drawing the pages");
  LowLevelDocument& low = document.low();
  return GuardHostOp("drawing the pages of " + low.name(), [&] { return Written(low.pdf()); });
}

QByteArray SerializePage(PDDoc doc, int page) {
  ModelDocument& document = ModelDocumentOf(doc, "drawing a page");
  LowLevelDocument& low = document.low();
  // `page` counts from 0, while the label names it from 1.
  return GuardHostOp("drawing page " + std::to_string(page + 1) + " of " + low.name(), [&] {
    QPDFObjectHandle source = low.pdf().getObject(document.PageAt(page));
    QPDFPageObjectHelper sourcePage(source);
    QPDF out;
    out.emptyPDF();
    QPDFPageDocumentHelper(out).addPage(sourcePage, false);
    QPDFObjectHandle copy = out.getAllPages().at(0);
    // The copy hangs in the new document's page tree, whose nodes carry none of these entries.
    // What it still lacks is therefore looked up through the source page's own parents; a value
    // the page already has wins.
    for (const char* key : kInherited) {
      if (copy.hasKey(key)) continue;
      QPDFObjectHandle inherited = sourcePage.getAttribute(key, false);
      if (!inherited.isNull()) copy.replaceKey(key, CopyIntoDocument(out, inherited));
    }
    // Layer settings sit in the catalog, not on the page. Without them, layers that are off by
    // default would be drawn.
    QPDFObjectHandle root = low.pdf().getRoot();
    if (root.hasKey("/OCProperties"))
      out.getRoot().replaceKey("/OCProperties",
                               CopyIntoDocument(out, root.getKey("/OCProperties")));
    QPDFObjectHandle form = root.getKey("/AcroForm");
    // A missing /AcroForm reads as null and fails this test, so the output then gets no form
    // dictionary.
    if (form.isDictionary()) {
      // A form must list its fields; the page's widgets stand without them.
      QPDFObjectHandle looks = QPDFObjectHandle::newDictionary();
      // The list stays empty on purpose: copying the real fields could pull in widgets and,
      // through them, other pages.
      looks.replaceKey("/Fields", QPDFObjectHandle::newArray());
      for (const char* key : kFormLooks)
        if (form.hasKey(key)) looks.replaceKey(key, CopyIntoDocument(out, form.getKey(key)));
      out.getRoot().replaceKey("/AcroForm", looks);
    }
    return Written(out);
  });
}

bool IsEncrypted(PDDoc doc) {
  LowLevelDocument& low = ModelDocumentOf(doc, "drawing the pages").low();
  return GuardHostOp("reading " + low.name(), [&] { return low.pdf().isEncrypted(); });
}

}  // namespace verdant
