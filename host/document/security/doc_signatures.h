#pragma once
// Digital signatures a rewrite of the file would break: a full save writes
// every byte anew, so the signed byte ranges no longer match.

#include <string>

#include "verd_types.h"

class QPDF;

namespace verdant {

/// Whether a document is signed: a signature field (/FT /Sig) that holds a
/// value (/V), or a /Perms dictionary in its catalog.
bool IsDigitallySigned(QPDF& pdf);

/// Whether saving `doc` over `target` breaks a signature: the target is the
/// document's own file and the document is signed, or the target is another
/// PDF file that is signed. A target that does not exist, or that cannot be
/// read without a password, breaks none that can be seen.
bool SavingOverBreaksSignature(PDDoc doc, const std::string& target);

}  // namespace verdant
