/*
 * Serves the clipboard's picture in two steps: a caller asks for the size, provides a buffer, and
 * has the pixels copied as four bytes each. Both calls read the clipboard afresh and share no
 * state, so the copy checks that the size still fits.
 */
#include "host/desktop/clipboard_pictures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "host/runtime/core/host_errors.h"

namespace verdant::desktop {

namespace {

/// The clipboard's picture, or a null image (also without a desktop).
QImage ClipboardImage() {
  if (qGuiApp == nullptr) return {};
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard != nullptr ? clipboard->image() : QImage();
}

}  // namespace

bool ClipboardPictureSize(std::int32_t* width, std::int32_t* height) {
  const QImage image = ClipboardImage();
  if (image.isNull()) return false;
  // Either pointer may be null when the caller needs just the other measure, or only whether there
  // is a picture.
  if (width != nullptr) *width = image.width();
  if (height != nullptr) *height = image.height();
  return true;
}

bool CopyClipboardPicture(void* pixels, std::size_t rowBytes, std::int32_t width,
                          std::int32_t height) {
  constexpr const char* kWhat = "copying the clipboard's picture";
  if (pixels == nullptr) RaiseError(kErrBadParameter, std::string(kWhat) + ": no buffer");
  // Negative sizes are tested first, as the cast would make them huge. A width of 10 needs rows of
  // at least 40 bytes; longer rows are allowed, and their extra bytes are left alone.
  if (width < 0 || height < 0 || rowBytes < static_cast<std::size_t>(width) * 4)
    RaiseError(kErrBadParameter, std::string(kWhat) + ": the rows are too short");
  // In this format each pixel is one QRgb with alpha not multiplied in, which the row cast below
  // relies on. Converting a null image gives a null image.
  const QImage image = ClipboardImage().convertToFormat(QImage::Format_ARGB32);
  // The picture may have changed since its size was asked; a mismatch answers false before any
  // byte is written.
  if (image.isNull() || image.width() != width || image.height() != height) return false;
  auto* out = static_cast<unsigned char*>(pixels);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    unsigned char* to = out + static_cast<std::size_t>(y) * rowBytes;
    // In byte order, whatever the processor's.
    for (int x = 0; x < width; ++x) {
      *to++ = static_cast<unsigned char>(qAlpha(row[x]));
      *to++ = static_cast<unsigned char>(qRed(row[x]));
      *to++ = static_cast<unsigned char>(qGreen(row[x]));
      *to++ = static_cast<unsigned char>(qBlue(row[x]));
    }
  }
  return true;
}

}  // namespace verdant::desktop
