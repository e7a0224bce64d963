// PDModel: the boxes and rotation of pages, inherited through the page tree.
#include <string>

#include "host/document/annots/annot_handle_access.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/annots/rect_entries.h"
#include "host/document/objects/low_level_document.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::pdmodel {

namespace {

// The page tree is shallow; a deeper chain of parents is a loop.
constexpr int kMaxTreeDepth = 64;
constexpr int kFullTurn = 360;
constexpr int kQuarterTurn = 90;
// The box a page without any has (US Letter), as readers assume.
constexpr FixedRect kDefaultMediaBox{Fixed::FromInt(0), Fixed::FromInt(792), Fixed::FromInt(612),
                                     Fixed::FromInt(0)};

QPDFObjectHandle Inherited(QPDFObjectHandle node, const char* key) {
  for (int depth = 0; depth < kMaxTreeDepth && node.isDictionary(); ++depth) {
    QPDFObjectHandle value = node.getKey(key);
    if (!value.isNull()) return value;
    node = node.getKey("/Parent");
  }
  return QPDFObjectHandle::newNull();
}

FixedRect MediaBox(PageTarget target) {
  return ReadRect(Inherited(target.page, "/MediaBox")).value_or(kDefaultMediaBox);
}

}  // namespace

void GetPageBox(PDPage page, FixedRect* outBox) {
  GuardHostOp("PDModel.GetPageBox", [&] {
    if (outBox == nullptr) RaiseError(kErrBadParameter, "PDModel.GetPageBox: no rectangle");
    *outBox = MediaBox(ResolvePage(page, "PDModel.GetPageBox"));
  });
}

void GetCropBox(PDPage page, FixedRect* outBox) {
  GuardHostOp("PDModel.GetCropBox", [&] {
    if (outBox == nullptr) RaiseError(kErrBadParameter, "PDModel.GetCropBox: no rectangle");
    PageTarget target = ResolvePage(page, "PDModel.GetCropBox");
    const FixedRect media = MediaBox(target);
    const std::optional<FixedRect> crop = ReadRect(Inherited(target.page, "/CropBox"));
    *outBox = crop ? Intersect(*crop, media) : media;
  });
}

std::int32_t PageRotation(PDPage page) {
  return GuardHostOp("PDModel.PageRotation", [&]() -> std::int32_t {
    QPDFObjectHandle rotate = Inherited(ResolvePage(page, "PDModel.PageRotation").page, "/Rotate");
    if (!rotate.isInteger()) return 0;
    // Only multiples of 90 mean anything; others are read as the turn below.
    const long long turns = (rotate.getIntValue() % kFullTurn + kFullTurn) % kFullTurn;
    return static_cast<std::int32_t>(turns / kQuarterTurn * kQuarterTurn);
  });
}

}  // namespace verdant::pdmodel
