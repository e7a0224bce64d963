/*
 * Reads and replaces the two strings of the /ID array in a document's trailer, and answers which
 * security handler its /Encrypt dictionary names. Each operation finds the document through
 * ModelDocumentOf, which raises for a closed or unknown handle, and works on the qpdf objects in
 * memory, so a replaced identifier reaches a file with a later save.
 */
#include "host/document/model/file_id_ops.h"

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <cstring>
#include <string>

#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "pdmodel_table.h"

namespace verdant::pdmodel {

std::int32_t GetFileID(PDDoc doc, std::int32_t element, void* buffer, std::int32_t size) {
  return GuardHostOp("PDModel.GetFileID", [&]() -> std::int32_t {
    if (element != 0 && element != 1)
      RaiseError(kErrBadParameter,
                 "PDModel.GetFileID: element " + std::to_string(element) + " is neither 0 nor 1");
    QPDF& pdf = ModelDocumentOf(doc, "PDModel.GetFileID").low().pdf();
    QPDFObjectHandle id = pdf.getTrailer().getKey("/ID");
    // A document without an identifier, or with an array too short for the element, answers 0 and
    // leaves the buffer alone.
    if (!id.isArray() || id.getArrayNItems() <= element) return 0;
    QPDFObjectHandle part = id.getArrayItem(element);
    if (!part.isString()) return 0;
    const std::string bytes = part.getStringValue();
    // Copies at most size bytes, without a terminator, while the answer is the full length: a
    // 16-byte part asked for with size 10 copies 10 and returns 16. A null buffer asks for the
    // length alone.
    if (buffer != nullptr && size > 0)
      std::memcpy(buffer, bytes.data(), std::min<std::size_t>(bytes.size(), size));
    return static_cast<std::int32_t>(bytes.size());
  });
}

namespace {

// Encryption revisions from 5 on make their key without the identifier.
constexpr int kFirstRevisionWithoutIdKey = 5;

// Copies the caller's bytes; a length of 0 gives an empty part, and data may then be null.
std::string Bytes(const void* data, std::int32_t length, const char* which) {
  if (length < 0 || (length > 0 && data == nullptr))
    RaiseError(kErrBadParameter,
               std::string("PDModel.SetFileID: no bytes for the ") + which + " part");
  return std::string(static_cast<const char*>(data), static_cast<std::size_t>(length));
}

}  // namespace

void SetFileID(PDDoc doc, const void* permanent, std::int32_t permanentLength, const void* instance,
               std::int32_t instanceLength) {
  GuardHostOp("PDModel.SetFileID", [&] {
    const std::string first = Bytes(permanent, permanentLength, "permanent");
    const std::string second = Bytes(instance, instanceLength, "instance");
    LowLevelDocument& low = ModelDocumentOf(doc, "PDModel.SetFileID").low();
    QPDF& pdf = low.pdf();
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle old = trailer.getKey("/ID");
    // A missing or malformed first part counts as empty. Setting the same permanent part again
    // passes the test below, so the instance part can still change in a document of an older
    // encryption revision.
    const std::string oldFirst =
        old.isArray() && old.getArrayNItems() > 0 && old.getArrayItem(0).isString()
            ? old.getArrayItem(0).getStringValue()
            : std::string();
    int revision = 0;
    int permissions = 0;
    if (pdf.isEncrypted(revision, permissions) && revision < kFirstRevisionWithoutIdKey &&
        first != oldFirst)
      RaiseError(kErrBadParameter,
                 "PDModel.SetFileID: the document's encryption key is made from its permanent "
                 "identifier, which cannot change");
    QPDFObjectHandle id = QPDFObjectHandle::newArray();
    id.appendItem(QPDFObjectHandle::newString(first));
    id.appendItem(QPDFObjectHandle::newString(second));
    trailer.replaceKey("/ID", id);
    // Changing the trailer through qpdf tells the LowLevelDocument nothing, so the change is
    // marked here.
    low.MarkTrailerChanged();
  });
}

SXAtom SecurityHandlerName(PDDoc doc) {
  return GuardHostOp("PDModel.SecurityHandlerName", [&]() -> SXAtom {
    QPDF& pdf = ModelDocumentOf(doc, "PDModel.SecurityHandlerName").low().pdf();
    if (!pdf.isEncrypted()) return kNullAtom;
    QPDFObjectHandle encrypt = pdf.getTrailer().getKey("/Encrypt");
    QPDFObjectHandle filter =
        encrypt.isDictionary() ? encrypt.getKey("/Filter") : QPDFObjectHandle();
    // getName keeps the slash, so /Standard gives Standard, which is also the answer when no
    // /Filter name is found.
    const std::string name = filter.isName() ? filter.getName().substr(1) : std::string("Standard");
    return InternAtom(name);
  });
}

}  // namespace verdant::pdmodel
