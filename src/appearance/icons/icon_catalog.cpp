/*
 * Holds the named icons and turns one of them, with a colour, into a form XObject in a given
 * document. A request looks first in the document's appearance library, then in the scratch
 * document's, and only then expands the icon's template; the result is cached under a key made
 * from name and colour. The single catalogue is filled before it becomes visible and owns both the
 * records and the scratch document, which is closed when it is destroyed. Pointers to icon records
 * are borrowed from the map and end with the entry.
 */
#include "appearance/icons/icon_catalog.h"

#include <algorithm>

#include "appearance/icons/appearance_library.h"
#include "appearance/icons/icon_colors.h"
#include "appearance/icons/icon_fonts.h"
#include "appearance/icons/icon_templates.h"
#include "appearance/objects/content_stream_objects.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

std::unique_ptr<CIconCatalog> gCatalog;

constexpr const char* kKeyPrefix = "~icon+";
constexpr std::uint16_t kKeySeparator = '+';
// Forms are stored unturned; the library's number is the rotation.
constexpr std::int32_t kUnturned = 0;
// Templates longer than this ask for compression (the writer compresses
// from a somewhat larger size).
constexpr std::size_t kCompressAbove = 255;

const ZilTable& Zil() { return *gHost.zil.table; }

bool IsNull(ZilObj obj) { return Zil().ObjectType(obj) == kZilNull; }

// The upper 16 bits are the whole points, so the fraction is dropped: 20.75 gives 20.
std::int16_t WholePoints(Fixed value) { return static_cast<std::int16_t>(value.raw >> 16); }

}  // namespace

CIconCatalog* CIconCatalog::Instance() { return gCatalog.get(); }

CIconCatalog& CIconCatalog::CreateInstance() {
  if (gCatalog == nullptr) {
    // The catalogue is filled while still local. If loading raises, gCatalog stays null and the
    // next call starts over instead of finding a half-filled one.
    auto catalog = std::make_unique<CIconCatalog>();
    catalog->LoadBuiltInIcons();
    gCatalog = std::move(catalog);
  }
  return *gCatalog;
}

bool CIconCatalog::DestroyInstance() {
  // The reset runs the destructor, which closes the scratch document. Instance then answers null
  // until CreateInstance is called again.
  gCatalog.reset();
  return true;
}

CIconCatalog::~CIconCatalog() {
  if (scratch_ == nullptr) return;
  // The catalogue goes at unload: a host that cannot close the document
  // then has nothing left to tell.
  const PDDoc scratch = std::exchange(scratch_, nullptr);
  // The catalogue goes at unload; the log is the one place left to say that the document would not
  // close.
  WarnOfHostError("close the icon catalogue's scratch document", "",
                  [&] { gHost.pdModel->CloseDoc(scratch); });
}

CTextStringPtr CIconCatalog::NameText(const char* name) {
  return CTextStringPtr(TextString::Create(name, kTextByMark));
}

void CIconCatalog::LoadBuiltInIcons() {
  icons_.clear();
  for (const BuiltInIcon& row : BuiltInIcons()) {
    const CTextStringPtr display(LoadLocalizedTextString(row.displayName));
    AddIcon(NameText(row.name).get(), display.get(), row.kindMask, row.fontSet,
            Fixed::FromInt(row.width), Fixed::FromInt(row.height), row.content);
  }
}

void CIconCatalog::AddIcon(const TextString* name, const TextString* displayName,
                           std::uint32_t kindMask, std::uint32_t fontSet, Fixed width, Fixed height,
                           const char* content) {
  auto icon = std::make_unique<IconRecord>();
  // Name, display name and content are all copied before the old entry is erased, so the arguments
  // may belong to the very icon being replaced.
  icon->name.reset(TextString::Clone(name));
  icon->displayName.reset(displayName != nullptr ? TextString::Clone(displayName)
                                                 : TextString::Create(nullptr, kTextPDF));
  icon->content = content != nullptr ? content : "";
  icon->width = width;
  icon->height = height;
  icon->kindMask = kindMask;
  icon->fontSet = fontSet;
  CTextStringPtr key(TextString::Clone(name));
  // The erase is needed because emplace leaves an existing entry as it is, and the new icon would
  // be dropped.
  icons_.erase(key);
  icons_.emplace(std::move(key), std::move(icon));
}

// The pointer belongs to the map and ends when the icon is replaced or the icons are reloaded, so
// it should not be kept across AddIcon or LoadBuiltInIcons.
const IconRecord* CIconCatalog::Find(const TextString* name) const {
  if (name == nullptr) return nullptr;
  const CTextStringPtr key(TextString::Clone(name));
  const auto found = icons_.find(key);
  return found == icons_.end() ? nullptr : found->second.get();
}

void CIconCatalog::ListNames(TextStringVector& out) const {
  for (const auto& [name, icon] : icons_) out.emplace_back(TextString::Clone(name.get()));
}

bool CIconCatalog::GetDisplayName(const TextString* name, TextString* out) const {
  const IconRecord* icon = Find(name);
  if (icon == nullptr || out == nullptr) return false;
  const TextString* display = icon->displayName.get();
  // Bytes, kind and length go over together, since the bytes cannot be read rightly without their
  // encoding.
  TextString::SetBytes(out, TextString::GetBytes(display), TextString::GetKind(display),
                       TextString::GetLength(display));
  return true;
}

bool CIconCatalog::GetKindMask(const TextString* name, std::uint32_t& out) const {
  const IconRecord* icon = Find(name);
  if (icon == nullptr) return false;
  out = icon->kindMask;
  return true;
}

bool CIconCatalog::GetIconSize(const TextString* name, Fixed& width, Fixed& height) const {
  const IconRecord* icon = Find(name);
  if (icon == nullptr) return false;
  width = icon->width;
  height = icon->height;
  return true;
}

void CIconCatalog::GetMaxIconSize(std::uint16_t kindMask, std::int16_t& width,
                                  std::int16_t& height) const {
  width = height = 0;
  for (const auto& [name, icon] : icons_) {
    if ((icon->kindMask & kindMask) == 0) continue;
    // Width and height are taken separately, so the result may fit no single icon: 20 by 18 and 16
    // by 24 give 20 by 24.
    width = std::max(width, WholePoints(icon->width));
    height = std::max(height, WholePoints(icon->height));
  }
}

void CIconCatalog::MakeAppearanceKey(TextString* out, const TextString* name,
                                     const ColorValue& color) {
  CTextStringPtr key(TextString::Create(kKeyPrefix, kTextPDF));
  key += CTextStringPtr(TextString::CloneAs(name, kTextUnicode));
  TextString::AppendChar(key.get(), kKeySeparator);
  key += CTextStringPtr(TextString::Create(IconColorKeyText(color).c_str(), kTextPDF));
  // The parts are joined as Unicode and converted once at the end, so the same name and colour
  // give the same key whatever encoding the name came in.
  TextString::ConvertTo(key.get(), kTextByMark);
  *out = *key.get();
}

PDDoc CIconCatalog::ScratchDocument() {
  // Made on first need, then kept until the destructor closes it, so requests that use no scratch
  // cache open no document.
  if (scratch_ == nullptr) scratch_ = gHost.pdModel->NewScratchDoc();
  return scratch_;
}

ZilObj CIconCatalog::MakeIconAppearance(ZilDoc target, const TextString* name,
                                        const ColorValue& color, bool store) {
  // The contrast is worked out from the colour as asked for, before a missing colour is replaced
  // by white for the fill.
  const ColorValue contrast = IconContrastColor(color);
  // A low-level document of no document-model document (or one the host
  // cannot tell) caches in the scratch document only.
  const PDDoc doc =
      // A low-level document of no document-model document (a scratch one) is an answer, not a
      // failure: it caches in the scratch document only.
      Guarded(static_cast<PDDoc>(nullptr), [&] { return gHost.pdModel->DocOfZilDoc(target); });
  CTextStringPtr key(TextString::Create(nullptr, kTextPDF));
  MakeAppearanceKey(key.get(), name, color);

  // With a null document this answers the null object, and the search moves on to the scratch
  // document.
  ZilObj form = appearance_library::Find(doc, key.get(), kUnturned);
  if (IsNull(form)) {
    form = appearance_library::Find(ScratchDocument(), key.get(), kUnturned);
    // A form found in the scratch document is copied into the real one, so it is saved there and
    // the next request finds it at the first step.
    if (store && doc != nullptr && !IsNull(form))
      form = appearance_library::Store(doc, key.get(), form, kUnturned);
  }
  if (IsNull(form)) {
    const IconRecord* icon = Find(name);
    if (icon == nullptr) return form;
    // A comment of no colour ("C" []) is drawn white inside its outline,
    // as readers draw it: an unset fill would paint the icon solid black.
    ColorValue fill = color;
    if (fill.space == kColorNone)
      SetColorValue(fill, kColorGray, Fixed::FromInt(1), Fixed{}, Fixed{}, Fixed{});
    // The form is built in the target itself. When it is cached in the scratch document, Store
    // puts a copy there and its answer is ignored, so form still belongs to the target and needs
    // no copy below.
    form = BuildIconForm(target, *icon, contrast, fill);
    if (store && doc != nullptr)
      form = appearance_library::Store(doc, key.get(), form, kUnturned);
    else
      appearance_library::Store(ScratchDocument(), key.get(), form, kUnturned);
  }
  // This matters for a form found in the scratch document and not stored: an object of one
  // document cannot be referred to from another.
  if (!IsNull(form) && Zil().DocOfObject(form) != target)
    form = Zil().CopyObject(form, target, true);
  return form;
}

ZilObj CIconCatalog::BuildIconForm(ZilDoc target, const IconRecord& icon, const ColorValue& stroke,
                                   const ColorValue& fill) {
  const std::string content = ExpandIconTemplate(icon.content, stroke, fill);
  // The values run left, top, right, bottom, so a 20 by 18 icon gives 0, 18, 20, 0. The same box
  // serves the content stream and the form.
  const FixedRect box{Fixed{}, icon.height, icon.width, Fixed{}};
  ZilObj resources = Zil().NewNull();
  // The expanded content decides on compression, not the raw template: 255 bytes ask for none, 256
  // do.
  const ZilObj stream =
      MakeContentStream(target, content.data(), static_cast<std::int32_t>(content.size()), &box,
                        &resources, content.size() > kCompressAbove);
  // MakeContentStream fills in resources, so the fonts can be added only after it. They go in
  // before the form is made from the stream, as the content names them.
  AddIconFontResources(target, resources, icon.fontSet);
  return MakeFormXObjectFromStream(stream, nullptr, &box, true);
}

}  // namespace vidadi
