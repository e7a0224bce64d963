/*
 * Writes a document's model to memory with qpdf and returns a copy of the bytes.
 */
#include "document_bytes.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDFWriter.hh>

#include "host_errors.h"
#include "low_level_document.h"
#include "model_document.h"

namespace verdant {

QByteArray SerializeDocument(PDDoc doc) {
  // Looked up outside the guard, whose label needs the document's name.
  ModelDocument& document = ModelDocumentOf(doc, "drawing the pages");
  LowLevelDocument& low = document.low();
  return GuardHostOp("drawing the pages of " + low.name(), [&] {
    QPDFWriter writer(low.pdf());
    writer.setOutputMemory();
    // Pictures only: no recompression, no object streams to build.
    writer.setStreamDataMode(qpdf_s_preserve);
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.write();
    // The buffer can be fetched only after write() has finished.
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    // This constructor copies, so the result outlives the buffer, which is released when the
    // lambda returns.
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                      static_cast<qsizetype>(buffer->getSize()));
  });
}

}  // namespace verdant
