#include "soap_script_support.h"

#include "host_tables.h"
#include "url_parts.h"

namespace vidadi::soap {

namespace {
constexpr std::size_t kMessageSize = 256;
constexpr const char* kDocKey = "PDDoc";
}  // namespace

const QSHFTTable& QS() { return *gHost.qshft.table; }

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

bool CheckAccess(QSHFTContext engine, const char* where, const std::string& url) {
  URLParts parts;
  if (url.empty() || SplitURL(url.c_str(), &parts) != kURLOk ||
      (parts.kind != URLKind::kHttp && parts.kind != URLKind::kHttps))
    return ThrowNumbered(engine, where, kErrValue, "the URL must be an http: or https: URL");
  return true;
}

}  // namespace vidadi::soap
