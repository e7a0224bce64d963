#include "host/redaction/image_scrubber.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "host/redaction/refusal.h"

namespace verdant::redaction {

namespace {

// Overlap thinner than this, in samples, is only touching.
constexpr double kTouching = 1e-6;

/// How an image's samples are laid out and what an erased sample holds.
struct SampleLayout {
  int width = 0;
  int height = 0;
  int components = 1;
  int bits = 8;
  std::vector<unsigned> erased;  // per component
  std::size_t RowBytes() const {
    return (static_cast<std::size_t>(width) * components * bits + 7) / 8;
  }
};

int IntOf(QPDFObjectHandle value) {
  return value.isNumber() ? static_cast<int>(value.getNumericValue()) : 0;
}

/// Components of a colour space and whether its zero is dark (so that an
/// erased sample is written at full value, showing white).
std::pair<int, bool> ComponentsOf(QPDFObjectHandle space, QPDFObjectHandle resources,
                                  int depth = 0) {
  if (depth > 8) throw Refusal("an image's color space refers to itself");
  if (space.isName()) {
    const std::string name = space.getName();
    if (name == "/DeviceGray" || name == "/G" || name == "/CalGray") return {1, true};
    if (name == "/DeviceRGB" || name == "/RGB") return {3, true};
    if (name == "/DeviceCMYK" || name == "/CMYK") return {4, false};
    if (resources.isDictionary() && resources.getKey("/ColorSpace").isDictionary()) {
      QPDFObjectHandle named = resources.getKey("/ColorSpace").getKey(name);
      if (!named.isNull()) return ComponentsOf(named, resources, depth + 1);
    }
    throw Refusal("an image's color space " + name + " is not known");
  }
  if (space.isArray() && space.getArrayNItems() > 0 && space.getArrayItem(0).isName()) {
    const std::string family = space.getArrayItem(0).getName();
    if (family == "/Indexed" || family == "/I" || family == "/Separation") return {1, false};
    if (family == "/CalGray") return {1, true};
    if (family == "/CalRGB" || family == "/Lab") return {3, family == "/CalRGB"};
    if (family == "/DeviceN" && space.getArrayNItems() > 1 && space.getArrayItem(1).isArray()) {
      return {space.getArrayItem(1).getArrayNItems(), false};
    }
    if (family == "/ICCBased" && space.getArrayNItems() > 1 && space.getArrayItem(1).isStream()) {
      const int n = IntOf(space.getArrayItem(1).getDict().getKey("/N"));
      if (n >= 1 && n <= 4) return {n, n != 4};
    }
    if (space.getArrayNItems() == 1)
      return ComponentsOf(space.getArrayItem(0), resources, depth + 1);
  }
  throw Refusal("an image's color space cannot be read");
}

/// The layout of an image or mask dictionary (full key names). `kind`:
/// 0 a colour image, 1 a stencil whose erased samples paint nothing, 2 a
/// soft mask whose erased samples are transparent.
SampleLayout LayoutOf(QPDFObjectHandle dict, QPDFObjectHandle resources, int kind) {
  SampleLayout layout;
  layout.width = IntOf(dict.getKey("/Width"));
  layout.height = IntOf(dict.getKey("/Height"));
  const bool stencil =
      kind == 1 || (dict.getKey("/ImageMask").isBool() && dict.getKey("/ImageMask").getBoolValue());
  layout.bits = stencil ? 1 : IntOf(dict.getKey("/BitsPerComponent"));
  if (layout.width <= 0 || layout.height <= 0 ||
      (layout.bits != 1 && layout.bits != 2 && layout.bits != 4 && layout.bits != 8 &&
       layout.bits != 16)) {
    throw Refusal("an image has no usable size or sample depth");
  }
  const unsigned full = layout.bits == 16 ? 0xFFFF : (1u << layout.bits) - 1;
  QPDFObjectHandle decode = dict.getKey("/Decode");
  const bool reversed = decode.isArray() && decode.getArrayNItems() >= 2 &&
                        decode.getArrayItem(0).isNumber() &&
                        decode.getArrayItem(0).getNumericValue() > 0.5;
  if (stencil) {
    layout.erased = {reversed ? 0u : 1u};
  } else if (kind == 2) {
    layout.erased = {reversed ? full : 0u};
  } else {
    const auto [components, light] = ComponentsOf(dict.getKey("/ColorSpace"), resources);
    layout.components = components;
    layout.erased.assign(components, light != reversed ? full : 0u);
  }
  return layout;
}

void WriteSample(std::string& data, const SampleLayout& layout, int row, int column, int component,
                 unsigned value) {
  const std::size_t index = static_cast<std::size_t>(column) * layout.components + component;
  const std::size_t rowStart = static_cast<std::size_t>(row) * layout.RowBytes();
  if (layout.bits == 16) {
    data[rowStart + 2 * index] = static_cast<char>(value >> 8);
    data[rowStart + 2 * index + 1] = static_cast<char>(value & 0xFF);
  } else if (layout.bits == 8) {
    data[rowStart + index] = static_cast<char>(value);
  } else {
    const std::size_t bit = index * layout.bits;
    auto& byte = reinterpret_cast<unsigned char&>(data[rowStart + bit / 8]);
    const int shift = 8 - layout.bits - static_cast<int>(bit % 8);
    const unsigned mask = ((1u << layout.bits) - 1) << shift;
    byte = static_cast<unsigned char>((byte & ~mask) | ((value << shift) & mask));
  }
}

/// Erases every sample whose square meets an area; true when one did.
bool EraseUnder(std::string& data, const SampleLayout& layout, const Matrix& ctm,
                const PageAreas& areas) {
  if (data.size() < layout.RowBytes() * layout.height) {
    throw Refusal("an image holds fewer samples than its size needs");
  }
  const std::optional<Matrix> inverse = ctm.Inverse();
  if (!inverse) return false;
  // Page space to sample space: the unit square, rows from the top.
  const Matrix toSamples = inverse->Then(Matrix{static_cast<double>(layout.width), 0, 0,
                                                -static_cast<double>(layout.height), 0,
                                                static_cast<double>(layout.height)});
  const Polygon drawn = RectUnder(0, 0, 1, 1, ctm);
  bool erased = false;
  for (const Polygon* area : areas.Near(BoundsOf(drawn))) {
    const Polygon inSamples = Transformed(*area, toSamples);
    const Box box = BoundsOf(inSamples);
    const int firstRow = std::max(0, static_cast<int>(std::floor(box.bottom)));
    const int lastRow = std::min(layout.height - 1, static_cast<int>(std::ceil(box.top)));
    for (int row = firstRow; row <= lastRow; ++row) {
      const Polygon band = ClippedToBand(inSamples, row, row + 1);
      if (band.size() < 3) continue;
      const Box span = BoundsOf(band);
      // Samples the area only touches keep their values.
      if (span.top - span.bottom < kTouching || span.right - span.left < kTouching) continue;
      const int first = std::max(0, static_cast<int>(std::floor(span.left + kTouching)));
      const int last =
          std::min(layout.width - 1, static_cast<int>(std::ceil(span.right - kTouching)) - 1);
      for (int column = first; column <= last; ++column) {
        for (int c = 0; c < layout.components; ++c) {
          WriteSample(data, layout, row, column, c, layout.erased[c]);
        }
        erased = true;
      }
    }
  }
  return erased;
}

void CheckFilters(QPDFObjectHandle dict) {
  QPDFObjectHandle filter = dict.getKey("/Filter");
  std::vector<QPDFObjectHandle> filters;
  if (filter.isArray()) {
    filters = filter.getArrayAsVector();
  } else if (!filter.isNull()) {
    filters.push_back(filter);
  }
  for (QPDFObjectHandle f : filters) {
    const std::string name = f.isName() ? f.getName() : "";
    if (name == "/JBIG2Decode" || name == "/JPXDecode" || name == "/CCITTFaxDecode" ||
        name == "/CCF") {
      throw Refusal("an image under an area is encoded with " + name.substr(1) +
                    ", which cannot be written again");
    }
  }
}

std::string DecodedData(QPDFObjectHandle stream) {
  CheckFilters(stream.getDict());
  try {
    const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_all);
    return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  } catch (const std::exception& failure) {
    throw Refusal(std::string("an image under an area cannot be decoded: ") + failure.what());
  }
}

/// A new stream with the dictionary's keys but the filters, holding `data`.
QPDFObjectHandle NewImageStream(QPDF& pdf, QPDFObjectHandle dict, const std::string& data) {
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, data);
  QPDFObjectHandle newDict = stream.getDict();
  for (const std::string& key : dict.getKeys()) {
    if (key == "/Length" || key == "/Filter" || key == "/DecodeParms" || key == "/DL") continue;
    newDict.replaceKey(key, dict.getKey(key));
  }
  return stream;
}

/// A scrubbed copy of a mask stream, or nothing when none of it is under an area.
std::optional<QPDFObjectHandle> ScrubMask(QPDF& pdf, QPDFObjectHandle mask, const Matrix& ctm,
                                          const PageAreas& areas, int kind) {
  if (!mask.isStream()) return std::nullopt;
  const SampleLayout layout = LayoutOf(mask.getDict(), QPDFObjectHandle::newNull(), kind);
  std::string data = DecodedData(mask);
  if (!EraseUnder(data, layout, ctm, areas)) return std::nullopt;
  return NewImageStream(pdf, mask.getDict(), data);
}

const std::map<std::string, std::string>& InlineKeys() {
  static const std::map<std::string, std::string> keys{
      {"/BPC", "/BitsPerComponent"}, {"/CS", "/ColorSpace"}, {"/D", "/Decode"},
      {"/DP", "/DecodeParms"},       {"/F", "/Filter"},      {"/H", "/Height"},
      {"/IM", "/ImageMask"},         {"/I", "/Interpolate"}, {"/W", "/Width"}};
  return keys;
}

QPDFObjectHandle FullFilterName(QPDFObjectHandle name) {
  static const std::map<std::string, std::string> filters{
      {"/AHx", "/ASCIIHexDecode"}, {"/A85", "/ASCII85Decode"},  {"/LZW", "/LZWDecode"},
      {"/Fl", "/FlateDecode"},     {"/RL", "/RunLengthDecode"}, {"/CCF", "/CCITTFaxDecode"},
      {"/DCT", "/DCTDecode"}};
  if (!name.isName()) return name;
  const auto found = filters.find(name.getName());
  return found == filters.end() ? name : QPDFObjectHandle::newName(found->second);
}

}  // namespace

std::optional<QPDFObjectHandle> ScrubImage(QPDF& pdf, QPDFObjectHandle image, const Matrix& ctm,
                                           const PageAreas& areas, QPDFObjectHandle resources) {
  QPDFObjectHandle dict = image.getDict();
  const SampleLayout layout = LayoutOf(dict, resources, 0);
  std::string data = DecodedData(image);
  const bool erased = EraseUnder(data, layout, ctm, areas);
  const std::optional<QPDFObjectHandle> softMask =
      ScrubMask(pdf, dict.getKey("/SMask"), ctm, areas, 2);
  const std::optional<QPDFObjectHandle> stencil =
      ScrubMask(pdf, dict.getKey("/Mask"), ctm, areas, 1);
  if (!erased && !softMask && !stencil) return std::nullopt;
  QPDFObjectHandle copy = NewImageStream(pdf, dict, data);
  if (softMask) copy.getDict().replaceKey("/SMask", *softMask);
  if (stencil) copy.getDict().replaceKey("/Mask", *stencil);
  copy.getDict().removeKey("/Metadata");
  return copy;
}

std::optional<std::string> ScrubInlineImage(QPDF& pdf, QPDFObjectHandle dict,
                                            const std::string& data, const Matrix& ctm,
                                            const PageAreas& areas, QPDFObjectHandle resources) {
  // The image as a stream with full key names, to decode it.
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf, data);
  QPDFObjectHandle full = stream.getDict();
  for (const std::string& key : dict.getKeys()) {
    const auto found = InlineKeys().find(key);
    const std::string name = found == InlineKeys().end() ? key : found->second;
    QPDFObjectHandle value = dict.getKey(key);
    if (name == "/Filter") {
      if (value.isArray()) {
        QPDFObjectHandle names = QPDFObjectHandle::newArray();
        for (QPDFObjectHandle f : value.getArrayAsVector()) names.appendItem(FullFilterName(f));
        value = names;
      } else {
        value = FullFilterName(value);
      }
    }
    full.replaceKey(name, value);
  }
  const SampleLayout layout = LayoutOf(full, resources, 0);
  std::string samples = DecodedData(stream);
  if (!EraseUnder(samples, layout, ctm, areas)) return std::nullopt;
  samples.resize(layout.RowBytes() * layout.height);
  std::string text = "BI";
  for (const std::string& key : dict.getKeys()) {
    if (key == "/F" || key == "/Filter" || key == "/DP" || key == "/DecodeParms") continue;
    text += " " + key + " " + dict.getKey(key).unparse();
  }
  text += " /F /AHx ID " + QUtil::hex_encode(samples) + ">\nEI\n";
  return text;
}

}  // namespace verdant::redaction
