/*
 * Finds the embedded stream behind a file specification and returns its decoded bytes with the
 * name the document gives. Whatever is missing or of the wrong type is refused with an error that
 * describes the object.
 */
#include "host/media/attachments/embedded_file.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <memory>

#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::attachments {

namespace {

/// The text of a string entry, or "".
std::string TextOf(QPDFObjectHandle dict, const char* key) {
  // A missing key yields a null object in qpdf, which is no string and so gives "".
  QPDFObjectHandle value = dict.getKey(key);
  return value.isString() ? value.getUTF8Value() : std::string();
}

}  // namespace

EmbeddedFile ReadEmbeddedFile(ZilObj fileSpecification, const char* operation) {
  const ObjectRef ref = ResolveObject(fileSpecification, operation);
  QPDFObjectHandle filing = ref.object;
  const auto refuse = [&](const char* why) {
    RaiseError(kErrBadParameter, std::string(operation) + ": " + DescribeObject(ref) + " " + why);
  };
  if (!filing.isDictionary()) refuse("is no file specification");
  QPDFObjectHandle files = filing.getKey("/EF");
  if (!files.isDictionary()) refuse("embeds no file");
  // The Unicode entry is the newer one; readers fall back on "F".
  QPDFObjectHandle stream = files.getKey("/UF");
  if (!stream.isStream()) stream = files.getKey("/F");
  if (!stream.isStream()) refuse("embeds no file");

  EmbeddedFile file;
  file.name = TextOf(filing, "/UF");
  // The name may still be empty here; SafeFileName puts its own fallback in place.
  if (file.name.empty()) file.name = TextOf(filing, "/F");
  try {
    // qpdf_dl_all undoes all filters qpdf can decode, lossy ones included; a failure surfaces as
    // an exception and is turned into a parameter error below.
    const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_all);
    file.bytes.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  } catch (const std::exception& error) {
    RaiseError(kErrBadParameter, std::string(operation) + ": the file embedded in " +
                                     DescribeObject(ref) + " cannot be read: " + error.what());
  }
  return file;
}

}  // namespace verdant::attachments
