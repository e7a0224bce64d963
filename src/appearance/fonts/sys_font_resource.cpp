// Font dictionaries made from system fonts through the page-content layer.
#include <array>
#include <cstring>
#include <string_view>

#include "appearance/fonts/font_resources.h"
#include "appearance/fonts/sys_font_names.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

// Ties a character collection to the CMap its fonts need and to the error raised when that CMap is
// missing. The prefix leaves the collection's number open, so "Japan1" matches "Japan".
struct CollectionCMap {
  std::string_view orderingPrefix;
  const char* cmap;
  std::int32_t missingError;
};

constexpr std::array<CollectionCMap, 4> kCollections = {{
    {"Japan", "UniJIS-UCS2-H", kErrJapaneseFontsMissing},
    {"CNS", "UniCNS-UTF16-H", kErrTraditionalChineseFontsMissing},
    {"GB", "UniGB-UCS2-H", kErrSimplifiedChineseFontsMissing},
    {"Korea", "UniKS-UCS2-H", kErrKoreanFontsMissing},
}};

// Simple fonts of these kinds embed unless the font forbids it.
constexpr std::uint32_t kSimpleEmbedFlags =
    kCreateFontEmbed | kCreateFontWinAnsi | kCreateFontWidths;
constexpr std::uint32_t kSimpleReferenceFlags = kCreateFontWinAnsi | kCreateFontWidths;
// The last try references the font by name, without embedding.
constexpr std::uint32_t kFallbackFlags = kCreateFontWinAnsi | kCreateFontWidths;

const ZilTable& Zil() { return *gHost.zil.table; }

// Takes the first prefix match. The answer is null for a null or unlisted ordering, and both
// callers handle that: CMapForCollection asks the host for kNullAtom, CreateFontFromSysFont raises
// the host's own error code.
const CollectionCMap* CollectionOf(SXAtom ordering) {
  if (ordering == kNullAtom) return nullptr;
  const std::string_view text = gHost.core->AtomText(ordering);
  for (const CollectionCMap& collection : kCollections) {
    if (text.starts_with(collection.orderingPrefix)) return &collection;
  }
  return nullptr;
}

bool EmbedsAsSimpleFont(const PDSysFontAttributes& attributes) {
  const bool kindEmbeds = attributes.fontKind == kSysFontKindTrueType ||
                          attributes.fontKind == kSysFontKindOpenTypeCFF ||
                          attributes.fontKind == kSysFontKindTrueTypeCollection;
  // kSysFontReferenceOnly wins over the kind: a TrueType font that carries it is still not
  // embedded.
  return (attributes.styleFlags & kSysFontReferenceOnly) == 0 && kindEmbeds;
}

// Finishes a page-content font, copies its dictionary into the document and
// releases it, also when a step fails.
ZilObj FinishAndCopy(PDEFont font, ZilDoc doc) {
  ZilObj copy = Zil().NewNull();
  // The error is held back so that ReleaseFont runs on both paths. The copy has to come before the
  // release, because FontObject is asked of the font that is being given up.
  const std::int32_t error = CatchHostError([&] {
    gHost.pdfEditWrite->FinishFont(font, 0);
    copy = Zil().CopyObject(gHost.pdfEditRead->FontObject(font), doc, true);
  });
  gHost.pdfEditRead->ReleaseFont(font);
  Reraise(error);
  return copy;
}

// Owns at most one CMap and releases it at scope exit, so an error raised midway through
// CreateFontFromSysFont does not leak it. Null means no map. Copying is off because two owners
// would release the same map twice.
class OwnedCMap {
 public:
  explicit OwnedCMap(PDECMap cmap) : cmap_(cmap) {}
  ~OwnedCMap() {
    if (cmap_ != nullptr) gHost.pdfEditWrite->ReleaseCMap(cmap_);
  }
  OwnedCMap(const OwnedCMap&) = delete;
  OwnedCMap& operator=(const OwnedCMap&) = delete;
  PDECMap get() const { return cmap_; }
  void reset(PDECMap cmap) {
    if (cmap_ != nullptr) gHost.pdfEditWrite->ReleaseCMap(cmap_);
    cmap_ = cmap;
  }

 private:
  PDECMap cmap_;
};

}  // namespace

PDECMap CMapForCollection(SXAtom ordering) {
  const CollectionCMap* collection = CollectionOf(ordering);
  return gHost.pdfEditWrite->CMapByName(
      collection != nullptr ? gHost.core->InternAtom(collection->cmap) : kNullAtom);
}

// Works in up to two attempts. A font with a character collection only gets its CMap and flags in
// the first part and is made in the second; a simple font is made at once if it is usable in mode
// 1. The second part runs whenever the result is still null, so a successful first attempt skips
// it.
ZilObj CreateFontFromSysFont(PDSysFont font, ZilDoc doc) {
  PDSysFontAttributes attributes{};
  attributes.size = sizeof attributes;
  gHost.pdSysFont->GetAttributes(font, &attributes);
  ZilObj result = Zil().NewNull();
  OwnedCMap cmap(nullptr);
  std::uint32_t remembered = 0;
  if (attributes.collection != kNullAtom) {
    const std::int32_t error = CatchHostError([&] {
      cmap.reset(CMapForCollection(attributes.collection));
      remembered = gHost.pdfEditWrite->CIDCreateFlags(font, cmap.get());
    });
    // Only a missing CMap ends the call with an error, named by script where the collection is
    // listed. After another error remembered is still 0, so the simple-font call below is used.
    if (error == kErrCMapMissing) {
      const CollectionCMap* collection = CollectionOf(attributes.collection);
      RaiseHostError(collection != nullptr ? collection->missingError : error,
                     "the font's character collection is not installed");
    }
  } else if (IsSysFontUsable(font, kSysFontModeEmbedded)) {
    const bool embed = EmbedsAsSimpleFont(attributes);
    const std::uint32_t flags = embed ? kSimpleEmbedFlags : kSimpleReferenceFlags;
    remembered = embed ? kCreateFontEmbed : 0;
    // A font that cannot be embedded is tried again below without embedding.
    Guarded(0, WarnOnError("embed the font", ""), [&] {
      // FinishAndCopy raises on failure before the assignment, so result stays null and the second
      // attempt follows.
      result = FinishAndCopy(gHost.pdfEditWrite->CreateFontFromSysFont(font, flags), doc);
      return 0;
    });
  }
  if (Zil().ObjectType(result) == kZilNull) {
    // The null result is this call's failure: the caller adds no font then.
    Guarded(0, WarnOnError("add the font", ""), [&] {
      const PDEFont made = remembered == 0
                               ? gHost.pdfEditWrite->CreateFontFromSysFont(font, kFallbackFlags)
                               : gHost.pdfEditWrite->CreateCIDFontFromSysFont(
                                     font, cmap.get(), kNullAtom, remembered | kFallbackFlags);
      result = FinishAndCopy(made, doc);
      return 0;
    });
  }
  return result;
}

}  // namespace vidadi
