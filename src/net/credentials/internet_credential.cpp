#include "net/credentials/internet_credential.h"

#include <libsecret/secret.h>

#include <cstring>
#include <memory>
#include <optional>

#include "net/codec/base64.h"
#include "net/runtime/pr_exception.h"

namespace vidadi {

namespace {

const SecretSchema* Schema() {
  // The attributes of an internet password; the scheme keeps http and
  // https apart.
  static const SecretSchema schema = {"example.vidadi.InternetPassword",
                                      SECRET_SCHEMA_NONE,
                                      {
                                          {"srvr", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"sdmn", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"acct", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"path", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"port", SECRET_SCHEMA_ATTRIBUTE_INTEGER},
                                          {"ptcl", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"atyp", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"scheme", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {"ldmn", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                          {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
                                      },
                                      0,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      nullptr};
  return &schema;
}

std::string FourCharacters(std::uint32_t code) {
  return {static_cast<char>(code >> 24), static_cast<char>(code >> 16),
          static_cast<char>(code >> 8), static_cast<char>(code)};
}

struct TableCleanup {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, TableCleanup>;

/// The attributes that name the item (without the account).
Attributes ItemAttributes(const InternetCredential& credential, const std::string& protocol) {
  GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  auto put = [&](const char* name, const std::string& value) {
    g_hash_table_insert(table, g_strdup(name), g_strdup(value.c_str()));
  };
  put("srvr", credential.server);
  put("sdmn", credential.domain);
  put("path", "");
  put("port", "0");
  put("ptcl", protocol);
  put("atyp", "dflt");
  put("scheme", credential.scheme);
  return Attributes(table);
}

void Wipe(std::string& text) {
  volatile char* bytes = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}

struct ListCleanup {
  void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};

/// The first item the search finds (with its secret when asked), or none.
std::unique_ptr<GList, ListCleanup> Search(const InternetCredential& credential, bool secrets) {
  GError* error = nullptr;
  const Attributes attributes = ItemAttributes(credential, FourCharacters(credential.protocol));
  const auto flags = static_cast<SecretSearchFlags>(
      SECRET_SEARCH_UNLOCK | (secrets ? SECRET_SEARCH_LOAD_SECRETS : SECRET_SEARCH_NONE));
  GList* found = secret_password_searchv_sync(Schema(), attributes.get(), flags, nullptr, &error);
  if (error != nullptr) g_error_free(error);  // no Secret Service: nothing found
  return std::unique_ptr<GList, ListCleanup>(found);
}

bool Clear(const InternetCredential& credential) {
  GError* error = nullptr;
  const Attributes attributes = ItemAttributes(credential, FourCharacters(credential.protocol));
  const bool removed = secret_password_clearv_sync(Schema(), attributes.get(), nullptr, &error);
  if (error != nullptr) g_error_free(error);
  return removed;
}

}  // namespace

InternetCredential::InternetCredential(const URI& url, const std::string& defaultDomain)
    : server(url.authority().Value()), domain(defaultDomain), scheme(url.scheme().Value()) {
  protocol = scheme == "smb" ? kProtocolSMB : kProtocolHTTP;
  if (protocol == kProtocolSMB) {
    std::string path = url.path().Value();
    if (path.starts_with('/')) path.erase(0, 1);
    const std::string share = path.substr(0, path.find('/'));
    if (!share.empty()) domain = share;
  }
}

InternetCredential::InternetCredential(std::string serverName, std::string securityDomain,
                                       std::uint32_t protocolCode, std::string urlScheme)
    : server(std::move(serverName)),
      domain(std::move(securityDomain)),
      protocol(protocolCode),
      scheme(std::move(urlScheme)) {}

InternetCredential::~InternetCredential() { Wipe(password); }

bool InternetCredential::Find() {
  const auto found = Search(*this, true);
  if (!found) return false;
  auto* item = static_cast<SecretRetrievable*>(found->data);
  GHashTable* attributes = secret_retrievable_get_attributes(item);
  const char* name = attributes != nullptr
                         ? static_cast<const char*>(g_hash_table_lookup(attributes, "acct"))
                         : nullptr;
  GError* error = nullptr;
  SecretValue* secret = secret_retrievable_retrieve_secret_sync(item, nullptr, &error);
  if (error != nullptr) g_error_free(error);
  bool read = false;
  if (name != nullptr && secret != nullptr) {
    gsize length = 0;
    const gchar* bytes = secret_value_get(secret, &length);
    account = name;
    const char* logsInto = static_cast<const char*>(g_hash_table_lookup(attributes, "ldmn"));
    loginDomain = logsInto != nullptr ? logsInto : "";
    Wipe(password);
    password.assign(bytes, length);
    read = true;
  }
  if (secret != nullptr) secret_value_unref(secret);
  if (attributes != nullptr) g_hash_table_unref(attributes);
  return read;
}

bool InternetCredential::Exists() { return Search(*this, false) != nullptr; }

void InternetCredential::Store() {
  const bool existed = Exists();
  if (existed) Clear(*this);
  Attributes attributes = ItemAttributes(*this, FourCharacters(protocol));
  g_hash_table_insert(attributes.get(), g_strdup("acct"), g_strdup(account.c_str()));
  if (!loginDomain.empty())
    g_hash_table_insert(attributes.get(), g_strdup("ldmn"), g_strdup(loginDomain.c_str()));
  const std::string label = "Password for " + account + " on " + scheme + "://" + server;
  GError* error = nullptr;
  const bool stored =
      secret_password_storev_sync(Schema(), attributes.get(), SECRET_COLLECTION_DEFAULT,
                                  label.c_str(), password.c_str(), nullptr, &error);
  if (error != nullptr) g_error_free(error);
  if (!stored)
    throw PRException(existed ? "Unable to update existing credential"
                              : "Unable to create new credential");
}

bool InternetCredential::Remove() { return Clear(*this); }

std::string InternetCredential::AuthInfo() const {
  std::string joined = account;
  joined += '\0';
  joined += password;
  joined += '\0';
  std::string text = Base64Encode(joined);
  Wipe(joined);
  return text;
}

void InternetCredential::FromAuthInfo(const std::string& text) {
  account.clear();
  Wipe(password);
  std::string_view trimmed = text;
  while (trimmed.size() > 1 && trimmed.back() == '=') trimmed.remove_suffix(1);
  std::optional<std::string> bytes = Base64Decode(trimmed);
  if (!bytes) return;
  const std::size_t first = bytes->find('\0');
  account = bytes->substr(0, first);
  if (first != std::string::npos) {
    const std::size_t second = bytes->find('\0', first + 1);
    password = bytes->substr(first + 1, second == std::string::npos ? second : second - first - 1);
  }
  Wipe(*bytes);
}

}  // namespace vidadi
