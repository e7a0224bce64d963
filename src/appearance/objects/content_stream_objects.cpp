#include "appearance/objects/content_stream_objects.h"

#include <cstring>

#include "core/files/owned_host_stream.h"
#include "core/host/cached_atom.h"
#include "core/host/host_tables.h"
#include "core/objects/zil_entries.h"

namespace vidadi {
namespace {

constexpr std::int32_t kCompressAbove = 300;
constexpr FixedRect kDefaultBBox{Fixed{}, Fixed::FromInt(100), Fixed::FromInt(100), Fixed{}};
constexpr std::int64_t kFormType = 1;

CachedAtom gFilter("Filter");
CachedAtom gFlateDecode("FlateDecode");
CachedAtom gBBox("BBox");
CachedAtom gProcSet("ProcSet");
CachedAtom gPDF("PDF");
CachedAtom gResources("Resources");
CachedAtom gType("Type");
CachedAtom gXObject("XObject");
CachedAtom gSubtype("Subtype");
CachedAtom gForm("Form");
CachedAtom gFormType("FormType");
CachedAtom gMatrix("Matrix");

const ZilTable& Zil() { return *gHost.zil.table; }

}  // namespace

ZilObj MakeContentStream(ZilDoc doc, const char* bytes, std::int32_t length, const FixedRect* bbox,
                         ZilObj* resources, bool compress) {
  if (length < 1) length = static_cast<std::int32_t>(std::strlen(bytes));
  ZilObj attributes = Zil().NewNull();
  if (compress && length > kCompressAbove) {
    attributes = Zil().NewDict(doc, false, 2);
    Zil().DictPut(attributes, gFilter.Get(), Zil().NewName(doc, false, gFlateDecode.Get()));
  }
  const CHostStream source(
      gHost.support->OpenMemoryStream(bytes, static_cast<std::size_t>(length)));
  const ZilObj stream =
      Zil().NewStream(doc, source.get(), 0, true, attributes, Zil().NewNull(), length);
  WriteRectEntry(doc, stream, gBBox.Get(), bbox != nullptr ? *bbox : kDefaultBBox);
  const ZilObj procSet = Zil().NewArray(doc, false, 1);
  Zil().ArrayPut(procSet, 0, Zil().NewName(doc, false, gPDF.Get()));
  const ZilObj resourceDict = Zil().NewDict(doc, false, 1);
  Zil().DictPut(resourceDict, gProcSet.Get(), procSet);
  if (resources != nullptr) *resources = resourceDict;
  Zil().DictPut(stream, gResources.Get(), resourceDict);
  return stream;
}

ZilObj MakeFormXObjectFromStream(ZilObj stream, const FixedMatrix* matrix, const FixedRect* bbox,
                                 bool shared) {
  if (Zil().ObjectType(stream) == kZilNull) return stream;
  const ZilDoc doc = Zil().DocOfObject(stream);
  if (!shared) stream = Zil().CopyObject(stream, doc, false);
  Zil().DictPut(stream, gType.Get(), Zil().NewName(doc, false, gXObject.Get()));
  Zil().DictPut(stream, gSubtype.Get(), Zil().NewName(doc, false, gForm.Get()));
  Zil().DictPut(stream, gFormType.Get(), Zil().NewInteger(doc, false, kFormType));
  if (bbox != nullptr) WriteRectEntry(doc, stream, gBBox.Get(), *bbox);
  const bool stored = Zil().DictHasKey(stream, gMatrix.Get());
  if (matrix == nullptr && stored) return stream;
  FixedMatrix result = kIdentityFixedMatrix;
  if (matrix != nullptr && stored) {
    FixedMatrix old{};
    ReadMatrixEntry(stream, gMatrix.Get(), old);
    gHost.support->ConcatFixedMatrix(&result, matrix, &old);
  } else if (matrix != nullptr) {
    result = *matrix;
  }
  WriteMatrixEntry(doc, stream, gMatrix.Get(), result);
  return stream;
}

}  // namespace vidadi
