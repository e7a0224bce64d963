#pragma once
// Which document an FDF file's comments belong to. An export names it by
// its file (/F, relative to the FDF file's folder) and its identifier
// (/ID); opening the FDF looks for that document among the open ones
// first, so that one's own export goes back into the document it came from.

#include <qpdf/QPDFObjectHandle.hh>

#include <string>

#include "verd_types.h"

namespace verdant::fdf {

/// Writes /F and /ID into the /FDF dictionary of a file about to be saved
/// at `fdfPath`; a document without a file or an identifier gets the
/// entries it can have.
void NameSourceDocument(QPDFObjectHandle fdfDict, PDDoc doc, const std::string& fdfPath);

/// The path /F names as written (a file URL taken as its path); empty when
/// /F is no string.
std::string NamedText(QPDFObjectHandle fdfDict);

/// That path resolved against the FDF file's folder; empty when /F is no
/// string.
std::string NamedPath(QPDFObjectHandle fdfDict, const std::string& fdfPath);

/// The open document whose comments the FDF holds, or null: the one at the
/// path /F names; when no file is there (it moved), the one whose
/// identifier /ID gives; for an FDF that names no document, the one holding
/// a comment of the name and page of one of its entries.
PDDoc FindOpenSource(QPDFObjectHandle fdfDict, const std::string& fdfPath);

}  // namespace verdant::fdf
