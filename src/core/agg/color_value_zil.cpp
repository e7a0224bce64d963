// Colours read from the arrays that PDF dictionaries hold them in.
#include "core/agg/color_value.h"

#include "core/geometry/quad_arrays.h"
#include "core/host/host_tables.h"
#include "zil_table.h"

namespace vidadi {

ColorValue* ColorValue::FromZilArray(ZilObj object, ColorValue& out) {
  if (gHost.zil->ObjectType(object) != kZilArray) return nullptr;
  out = ColorValue{};
  const std::int32_t count = gHost.zil->ElementCount(object);
  switch (count) {
    case 1:
      out.space = kColorGray;
      break;
    case 3:
      out.space = kColorRGB;
      break;
    case 4:
      out.space = kColorCMYK;
      break;
    default:
      out.space = kColorNone;
      return &out;
  }
  for (std::int32_t i = 0; i < count; ++i)
    out.components[static_cast<std::size_t>(i)] = FixedNumberAt(object, i);
  return &out;
}

}  // namespace vidadi
