/*
 * Builds content streams and turns streams into form XObjects, writing through the host's object
 * table. The first function takes the document from its caller, the second reads it from the
 * stream it is given. A stream made by the first can go straight into the second, with `shared`
 * set when no copy is wanted.
 */
#include "appearance/objects/content_stream_objects.h"

#include <cstring>

#include "core/files/owned_host_stream.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/objects/zil_entries.h"

namespace vidadi {
namespace {

constexpr std::int32_t kCompressAbove = 300;
constexpr FixedRect kDefaultBBox{Fixed{}, Fixed::FromInt(100), Fixed::FromInt(100), Fixed{}};
constexpr std::int64_t kFormType = 1;

const ZilTable& Zil() { return *gHost.zil.table; }

}  // namespace

ZilObj MakeContentStream(ZilDoc doc, const char* bytes, std::int32_t length, const FixedRect* bbox,
                         ZilObj* resources, bool compress) {
  // A length of 0 also means "measure it", so the bytes must then end with a zero.
  if (length < 1) length = static_cast<std::int32_t>(std::strlen(bytes));
  ZilObj attributes = Zil().NewNull();
  // 300 bytes stay plain and 301 get the filter; otherwise the attributes remain the null object.
  if (compress && length > kCompressAbove) {
    attributes = Zil().NewDict(doc, false, 2);
    Zil().DictPut(attributes, pdf_names::gFilter.Get(),
                  Zil().NewName(doc, false, pdf_names::gFlateDecode.Get()));
  }
  const CHostStream source(
      gHost.support->OpenMemoryStream(bytes, static_cast<std::size_t>(length)));
  const ZilObj stream =
      Zil().NewStream(doc, source.get(), 0, true, attributes, Zil().NewNull(), length);
  WriteRectEntry(doc, stream, pdf_names::gBBox.Get(), bbox != nullptr ? *bbox : kDefaultBBox);
  const ZilObj procSet = Zil().NewArray(doc, false, 1);
  Zil().ArrayPut(procSet, 0, Zil().NewName(doc, false, pdf_names::gPDF.Get()));
  const ZilObj resourceDict = Zil().NewDict(doc, false, 1);
  Zil().DictPut(resourceDict, pdf_names::gProcSet.Get(), procSet);
  if (resources != nullptr) *resources = resourceDict;
  Zil().DictPut(stream, pdf_names::gResources.Get(), resourceDict);
  return stream;
}

ZilObj MakeFormXObjectFromStream(ZilObj stream, const FixedMatrix* matrix, const FixedRect* bbox,
                                 bool shared) {
  if (Zil().ObjectType(stream) == kZilNull) return stream;
  const ZilDoc doc = Zil().DocOfObject(stream);
  // Copied before the first write, so that the entries below go to the copy and not to the
  // caller's stream.
  if (!shared) stream = Zil().CopyObject(stream, doc, false);
  Zil().DictPut(stream, pdf_names::gType.Get(),
                Zil().NewName(doc, false, pdf_names::gXObject.Get()));
  Zil().DictPut(stream, pdf_names::gSubtype.Get(),
                Zil().NewName(doc, false, pdf_names::gForm.Get()));
  Zil().DictPut(stream, pdf_names::gFormType.Get(), Zil().NewInteger(doc, false, kFormType));
  if (bbox != nullptr) WriteRectEntry(doc, stream, pdf_names::gBBox.Get(), *bbox);
  const bool stored = Zil().DictHasKey(stream, pdf_names::gMatrix.Get());
  // With no matrix given, a stored one stays untouched. With one given, a repeated call on a
  // shared stream applies it once more.
  if (matrix == nullptr && stored) return stream;
  FixedMatrix result = kIdentityFixedMatrix;
  if (matrix != nullptr && stored) {
    FixedMatrix old{};
    ReadMatrixEntry(stream, pdf_names::gMatrix.Get(), old);
    // Order counts: a stored scale of 2 and a given shift of 10 take x = 3 to 16, not to 26.
    gHost.support->ConcatFixedMatrix(&result, matrix, &old);
  } else if (matrix != nullptr) {
    result = *matrix;
  }
  WriteMatrixEntry(doc, stream, pdf_names::gMatrix.Get(), result);
  return stream;
}

}  // namespace vidadi
