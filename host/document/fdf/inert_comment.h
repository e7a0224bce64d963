#pragma once
// What of an incoming comment stays when comments come in from an FDF file
// or another document: comments are data. Links and form widgets are no
// comments; a comment keeps no action (/A, /AA) to run on a click, a page
// or a focus; an attached file keeps only a plain file name, so that saving
// it never reaches a folder the sender named.

#include <qpdf/QPDFObjectHandle.hh>

namespace verdant::fdf {

/// Whether an annotation of this /Subtype may come in as a comment: not a
/// link, a widget, or a screen, movie, 3D or rich-media player.
bool MayComeInAs(QPDFObjectHandle subtype);

/// Takes the actions off a copied comment and reduces the names of its
/// attached file (/FS: /F, /UF, /DOS, /Mac, /Unix) to plain file names.
void MakeInert(QPDFObjectHandle comment);

}  // namespace verdant::fdf
