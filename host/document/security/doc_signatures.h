#pragma once
// Digital signatures a save would break: a full save writes every byte anew,
// so the signed byte ranges no longer match; an appended update keeps them,
// unless the signer's permissions forbid the changes it carries.

#include <string>

#include "verd_types.h"

class QPDF;

namespace verdant {

/// Whether a document is signed: a signature field (/FT /Sig) that holds a
/// value (/V), or a /Perms dictionary in its catalog.
bool IsDigitallySigned(QPDF& pdf);

/// Whether the certifying signature's permissions (/Perms /DocMDP, its
/// /TransformParams /P) forbid adding or changing comments: P 1 forbids
/// every change, P 2 allows filling in forms and signing only.
bool SignatureForbidsCommentChanges(QPDF& pdf);

/// The question to put to the user before saving `doc` to `target`, or
/// empty when the save breaks no signature. It breaks one when the document
/// is signed and the save writes it whole (SaveAppends is false), or its
/// signature forbids changes to comments; or when `target` is another PDF
/// file that is signed, which the save replaces. A target that does not
/// exist, or cannot be read without a password, breaks none that can be seen.
std::string SignatureSaveQuestion(PDDoc doc, const std::string& target);

}  // namespace verdant
