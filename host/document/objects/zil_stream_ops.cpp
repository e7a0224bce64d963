// Zil: reading stream objects.
#include <qpdf/Constants.h>

#include "host/document/objects/object_refs.h"
#include "host/document/objects/pdf_stream_data.h"
#include "host/document/objects/zil_ops.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::zil {

namespace {

struct ModeLevel {
  ZilStreamMode mode;
  qpdf_stream_decode_level_e level;
};

// Each mode undoes more filters than the one before it. The last still leaves lossy ones such as
// DCTDecode alone, so a JPEG image can be read only in raw mode.
constexpr ModeLevel kModeLevels[] = {
    {kZilStreamRaw, qpdf_dl_none},
    {kZilStreamGeneral, qpdf_dl_generalized},
    {kZilStreamDecoded, qpdf_dl_specialized},
};

}  // namespace

SXStream OpenStream(ZilObj stream, std::int32_t mode) {
  return GuardHostOp("Zil.OpenStream", [&] {
    const ModeLevel* chosen = nullptr;
    for (const ModeLevel& entry : kModeLevels) {
      if (entry.mode == mode) chosen = &entry;
    }
    // The mode arrives as a plain integer, so a value outside the table is possible; it is refused
    // before the object is resolved.
    if (chosen == nullptr) {
      RaiseError(kErrBadParameter, "Zil.OpenStream: unknown mode " + std::to_string(mode));
    }
    ObjectRef ref = ResolveObject(stream, "Zil.OpenStream");
    if (!ref.object.isStream()) {
      RaiseError(kErrBadParameter, "Zil.OpenStream: " + DescribeObject(ref) + " is a " +
                                       ref.object.getTypeName() + ", not a stream");
    }
    const std::string description = "data of " + DescribeObject(ref);
    std::shared_ptr<Buffer> data;
    if (chosen->level == qpdf_dl_none) {
      // Raw mode undoes no filter, so it can also read streams whose filters the library does not
      // know.
      data = ref.object.getRawStreamData();
    } else {
      data = ref.object.getStreamData(chosen->level);  // throws when a filter cannot be undone
    }
    // The whole data is already in memory here, and the new stream takes over this function's
    // share of the buffer.
    return AdoptStream(std::make_unique<PdfStreamData>(std::move(data), description));
  });
}

}  // namespace verdant::zil
