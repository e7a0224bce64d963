#pragma once
// The bytes the page pictures are drawn from: the document as it stands in
// the host's model, written to memory.

#include <QByteArray>

#include "verd_types.h"

namespace verdant {

/// Writes the document's current objects to memory as a PDF file. Stream
/// data is passed through as stored, which keeps this quick; a failure
/// raises naming the document.
QByteArray SerializeDocument(PDDoc doc);

}  // namespace verdant
