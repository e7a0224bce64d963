#include "soap/script/soap_script_support.h"

#include "core/files/url_parts.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi::soap {

namespace {
constexpr std::size_t kMessageSize = 256;
constexpr const char* kDocKey = "PDDoc";
constexpr std::int16_t kUTF8 = 2;

/// A host text made from UTF-8, destroyed with the holder.
class StHostText {
 public:
  explicit StHostText(const std::string& utf8)
      : text_(gHost.sxExtra->TextFromUnicode(utf8.c_str(), kUTF8)) {}
  ~StHostText() { gHost.sxExtra->DestroyText(text_); }
  StHostText(const StHostText&) = delete;
  StHostText& operator=(const StHostText&) = delete;
  SXText get() const { return text_; }

 private:
  SXText text_;
};
}  // namespace

const QSHFTTable& QS() { return *gHost.qshft.table; }

namespace {
/// Whether the script that runs now is one a comments file carries.
bool InFileScript(QSHFTContext engine) {
  const QSHFTObject event = QS().CurrentEvent(engine);
  const auto cabinet =
      event == nullptr ? nullptr : static_cast<SXCabinet>(QS().GetPrivateData(event, "Event"));
  return cabinet != nullptr && gHost.sxExtra->CabinetGetInt(cabinet, kQSHFTEventFromFile, 0) != 0;
}
}  // namespace

bool ThrowNumbered(QSHFTContext engine, const char* where, std::int32_t number,
                   const std::string& message) {
  QS().ThrowScriptError(engine, where, number, message.empty() ? nullptr : message.c_str());
  return false;
}

bool ParseArgs(QSHFTContext engine, const char* where, QSHFTObject args, QSHFTArgSpec* specs) {
  char message[kMessageSize] = {};
  const std::int32_t refused = QS().ParseArguments(args, specs, message, sizeof message);
  if (refused == 0) return true;
  return ThrowNumbered(engine, where, refused, message);
}

bool Given(const CQS::Val& value) {
  const QSHFTValueType type = value.GetType();
  return type != kQSHFTUndefined && type != kQSHFTNull;
}

PDDoc ScriptDocument(QSHFTContext engine) {
  const QSHFTObject doc = QS().CurrentDocObject(engine);
  if (doc == nullptr) return nullptr;
  return static_cast<PDDoc>(QS().GetPrivateData(doc, kDocKey));
}

bool CheckAccess(QSHFTContext engine, QSHFTObject target, const char* where,
                 const std::string& url) {
  PDDoc acted =
      target != nullptr ? static_cast<PDDoc>(QS().GetPrivateData(target, kDocKey)) : nullptr;
  const PDDoc scriptDoc = ScriptDocument(engine);
  // The web service objects carry no document of their own: the script's
  // document is then the one whose content a request could carry off.
  if (acted == nullptr) acted = scriptDoc;
  // A comments file is data: what its scripts ask of the network could
  // carry the document's comments anywhere.
  if (InFileScript(engine))
    return ThrowNumbered(engine, where, kErrNotAllowed,
                         "the scripts of a comments (FDF) file do not reach the network");
  if (acted != nullptr && gHost.pdModel->CheckDocPermission(
                              acted, kPDPermScripts, kPDPermReachNetwork, 0) != kPDPermGranted)
    return ThrowNumbered(engine, where, kErrNotAllowed,
                         "the document's security settings do not let its scripts reach the "
                         "network");
  URLParts parts;
  if (url.empty() || SplitURL(url.c_str(), &parts) != kURLOk ||
      (parts.kind != URLKind::kHttp && parts.kind != URLKind::kHttps))
    return ThrowNumbered(engine, where, kErrValue, "the URL must be an http: or https: URL");
  // Scripts of no document answer to the user's preferences too.
  const StHostText address(url);
  if (!QS().CheckURLAccess(scriptDoc, kQSHFTURLScriptRequest, address.get(), true, true))
    return ThrowNumbered(engine, where, kErrNotAllowed,
                         "the Internet preferences do not let this script reach " + url);
  return true;
}

bool CheckAccess(QSHFTContext engine, const char* where, const std::string& url) {
  return CheckAccess(engine, nullptr, where, url);
}

bool SameOrigin(const std::string& documentUrl, const std::string& url) {
  URLParts doc;
  URLParts wanted;
  if (SplitURL(documentUrl.c_str(), &doc) != kURLOk || SplitURL(url.c_str(), &wanted) != kURLOk)
    return false;
  if (doc.kind != wanted.kind || (doc.kind != URLKind::kHttp && doc.kind != URLKind::kHttps))
    return false;
  if (doc.port != wanted.port)
    return false;  // SplitURL gives the scheme's port when none is written
  const StHostText docHost(std::string(doc.host.text, doc.host.length));
  const StHostText wantedHost(std::string(wanted.host.text, wanted.host.length));
  return gHost.sxExtra->CompareText(docHost.get(), wantedHost.get()) == 0;
}

bool SameOriginAsDocument(QSHFTContext engine, const std::string& url) {
  const PDDoc doc = ScriptDocument(engine);
  if (doc == nullptr) return false;
  const SXFile file = gHost.pdModel->FileOfDoc(doc);
  if (file == nullptr) return false;
  std::string documentUrl;
  // A file with no web address has no origin: the rule then refuses.
  CatchHostError([&] {
    char* text = gHost.support->URLOfFile(file);
    documentUrl = text;
    gHost.support->Free(text);
  });
  return !documentUrl.empty() && SameOrigin(documentUrl, url);
}

}  // namespace vidadi::soap
