/*
 * Draws form XObjects to images through Poppler and keeps the results in a cache ordered by last
 * use. Draw works out the pixel area, builds a key from the form's fingerprint, the matrix and
 * that area, and on a miss has OnePage wrap the form in a small PDF that Render turns into an
 * image. Keep then stores it and evicts the pictures unused for longest. RenderForm takes the same
 * drawing path without the cache. ForgetContents must be called when a document changes, or
 * remembered fingerprints go on matching old pictures.
 */
#include "host/render/form_pictures.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <poppler/qt6/poppler-qt6.h>

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

constexpr double kMatrixSteps = 1e4;  // matrices equal to 1/10000 share a picture
constexpr double kPointsPerInch = 72;
constexpr int kLargestSide = 16384;

// Rounds to whole steps so that noise in the last digits does not miss the cache: 0.70711 and
// 0.70714 both become 7071.
std::int64_t Step(double value) { return std::llround(value * kMatrixSteps); }

// The raw data is hashed as stored, without decoding it. As the object number goes in too, equal
// forms in different objects get separate pictures.
std::uint64_t Fingerprint(QPDFObjectHandle form) {
  // What draws it: its data, its dictionary and which object it is.
  const std::shared_ptr<Buffer> raw = form.getRawStreamData();
  const std::string data(reinterpret_cast<const char*>(raw->getBuffer()), raw->getSize());
  const std::size_t h1 = std::hash<std::string>{}(data);
  const std::size_t h2 = std::hash<std::string>{}(form.getDict().unparse());
  const QPDFObjGen id = form.getObjGen();
  return (h1 * 0x9E3779B97F4A7C15ULL) ^ (h2 + 0x7F4A7C15ULL + (h1 << 6)) ^
         (static_cast<std::uint64_t>(id.getObj()) << 20) ^ static_cast<std::uint64_t>(id.getGen());
}

/// A PDF number: plain decimals, never an exponent, which PDF lacks.
std::string Number(double value) {
  std::ostringstream text;
  // The classic locale guarantees a decimal point; a locale with a decimal comma would break the
  // content stream.
  text.imbue(std::locale::classic());
  text << std::fixed << std::setprecision(6) << value;
  std::string number = text.str();
  // Fixed notation always leaves a point, so the trimming cannot eat zeros of the whole part:
  // 100.000000 becomes "100." and then "100", and 0.500000 becomes "0.5". A tiny negative value
  // ends as "-0" and is returned as "0".
  number.erase(number.find_last_not_of('0') + 1);
  if (number.back() == '.') number.pop_back();
  return number == "-0" ? "0" : number;
}

/// A document of one page, `width` by `height` points, showing the form
/// with `matrix` from the page's space.
QByteArray OnePage(QPDFObjectHandle form, const QTransform& matrix, int width, int height) {
  QPDF out;
  out.emptyPDF();
  QPDFObjectHandle copy = out.copyForeignObject(form);
  // The form may have come without a /Subtype, which the Do operator needs to paint it. Only the
  // copy is changed, not the source document.
  copy.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
  xobjects.replaceKey("/F", copy);
  QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
  resources.replaceKey("/XObject", xobjects);
  // The form's own /Matrix is left out here because Do applies it itself; adding it would apply it
  // twice.
  const std::string content = "q " + Number(matrix.m11()) + " " + Number(matrix.m12()) + " " +
                              Number(matrix.m21()) + " " + Number(matrix.m22()) + " " +
                              Number(matrix.dx()) + " " + Number(matrix.dy()) + " cm /F Do Q";
  QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
  page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
  page.replaceKey("/MediaBox",
                  QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(0, 0, width, height)));
  page.replaceKey("/Resources", resources);
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(&out, content));
  out.addPage(out.makeIndirectObject(page), false);
  QPDFWriter writer(out);
  writer.setOutputMemory();
  writer.setStreamDataMode(qpdf_s_preserve);
  writer.setObjectStreamMode(qpdf_o_disable);
  writer.write();
  const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
  return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                    static_cast<qsizetype>(buffer->getSize()));
}

QImage Render(const QByteArray& bytes) {
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(bytes);
  if (document == nullptr) return {};
  document->setRenderHint(Poppler::Document::Antialiasing);
  document->setRenderHint(Poppler::Document::TextAntialiasing);
  // Leaves the background transparent instead of paper white, which gives the picture its alpha.
  document->setRenderHint(Poppler::Document::IgnorePaperColor);
  const std::unique_ptr<Poppler::Page> page = document->page(0);
  if (page == nullptr) return {};
  // At 72 dots per inch one point is one pixel, so a page of 200 by 100 points gives an image of
  // 200 by 100 pixels.
  return page->renderToImage(kPointsPerInch, kPointsPerInch);
}

}  // namespace

FormPictures& FormPictures::Shared() {
  static FormPictures pictures;
  return pictures;
}

std::optional<QRectF> FormBounds(QPDFObjectHandle form) {
  if (!form.isStream()) return std::nullopt;
  QPDFObjectHandle dict = form.getDict();
  QPDFObjectHandle box = dict.getKey("/BBox");
  if (!box.isRectangle()) return std::nullopt;
  const QPDFObjectHandle::Rectangle r = box.getArrayAsRectangle();
  QTransform matrix;
  QPDFObjectHandle m = dict.getKey("/Matrix");
  if (m.isMatrix()) {
    const QPDFObjectHandle::Matrix v = m.getArrayAsMatrix();
    matrix = QTransform(v.a, v.b, v.c, v.d, v.e, v.f);
  }
  // The corners of a /BBox may come in any order, so [100 50 0 0] is read as 0,0 to 100,50.
  // mapRect returns the upright rectangle around the mapped box: a quarter turn makes that one 50
  // wide and 100 high.
  return matrix.mapRect(QRectF(QPointF(std::min(r.llx, r.urx), std::min(r.lly, r.ury)),
                               QPointF(std::max(r.llx, r.urx), std::max(r.lly, r.ury))));
}

namespace {

void NeedForm(QPDFObjectHandle form) {
  // Appearance streams often leave their /Subtype out: a stream is a form
  // unless it says it is something else.
  if (!form.isStream() || (form.getDict().hasKey("/Subtype") &&
                           !form.getDict().getKey("/Subtype").isNameAndEquals("/Form")))
    RaiseError(kErrBadParameter, "drawing a form: the object is no form XObject");
}

}  // namespace

QImage RenderForm(QPDFObjectHandle form, const QTransform& toPixels, QSize size) {
  NeedForm(form);
  if (size.isEmpty()) return {};
  // Pixels run down and PDF space runs up, so y becomes height - y: in a picture 100 high, pixel
  // row 0 lands at 100, the top of the page.
  const QTransform toPage = toPixels * QTransform(1, 0, 0, -1, 0, size.height());
  return GuardHostOp("drawing a form",
                     [&] { return Render(OnePage(form, toPage, size.width(), size.height())); });
}

// The result points into the cache. Paint with it before the next Draw, which may evict the entry
// or, for the same picture at another place, move its topLeft.
const FormPicture* FormPictures::Draw(QPDFObjectHandle form, const QTransform& toPixels,
                                      const QRect& clip) {
  NeedForm(form);
  const std::optional<QRectF> bounds = FormBounds(form);
  if (!bounds || bounds->isEmpty()) return nullptr;
  // Whole-pixel moves share a picture.
  const double moveX = std::floor(toPixels.dx());
  const double moveY = std::floor(toPixels.dy());
  // Keeps only the fraction of the move. Floor puts it in the range from 0 up to 1 for negative
  // moves as well: 12.25 and 40.25 both leave 0.25, and -2.25 leaves 0.75 with a move of -3.
  const QTransform local(toPixels.m11(), toPixels.m12(), toPixels.m21(), toPixels.m22(),
                         toPixels.dx() - moveX, toPixels.dy() - moveY);
  // Rounded outwards so that partly covered edge pixels are kept. Above the pixel limit, as with
  // 3000 by 2000, the area is cut to the clip, which is first shifted into the same space without
  // the move. The product is taken in double, as int could overflow.
  QRect area = local.mapRect(*bounds).toAlignedRect();
  if (static_cast<double>(area.width()) * area.height() > kMostWholePixels)
    area &= clip.translated(-static_cast<int>(moveX), -static_cast<int>(moveY));
  if (area.isEmpty() || area.width() > kLargestSide || area.height() > kLargestSide) return nullptr;
  // The area is part of the key because a cut picture shows only one part of the form; another
  // clip needs another picture.
  const Key key{FingerprintOf(form), Step(local.m11()), Step(local.m12()), Step(local.m21()),
                Step(local.m22()),   Step(local.dx()),  Step(local.dy()),  area.left(),
                area.top(),          area.width(),      area.height()};
  const auto found = entries_.find(key);
  if (found != entries_.end()) {
    // Moves the key to the front as most recently used. Splicing keeps list iterators valid, so
    // the entry's stored position still holds.
    uses_.splice(uses_.begin(), uses_, found->second.use);
    FormPicture& hit = found->second.picture;
    // The key leaves whole-pixel moves out, so the stored position belongs to the previous use and
    // must be set anew.
    hit.topLeft = area.topLeft() + QPoint(static_cast<int>(moveX), static_cast<int>(moveY));
    return &hit;
  }
  // The page's space has y up from the picture's bottom left.
  const QTransform toPage = local * QTransform(1, 0, 0, -1, -area.left(), area.bottom() + 1);
  FormPicture picture;
  picture.image = GuardHostOp("drawing an appearance", [&] {
    return Render(OnePage(form, toPage, area.width(), area.height()));
  });
  // A failed drawing is not kept, so the next call tries again.
  if (picture.image.isNull()) return nullptr;
  ++drawn_;
  picture.topLeft = area.topLeft() + QPoint(static_cast<int>(moveX), static_cast<int>(moveY));
  Keep(key, std::move(picture));
  // Looked up again because the picture was moved into the cache. It is sure to be there, as Keep
  // does not evict the newest entry.
  return &entries_.find(key)->second.picture;
}

std::uint64_t FormPictures::FingerprintOf(QPDFObjectHandle form) {
  // A direct object has no number to remember it by, so it is hashed on each call.
  if (!form.isIndirect()) return Fingerprint(form);
  // Object numbers repeat between documents, so the owning document is part of the identity.
  const auto id = std::make_pair(static_cast<const void*>(form.getOwningQPDF()), form.getObjGen());
  const auto found = fingerprints_.find(id);
  if (found != fingerprints_.end()) return found->second;
  const std::uint64_t fingerprint = Fingerprint(form);
  fingerprints_.emplace(id, fingerprint);
  return fingerprint;
}

// The key must not be in the cache yet, which Draw ensures by looking first. A second insertion
// would count the bytes twice and leave a stray key in the use list.
void FormPictures::Keep(const Key& key, FormPicture picture) {
  bytes_ += static_cast<std::size_t>(picture.image.sizeInBytes());
  uses_.push_front(key);
  entries_.emplace(key, Entry{std::move(picture), uses_.begin()});
  // The newest stays, also when it alone is over budget.
  while (bytes_ > budget_ && entries_.size() > 1) {
    // The entry is found before its key is popped, since the list holds the key needed to find it.
    const auto oldest = entries_.find(uses_.back());
    bytes_ -= static_cast<std::size_t>(oldest->second.picture.image.sizeInBytes());
    uses_.pop_back();
    entries_.erase(oldest);
  }
}

QPainter::CompositionMode FormBlendMode(QPDFObjectHandle form) {
  static const std::map<std::string, QPainter::CompositionMode> kModes{
      {"/Multiply", QPainter::CompositionMode_Multiply},
      {"/Screen", QPainter::CompositionMode_Screen},
      {"/Overlay", QPainter::CompositionMode_Overlay},
      {"/Darken", QPainter::CompositionMode_Darken},
      {"/Lighten", QPainter::CompositionMode_Lighten},
      {"/ColorDodge", QPainter::CompositionMode_ColorDodge},
      {"/ColorBurn", QPainter::CompositionMode_ColorBurn},
      {"/HardLight", QPainter::CompositionMode_HardLight},
      {"/SoftLight", QPainter::CompositionMode_SoftLight},
      {"/Difference", QPainter::CompositionMode_Difference},
      {"/Exclusion", QPainter::CompositionMode_Exclusion},
  };
  if (!form.isStream()) return QPainter::CompositionMode_SourceOver;
  QPDFObjectHandle resources = form.getDict().getKey("/Resources");
  if (!resources.isDictionary()) return QPainter::CompositionMode_SourceOver;
  QPDFObjectHandle states = resources.getKey("/ExtGState");
  if (!states.isDictionary()) return QPainter::CompositionMode_SourceOver;
  // Keys come sorted by name, so "first" means by name, not by use in the content. /Normal is not
  // in the table and does not end the search: with /GS0 Normal and /GS1 Multiply the answer is
  // Multiply.
  for (const std::string& name : states.getKeys()) {
    QPDFObjectHandle state = states.getKey(name);
    if (!state.isDictionary()) continue;
    QPDFObjectHandle mode = state.getKey("/BM");
    // Of a list of modes only the first is tried.
    if (mode.isArray() && mode.getArrayNItems() > 0) mode = mode.getArrayItem(0);
    if (!mode.isName()) continue;
    const auto found = kModes.find(mode.getName());
    if (found != kModes.end()) return found->second;
  }
  return QPainter::CompositionMode_SourceOver;
}

}  // namespace verdant
