/*
 * Flattens an icon's normal picture into a headerless run of four-byte pixels, row by row from the
 * top, and wraps it in a memory stream.
 */
#include "host/icons/icon_pixels.h"

#include <vector>

#include "host/icons/host_icons.h"
#include "host/runtime/files/memory_stream.h"

namespace verdant {

SXStream IconPixelStream(VerdIcon icon, std::int32_t* outWidth, std::int32_t* outHeight) {
  // The fixed format lets every row below be read as QRgb, whatever the picture was stored in.
  const QImage picture =
      HostIconImage(icon, "the icon of IconPixelStream").convertToFormat(QImage::Format_ARGB32);
  // Sizes are written before the empty check, so a null picture reports 0 by 0 along with the null
  // stream.
  if (outWidth != nullptr) *outWidth = picture.width();
  if (outHeight != nullptr) *outHeight = picture.height();
  if (picture.isNull() || picture.width() == 0 || picture.height() == 0) return nullptr;
  std::vector<unsigned char> bytes;
  bytes.reserve(static_cast<std::size_t>(picture.width()) * picture.height() * 4);
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      // Pushing channels singly fixes the order on any machine: 0x80FF0010 becomes 80 FF 00 10.
      bytes.push_back(static_cast<unsigned char>(qAlpha(row[x])));
      bytes.push_back(static_cast<unsigned char>(qRed(row[x])));
      bytes.push_back(static_cast<unsigned char>(qGreen(row[x])));
      bytes.push_back(static_cast<unsigned char>(qBlue(row[x])));
    }
  }
  return OpenMemoryStream(bytes.data(), bytes.size());
}

}  // namespace verdant
