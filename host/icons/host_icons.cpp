#include "host/icons/host_icons.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPalette>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/resource_files.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/files/host_stream.h"

struct VerdIconRec {
  std::array<QImage, 3> states;  // normal, disabled, highlighted; null where none
  // Pictures of a known kind are decoded when the icon is first drawn or
  // measured: most of a plug-in's icons are made at start for buttons a batch
  // run never shows. Empty once decoded.
  std::array<QByteArray, 3> undecoded;
};

namespace verdant {

namespace {

// Scalable pictures are drawn at this size; menus and buttons scale down.
constexpr int kScalableSize = 48;
constexpr std::size_t kReadChunk = 16384;
constexpr const char* kThemeFolder = "/usr/share/icons/breeze/";
constexpr const char* kThemePrefix = "theme:";
// Icons are drawn in dark grey ink for light menus and toolbars; on a dark
// palette that ink takes the palette's text colour, as the desktop's own
// icons do. Ink is what is nearly grey and dark; colours are left alone,
// and so are pictures larger than an icon (a stamp's picture).
constexpr int kDarkestLightWindow = 128;  // a window colour darker than this is a dark palette
constexpr int kInkGreyness = 48;          // HSL saturation below this is grey
constexpr int kInkDarkness = 110;         // HSL lightness below this is dark
constexpr int kLargestIconSide = 64;

std::map<const VerdIconRec*, std::unique_ptr<VerdIconRec>>& Icons() {
  static std::map<const VerdIconRec*, std::unique_ptr<VerdIconRec>> icons;
  return icons;
}

VerdIconRec& Decoded(VerdIconRec& icon);

VerdIconRec& IconFromHandle(VerdIcon icon, const char* what) {
  const auto found = Icons().find(icon);
  if (icon == nullptr || found == Icons().end())
    RaiseError(kErrBadParameter, std::string(what) + ": the icon is null or was released");
  return Decoded(*found->second);
}

VerdIcon Keep(std::unique_ptr<VerdIconRec> icon) {
  VerdIcon handle = icon.get();
  Icons().emplace(handle, std::move(icon));
  return handle;
}

QImage Decode(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  if (reader.format() == "svg" || reader.format() == "svgz") {
    // Square pictures (icons) are drawn at one size; others (a dialog's
    // pictures) keep their shape, at their own size or larger.
    const QSize own = reader.size();
    const QSize square(kScalableSize, kScalableSize);
    reader.setScaledSize(!own.isValid() || own.width() == own.height()
                             ? square
                             : own.expandedTo(own.scaled(square, Qt::KeepAspectRatioByExpanding)));
  }
  return reader.read();
}

/// True for bytes that begin as a picture Decode reads (PNG, SVG, gzipped
/// SVG): such a picture may wait until it is drawn. Anything else is decoded
/// at once, so that an icon without a picture is still refused when made.
bool DecodesLater(const QByteArray& bytes) {
  static const QByteArray kPng("\x89PNG\r\n\x1a\n");
  static const QByteArray kGzip("\x1f\x8b");
  constexpr qsizetype kSvgHead = 1024;  // an SVG names its root element within this
  if (bytes.startsWith(kPng) || bytes.startsWith(kGzip)) return true;
  const QByteArray head = bytes.left(kSvgHead);
  return (head.startsWith("<?xml") || head.startsWith("<svg")) && head.contains("<svg");
}

/// Decodes what waited; a normal state that fails takes the first picture of
/// another state, as when all are decoded at once.
VerdIconRec& Decoded(VerdIconRec& icon) {
  bool waited = false;
  for (std::size_t i = 0; i < icon.states.size(); ++i) {
    if (icon.undecoded[i].isEmpty()) continue;
    icon.states[i] = Decode(icon.undecoded[i]);
    icon.undecoded[i].clear();
    waited = true;
  }
  if (waited && icon.states[kVerdIconNormal].isNull())
    for (QImage& image : icon.states)
      if (!image.isNull()) {
        icon.states[kVerdIconNormal] = image;
        break;
      }
  return icon;
}

/// All bytes of a stream, which is closed afterwards also on failure.
QByteArray ReadAndClose(SXStream stream) {
  struct Close {
    SXStream stream;
    ~Close() {
      try {
        CloseStream(stream);
      } catch (const HostError&) {
        // Closing a stream that is gone already is no new failure.
      }
    }
  } close{stream};
  QByteArray bytes;
  SXStreamRec& record = StreamOf(stream);
  char chunk[kReadChunk];
  for (;;) {
    const std::size_t got = record.Read(chunk, sizeof chunk);
    if (got == 0) break;
    bytes.append(chunk, static_cast<qsizetype>(got));
  }
  return bytes;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool DarkPalette() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
         QGuiApplication::palette().color(QPalette::Window).lightness() < kDarkestLightWindow;
}

/// The icon with its dark grey ink in `ink`, keeping every pixel's opacity.
QImage Inked(const QImage& icon, const QColor& ink) {
  if (icon.width() > kLargestIconSide || icon.height() > kLargestIconSide) return icon;
  QImage out = icon.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const QColor pixel = QColor::fromRgba(row[x]);
      if (pixel.alpha() == 0 || pixel.hslSaturation() >= kInkGreyness ||
          pixel.lightness() >= kInkDarkness)
        continue;
      row[x] = qRgba(ink.red(), ink.green(), ink.blue(), pixel.alpha());
    }
  }
  return out;
}

}  // namespace

VerdIcon NewIconFromStreams(std::int32_t kind, const VerdIconStream* streams, std::int32_t count) {
  return GuardHostOp("making an icon", [&] {
    if (streams == nullptr || count <= 0) RaiseError(kErrBadParameter, "making an icon: no stream");
    // Every stream is closed, whatever happens to the others.
    std::vector<QByteArray> pictures;
    std::vector<std::int16_t> states;
    for (std::int32_t i = 0; i < count; ++i) {
      pictures.push_back(ReadAndClose(streams[i].stream));
      states.push_back(streams[i].state);
    }
    if (kind != kVerdIconImage && kind != kVerdIconBundle)
      RaiseError(kErrBadParameter, "making an icon: kind " + std::to_string(kind) + " is unknown");
    auto icon = std::make_unique<VerdIconRec>();
    bool any = false;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
      const int state = kind == kVerdIconBundle ? int{kVerdIconNormal} : int{states[i]};
      if (state < 0 || state >= static_cast<int>(icon->states.size())) continue;
      if (pictures[i].isEmpty()) continue;  // no picture, and asking every reader costs
      if (DecodesLater(pictures[i])) {
        icon->undecoded[state] = std::move(pictures[i]);
      } else {
        QImage image = Decode(pictures[i]);
        if (image.isNull()) continue;
        icon->states[state] = std::move(image);
      }
      any = true;
      if (kind == kVerdIconBundle) break;  // one picture stands for all states
    }
    const bool normalWaits = !icon->undecoded[kVerdIconNormal].isEmpty();
    if (!any || (icon->states[kVerdIconNormal].isNull() && !normalWaits)) {
      if (!any) RaiseError(kErrGeneral, "making an icon: no stream holds a picture");
      // A first picture of another state is the normal one.
      for (QImage& image : icon->states)
        if (!image.isNull()) {
          icon->states[kVerdIconNormal] = image;
          break;
        }
    }
    return Keep(std::move(icon));
  });
}

VerdIcon NewIconFromFile(const char* path) {
  return GuardHostOp("making an icon", [&] {
    if (path == nullptr || *path == '\0')
      RaiseError(kErrBadParameter, "making an icon: no file named");
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
      RaiseError(kErrGeneral, std::string("making an icon from ") + path + ": " +
                                  file.errorString().toStdString());
    QImage image = Decode(file.readAll());
    if (image.isNull())
      RaiseError(kErrGeneral, std::string("making an icon from ") + path + ": it holds no picture");
    auto icon = std::make_unique<VerdIconRec>();
    icon->states[kVerdIconNormal] = std::move(image);
    return Keep(std::move(icon));
  });
}

namespace {

/// A folder's image list, read once and again only when the file changes:
/// every icon a plug-in makes at start asks it.
struct ImageList {
  std::filesystem::file_time_type written{};
  std::uintmax_t size = 0;
  std::map<std::string, std::string, std::less<>> files;  // name to file
};

ImageList ReadImageList(const std::string& folder) {
  ImageList list;
  std::ifstream in(folder + "/images/images.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string file = Trimmed(line.substr(equals + 1));
    if (file.rfind(kThemePrefix, 0) == 0)
      file = kThemeFolder + file.substr(std::strlen(kThemePrefix));
    else
      file = folder + "/images/" + file;
    list.files.emplace(Trimmed(line.substr(0, equals)), std::move(file));  // the first one counts
  }
  return list;
}

}  // namespace

std::string ImageFileFor(const std::string& folder, const std::string& name) {
  static std::mutex guard;  // plug-ins may load pictures from any thread
  static std::map<std::string, ImageList, std::less<>> lists;
  const std::filesystem::path file = std::filesystem::path(folder) / "images/images.txt";
  std::error_code failure;
  const auto written = std::filesystem::last_write_time(file, failure);
  const std::uintmax_t size = failure ? 0 : std::filesystem::file_size(file, failure);
  if (failure) return {};  // no list: no picture
  const std::lock_guard<std::mutex> held(guard);
  auto found = lists.find(folder);
  if (found == lists.end() || found->second.written != written || found->second.size != size) {
    ImageList list = ReadImageList(folder);
    list.written = written;
    list.size = size;
    found = lists.insert_or_assign(folder, std::move(list)).first;
  }
  const auto named = found->second.files.find(name);
  return named != found->second.files.end() ? named->second : std::string();
}

void* LoadImageResource(const char* name, std::size_t* outSize) {
  return GuardHostOp("loading an image", [&]() -> void* {
    if (name == nullptr || outSize == nullptr)
      RaiseError(kErrBadParameter, "loading an image: no name or no size to fill");
    *outSize = 0;
    const std::string file = ImageFileFor(CurrentResourceFolder().string(), name);
    if (file.empty()) return nullptr;
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;  // the picture it names is not installed
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    void* block = AllocateBlock(bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    *outSize = bytes.size();
    return block;
  });
}

void IconSize(VerdIcon icon, std::int32_t* outWidth, std::int32_t* outHeight) {
  const QImage& image = IconFromHandle(icon, "asking an icon's size").states[kVerdIconNormal];
  if (outWidth != nullptr) *outWidth = image.width();
  if (outHeight != nullptr) *outHeight = image.height();
}

VerdIcon MakeHostIcon(QImage image) {
  auto icon = std::make_unique<VerdIconRec>();
  icon->states[kVerdIconNormal] = std::move(image);
  return Keep(std::move(icon));
}

void ReleaseHostIcon(VerdIcon icon) { Icons().erase(icon); }

const QImage& HostIconImage(VerdIcon icon, const char* what) {
  return IconFromHandle(icon, what).states[kVerdIconNormal];
}

bool IsLiveIcon(VerdIcon icon) { return icon != nullptr && Icons().count(icon) != 0; }

QImage IconImage(VerdIcon icon, VerdIconState state) {
  const VerdIconRec& record = IconFromHandle(icon, "drawing an icon");
  const int index = state >= 0 && state < static_cast<int>(record.states.size()) ? state : 0;
  return record.states[index].isNull() ? record.states[kVerdIconNormal] : record.states[index];
}

QIcon IconOf(VerdIcon icon) {
  const VerdIconRec& record = IconFromHandle(icon, "drawing an icon");
  QIcon shown;
  const std::array<QIcon::Mode, 3> modes{QIcon::Normal, QIcon::Disabled, QIcon::Active};
  const bool dark = DarkPalette();
  const QColor ink = dark ? QGuiApplication::palette().color(QPalette::ButtonText) : QColor();
  for (std::size_t i = 0; i < modes.size(); ++i) {
    if (record.states[i].isNull()) continue;
    const QImage& picture = record.states[i];
    shown.addPixmap(QPixmap::fromImage(dark ? Inked(picture, ink) : picture), modes[i]);
  }
  return shown;
}

}  // namespace verdant
