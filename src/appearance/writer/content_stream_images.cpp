// Image XObjects: pixels split into a colour image and an alpha mask.
#include <algorithm>
#include <string>
#include <vector>

#include "appearance/writer/content_stream_writer.h"
#include "appearance/writer/image_xobjects.h"
#include "core/files/owned_host_stream.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {
namespace {

constexpr std::size_t kPixelBytes = 4;  // alpha, red, green, blue
constexpr std::size_t kRGBBytes = 3;
constexpr std::size_t kGrayBytes = 1;
constexpr std::int64_t kBitsPerComponent = 8;
constexpr std::uint8_t kOpaque = 255;
// Far beyond any appearance picture; keeps width x height x 4 well inside
// memory and the host's stream lengths.
constexpr std::int64_t kMaxImageSide = 1 << 15;
// Needed beside the side limit: 32768 x 32768 passes that one but is 2^30 pixels. At 4 bytes each,
// 2^26 pixels take 256 MiB.
constexpr std::int64_t kMaxImagePixels = std::int64_t{1} << 26;

const ZilTable& Zil() { return *gHost.zil.table; }

ZilObj MakeImage(ZilDoc doc, std::int32_t width, std::int32_t height, SXStream source,
                 std::size_t bytesPerPixel, CachedAtom& space) {
  // Checked first, so a bad size raises before any object is made. The length counts bytes before
  // compression: 150 for a 10 x 5 RGB image.
  const std::size_t length = CheckedImageBytes(width, height, bytesPerPixel);
  const ZilObj image = NewFlateStream(doc, source, static_cast<std::int64_t>(length));
  Zil().DictPut(image, pdf_names::gSubtype.Get(),
                Zil().NewName(doc, false, pdf_names::gImage.Get()));
  Zil().DictPut(image, pdf_names::gWidth.Get(), Zil().NewInteger(doc, false, width));
  Zil().DictPut(image, pdf_names::gHeight.Get(), Zil().NewInteger(doc, false, height));
  Zil().DictPut(image, pdf_names::gColorSpace.Get(), Zil().NewName(doc, false, space.Get()));
  Zil().DictPut(image, pdf_names::gBitsPerComponent.Get(),
                Zil().NewInteger(doc, false, kBitsPerComponent));
  return image;
}

/// Reads the pixels in whole items; false when the stream ends first.
bool ReadPixels(SXStream source, std::vector<std::uint8_t>& pixels) {
  std::size_t done = 0;
  const std::size_t count = pixels.size() / kPixelBytes;
  while (done < count) {
    // A read may give fewer items than asked for, so the next one carries on where it ended.
    const std::size_t got = gHost.support->ReadFile(pixels.data() + done * kPixelBytes, kPixelBytes,
                                                    count - done, source);
    if (got == 0) return false;
    done += got;
  }
  return true;
}

/// Runs the pixels through the byte source in one mode into an image.
ZilObj ImagePass(ZilDoc doc, std::int32_t width, std::int32_t height,
                 const std::vector<std::uint8_t>& pixels, CContentStreamWriter::ImageBytes& state,
                 CContentStreamWriter::ImageBytes::Mode mode) {
  // Rewinds the shared state so the same buffer can be drawn twice. translucent is not reset: the
  // alpha pass sets it and MakeImageWithMask reads it after the colour pass.
  state.next = pixels.data();
  state.pixelsLeft = pixels.size() / kPixelBytes;
  state.phase = 0;
  state.mode = mode;
  // The bytes have to be drawn while the image is being made, since source ends with this function
  // and the next pass rewinds state.
  const CHostStream source(gHost.support->NewProcedureReadStream(
      &CContentStreamWriter::ImageByteSource, nullptr, &state));
  return mode == CContentStreamWriter::ImageBytes::Mode::kAlpha
             ? MakeGrayImage(doc, width, height, source.get())
             : MakeRGBImage(doc, width, height, source.get());
}

}  // namespace

std::size_t CheckedImageBytes(std::int32_t width, std::int32_t height, std::size_t bytesPerPixel) {
  // Taken in 64 bits, so that even two extreme 32-bit sides cannot overflow before the range
  // check.
  const std::int64_t pixels = std::int64_t{width} * height;
  if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
      pixels > kMaxImagePixels || bytesPerPixel == 0 || bytesPerPixel > kPixelBytes) {
    RaiseHostError(kErrBadParameter, "the picture is empty or larger than a picture may be");
  }
  return static_cast<std::size_t>(pixels) * bytesPerPixel;
}

// Fills up to count bytes per call and may stop in the middle of a pixel. In colour mode a count
// of 4 gives red, green and blue of one pixel and red of the next, leaving phase at 1 so that the
// following call starts with green. Once pixelsLeft is 0 it answers 0, the end of the data.
std::int32_t CContentStreamWriter::ImageByteSource(void* buffer, std::int32_t count, void* state) {
  auto& bytes = *static_cast<ImageBytes*>(state);
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::int32_t written = 0;
  while (written < count && bytes.pixelsLeft > 0) {
    if (bytes.mode == ImageBytes::Mode::kAlpha) {
      const std::uint8_t alpha = bytes.next[0];
      if (alpha != kOpaque) bytes.translucent = true;
      out[written++] = alpha;
      bytes.next += kPixelBytes;
      --bytes.pixelsLeft;
      continue;
    }
    // The 1 skips the alpha byte at the front of the pixel.
    out[written++] = bytes.next[1 + bytes.phase];
    if (++bytes.phase == static_cast<int>(kRGBBytes)) {
      bytes.phase = 0;
      bytes.next += kPixelBytes;
      --bytes.pixelsLeft;
    }
  }
  return written;
}

// The image makers pass the exact count of unencoded bytes as the length; NewPageFromForm, which
// has no count, passes -1.
ZilObj NewFlateStream(ZilDoc doc, SXStream source, std::int64_t length) {
  const ZilObj attributes = Zil().NewDict(doc, false, 1);
  const ZilObj filters = Zil().NewArray(doc, false, 1);
  Zil().ArrayPut(filters, 0, Zil().NewName(doc, false, pdf_names::gFlateDecode.Get()));
  Zil().DictPut(attributes, pdf_names::gFilter.Get(), filters);
  return Zil().NewStream(doc, source, 0, true, attributes, Zil().NewNull(), length);
}

ZilObj MakeRGBImage(ZilDoc doc, std::int32_t width, std::int32_t height, SXStream source) {
  return MakeImage(doc, width, height, source, kRGBBytes, pdf_names::gDeviceRGB);
}

ZilObj MakeGrayImage(ZilDoc doc, std::int32_t width, std::int32_t height, SXStream source) {
  return MakeImage(doc, width, height, source, kGrayBytes, pdf_names::gDeviceGray);
}

// Answers the null object when the stream ends before a whole picture, which MakeLayeredImageForm
// takes as the end of its layers. A size out of range raises instead.
ZilObj MakeImageWithMask(ZilDoc doc, std::int32_t width, std::int32_t height, SXStream pixels) {
  std::vector<std::uint8_t> buffer(CheckedImageBytes(width, height, kPixelBytes));
  if (!ReadPixels(pixels, buffer)) return Zil().NewNull();
  CContentStreamWriter::ImageBytes state;
  ZilObj image = Zil().NewNull();
  const std::int32_t error = CatchHostError([&] {
    // Whether any alpha is below 255 is known only once the mask's bytes have been drawn, so a
    // mask is made for opaque pictures too.
    const ZilObj mask = ImagePass(doc, width, height, buffer, state,
                                  CContentStreamWriter::ImageBytes::Mode::kAlpha);
    image = ImagePass(doc, width, height, buffer, state,
                      CContentStreamWriter::ImageBytes::Mode::kColour);
    // An opaque picture needs no mask; the one made goes unreferenced.
    if (state.translucent)
      Zil().DictPut(image, pdf_names::gSMask.Get(), mask);
    else
      Zil().DestroyObject(mask);
  });
  Reraise(error);
  return image;
}

// Reads pictures of one size back to back until one is incomplete or fails, and keeps the layers
// made so far. At 10 x 10 each takes 400 bytes, so 1000 bytes give two layers and the last 200 go
// unused. Later layers paint over earlier ones.
ZilObj MakeLayeredImageForm(ZilDoc doc, std::int32_t width, std::int32_t height, SXStream pixels) {
  CContentStreamWriter writer;
  for (int layer = 0;; ++layer) {
    ZilObj image = Zil().NewNull();
    if (WarnOfHostError("make a layer of the picture", "",
                        [&] { image = MakeImageWithMask(doc, width, height, pixels); }) != 0)
      break;
    if (Zil().ObjectType(image) == kZilNull) break;
    const SXAtom name = gHost.core->InternAtom(("Layer" + std::to_string(layer)).c_str());
    writer.AddXObjectResource(name, kNullAtom, image);
    writer.PaintXObject(name, false);
  }
  // PDF paints an image into the unit square, so the form's box is that square whatever the size
  // in pixels.
  writer.SetBBox({Fixed{}, Fixed::FromInt(1), Fixed::FromInt(1), Fixed{}});
  return writer.MakeFormXObject(doc, 0);
}

}  // namespace vidadi
