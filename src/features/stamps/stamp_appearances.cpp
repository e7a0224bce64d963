/*
 * Stands between callers and the document's appearance library: both functions turn away a null
 * document and a name that is null, empty or begins with "#", then hand the rest to the library
 * with host failures caught. A failed lookup therefore looks the same as an appearance that was
 * not kept, and the caller builds it.
 */
#include "features/stamps/stamp_appearances.h"

#include "appearance/icons/appearance_library.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr std::uint16_t kUnkeptMark = '#';

// The count is tested before the first character is read, since an empty name has none.
bool Kept(const TextString* name) {
  return name != nullptr && TextString::GetCharCount(name) > 0 &&
         TextString::GetCharAt(name, 0) != kUnkeptMark;
}

}  // namespace

ZilObj GetStampAppearance(PDDoc doc, const TextString* name, std::int32_t rotation,
                          const char* language) {
  const ZilObj none = gHost.zil->NewNull();
  if (doc == nullptr || !Kept(name)) return none;
  // A kept appearance that cannot be read is not kept: it is built again.
  return Guarded(none, WarnOnError("read a kept stamp appearance", DocumentSubject(doc)),
                 [&] { return appearance_library::Find(doc, name, rotation, language); });
}

void PutStampAppearance(PDDoc doc, const TextString* name, ZilObj form, std::int32_t rotation,
                        const char* language) {
  if (doc == nullptr || !Kept(name)) return;
  WarnOfHostError("keep the stamp's appearance in the document", DocumentSubject(doc),
                  [&] { appearance_library::Store(doc, name, form, rotation, language); });
}

}  // namespace vidadi
