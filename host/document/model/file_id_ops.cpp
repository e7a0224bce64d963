#include "file_id_ops.h"

#include <qpdf/QPDF.hh>

#include <algorithm>
#include <cstring>
#include <string>

#include "host_errors.h"
#include "low_level_document.h"
#include "model_document.h"

namespace verdant::pdmodel {

std::int32_t GetFileID(PDDoc doc, std::int32_t element, void* buffer, std::int32_t size) {
  return GuardHostOp("PDModel.GetFileID", [&]() -> std::int32_t {
    if (element != 0 && element != 1)
      RaiseError(kErrBadParameter,
                 "PDModel.GetFileID: element " + std::to_string(element) + " is neither 0 nor 1");
    QPDF& pdf = ModelDocumentOf(doc, "PDModel.GetFileID").low().pdf();
    QPDFObjectHandle id = pdf.getTrailer().getKey("/ID");
    if (!id.isArray() || id.getArrayNItems() <= element) return 0;
    QPDFObjectHandle part = id.getArrayItem(element);
    if (!part.isString()) return 0;
    const std::string bytes = part.getStringValue();
    if (buffer != nullptr && size > 0)
      std::memcpy(buffer, bytes.data(), std::min<std::size_t>(bytes.size(), size));
    return static_cast<std::int32_t>(bytes.size());
  });
}

}  // namespace verdant::pdmodel
