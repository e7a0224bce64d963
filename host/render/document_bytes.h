#pragma once
// The bytes the page pictures are drawn from: the document as it stands in
// the host's model, written to memory.

#include <QByteArray>

#include "verd_types.h"

namespace verdant {

/// Writes the document's current objects to memory as a PDF file, without
/// encryption (the bytes never leave the process). Stream data is passed
/// through as stored, which keeps this quick; a failure raises naming the
/// document.
QByteArray SerializeDocument(PDDoc doc);

/// Writes one page (from 0) as a document of its own, with what it draws
/// with: its resources, its annotations and the document's optional
/// content and form defaults. References to other pages become null.
QByteArray SerializePage(PDDoc doc, int page);

/// Whether the document's file is encrypted (its bytes need the password).
bool IsEncrypted(PDDoc doc);

}  // namespace verdant
