#pragma once
// The document's stamp appearances: forms kept in the document's library
// under a stamp's name, its language and the rotation they are drawn for,
// so that a stamp shows the same picture in every later run. Names that
// begin with "#" (a clipboard stamp) are never kept.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

struct TextString;

/// The form kept for the stamp and rotation in `language` (its first three
/// characters; the interface's language when null), or the null object:
/// also without a document, for a "#" name, or when the host failed.
ZilObj GetStampAppearance(PDDoc doc, const TextString* name, std::int32_t rotation,
                          const char* language = nullptr);
/// Keeps the form under the same key (the null object removes the entry);
/// a form of another document, or a direct one, is copied in first. Host
/// failures leave the library as it was and are not reported.
void PutStampAppearance(PDDoc doc, const TextString* name, ZilObj form, std::int32_t rotation,
                        const char* language = nullptr);

}  // namespace vidadi

namespace vidadi {

/// The form the document keeps for the stamp and rotation; else, for a
/// stamp of the catalogue, its picture built for the document (and kept
/// there unless the stamp is dynamic, whose fields are calculated for each
/// placement). The null object for a name the catalogue does not know.
ZilObj FindOrBuildStampAppearance(PDDoc doc, const TextString* name, std::int32_t rotation);

}  // namespace vidadi
