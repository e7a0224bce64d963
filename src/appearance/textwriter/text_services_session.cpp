/*
 * Wraps the host's text services in a session that holds one context for one document. Open must
 * succeed before measuring, fitting or writing, and RequireContext enforces this at the start of
 * those calls. The service table is fetched on first use and shared through gHost by all sessions.
 * The three writing methods differ in the host layout call they make and pass it to AppendLayout,
 * which puts the resulting operators into the stream and releases the host's text.
 */
#include "appearance/textwriter/text_services_session.h"

#include <algorithm>
#include <string>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

CachedAtom& gServicesName = host_names::gVerdTextServices;

constexpr std::int32_t kErrNoContext = 0x40000001;
constexpr std::int32_t kErrNoFontSize = 0x40000003;
constexpr std::int32_t kErrNoServices = 0x40000007;
constexpr std::uint32_t kContextVersion = 1;
constexpr double kSmallTextLimit = 12.0;
constexpr double kLargeTextLimit = 144.0;

// Zero counts as a size that wasn't set. FitTextInBox doesn't call this, since it picks a starting
// size itself.
void RequireSize(const VerdTextAttributes& attributes) {
  if (attributes.fontSize.raw == 0) RaiseHostError(kErrNoFontSize, "the text has no font size");
}

/// Owns a cabinet made from a value for one host call.
class ScopedCabinet {
 public:
  explicit ScopedCabinet(CAgg& value) : cabinet_(value.ToCabinet()) {}
  ~ScopedCabinet() { gHost.sxExtra->DestroyCabinet(cabinet_); }
  // A copy would destroy the same cabinet twice.
  ScopedCabinet(const ScopedCabinet&) = delete;
  ScopedCabinet& operator=(const ScopedCabinet&) = delete;
  SXCabinet get() const { return cabinet_; }

 private:
  SXCabinet cabinet_;
};

}  // namespace

TextServicesSession::~TextServicesSession() {
  // A destructor must not raise; a failing close only loses the context.
  WarnOfHostError("close the text services session", "", [&] { Close(); });
}

const VerdTextServicesTable& TextServicesSession::Services() const {
  // Imports the table on first need. The version is recorded only with a table in hand, so a
  // failed import raises below and a later call tries again.
  if (!gHost.textServices) {
    gHost.textServices.table = reinterpret_cast<const VerdTextServicesTable*>(
        gHost.core->ImportTable(gServicesName.Get(), kVerdTextServicesVersion));
    if (gHost.textServices.table) gHost.textServices.version = kVerdTextServicesVersion;
  }
  if (!gHost.textServices) RaiseHostError(kErrNoServices, "the viewer offers no text services");
  return *gHost.textServices.table;
}

// Services() runs before Close(), so if the services are missing the context already open is kept.
// doc_ is set last, once the new context exists.
void TextServicesSession::Open(ZilDoc doc) {
  // Only an open context for the same document can be kept.
  if (context_ != nullptr && doc == doc_) return;
  const VerdTextServicesTable& services = Services();
  Close();
  context_ = services.OpenContext(doc, 0, kContextVersion);
  if (context_ == nullptr)
    RaiseHostError(kErrNoServices, "the text services could not begin for this document");
  doc_ = doc;
}

void TextServicesSession::Close() {
  if (context_ == nullptr) return;
  VerdTextContext closing = context_;
  // Cleared before the host call, so that if closing raises, the destructor doesn't close the same
  // context again. The table is used directly here because a context can only come from Open,
  // which has loaded it.
  context_ = nullptr;
  gHost.textServices->CloseContext(closing);
}

void TextServicesSession::RequireContext() const {
  if (context_ == nullptr) RaiseHostError(kErrNoContext, "no text services context is open");
}

void TextServicesSession::GetTextFontMetrics(VerdTextMetrics& metrics, std::uint32_t flags) const {
  // Reset before the check, so a caller that catches the error finds cleared values and not old
  // ones.
  metrics = VerdTextMetrics{};
  RequireContext();
  Services().GetFontMetrics(context_, &metrics, flags, 0);
}

void TextServicesSession::MeasureText(SXText text, const VerdTextAttributes& attributes,
                                      Fixed& width, Fixed& height) const {
  // Both results are zero if a check below raises.
  width = Fixed{};
  height = Fixed{};
  RequireContext();
  RequireSize(attributes);
  Services().MeasureText(context_, text, &attributes, &width, &height);
}

Fixed TextServicesSession::FitTextInBox(SXText text, const VerdTextAttributes* attributes,
                                        Fixed width, Fixed height, bool small, Fixed minimumSize,
                                        Fixed sizeLimit) const {
  RequireContext();
  // Works on a copy because a missing size is filled in, and the caller's attributes are const and
  // may be null.
  VerdTextAttributes copy{};
  if (attributes) copy = *attributes;
  if (copy.fontSize.raw == 0) {
    const double limit = small ? kSmallTextLimit : kLargeTextLimit;
    // The search starts from the box height, capped: a height of 20 starts at 12 for small text
    // and at 20 otherwise.
    double start = std::min(height.ToDouble(), limit);
    // A limit counts when it is set and no higher than the box: for large text in a height of 20,
    // a limit of 16 starts at 16, while one of 30 leaves 20.
    if (sizeLimit.raw != 0 && sizeLimit <= height) start = sizeLimit.ToDouble();
    copy.fontSize = Fixed::FromDouble(start);
  }
  return Services().FitText(context_, text, &copy, width, height, 0, minimumSize);
}

template <typename Layout>
void TextServicesSession::AppendLayout(CContentStreamWriter& out, Layout&& layout) const {
  // Declared outside the lambda so that the text can be released below even when a step after the
  // layout raises.
  SXText content = nullptr;
  const std::int32_t error = CatchHostError([&] {
    out.ResetGStateDefaults();
    content = layout();
    // No content is not an error; nothing is appended.
    if (content == nullptr) return;
    const CTextStringPtr bytes(TextString::FromHostText(content));
    // The host's content is PDF operators: its bytes go in as they stand.
    std::string operators(TextString::GetBytes(bytes.get()),
                          static_cast<std::size_t>(TextString::GetLength(bytes.get())));
    if (!operators.empty()) out.WriteOperator(operators.c_str());
  });
  // Release comes before Reraise, which passes a caught error on and would skip anything after it.
  if (content != nullptr) gHost.sxExtra->DestroyText(content);
  Reraise(error);
}

void TextServicesSession::WriteTextInBox(CContentStreamWriter& out, SXText text,
                                         const VerdTextAttributes& attributes, const FixedRect& box,
                                         std::uint32_t flags) const {
  // Both checks come before AppendLayout, so a refused call leaves the stream untouched.
  RequireContext();
  RequireSize(attributes);
  AppendLayout(
      out, [&] { return Services().LayoutPlainText(context_, text, &attributes, &box, flags); });
}

void TextServicesSession::WriteTextRun(CContentStreamWriter& out, CAgg& richText,
                                       const VerdTextAttributes& attributes, const FixedRect& box,
                                       std::uint32_t flags) const {
  RequireContext();
  RequireSize(attributes);
  // Has to live until AppendLayout returns, because the lambda hands the cabinet to the host
  // during that call.
  const ScopedCabinet spans(richText);
  AppendLayout(out, [&] {
    return Services().LayoutRichText(context_, spans.get(), &attributes, &box, flags);
  });
}

void TextServicesSession::WriteTextAt(CContentStreamWriter& out, SXText text,
                                      const VerdTextAttributes& attributes,
                                      const FixedPoint& origin, std::uint32_t flags) const {
  // Differs from WriteTextInBox in that the host gets a starting point instead of a box.
  RequireContext();
  RequireSize(attributes);
  AppendLayout(
      out, [&] { return Services().LayoutTextAt(context_, text, &attributes, &origin, flags); });
}

void TextServicesSession::CollectTextFonts(CContentStreamWriter& out) const {
  // The list comes from the open context, so this has to run before Close, or before Open switches
  // to another document.
  RequireContext();
  std::int32_t count = 0;
  VerdUsedFont* fonts = Services().UsedFonts(context_, &count);
  for (std::int32_t i = 0; i < count; ++i)
    out.AddResource(fonts[i].kind, kNullAtom, fonts[i].key, fonts[i].font);
  // The array belongs to the caller and goes back through the host's own Free; its entries are
  // passed to the writer before that.
  gHost.support->Free(fonts);
}

}  // namespace vidadi
