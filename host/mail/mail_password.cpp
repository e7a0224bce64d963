/*
 * Finds, stores and removes one Secret Service item per server and account through libsecret's
 * synchronous calls. The three operations build their attributes with the same ItemAttributes and
 * pass the same schema, which is what makes them meet on the same item. Only storing reports a
 * failure to the caller; finding and forgetting turn it into "none" and false. The calls block
 * until the service answers.
 */
#include "host/mail/mail_password.h"

#include <libsecret/secret.h>

#include <memory>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// The schema is static because the pointer to it is handed out. The entry with a null name ends
// the attribute list, so a new attribute goes before it.
const SecretSchema* Schema() {
  // The attributes of an internet password, as the other server passwords
  // are kept.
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

struct TableCleanup {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, TableCleanup>;

// Changing a name or value here would leave items already stored unfindable. The port is "0"
// whatever the settings say, so a changed port keeps its password.
Attributes ItemAttributes(const std::string& server, const std::string& account) {
  // The table frees its keys and values with g_free, so put must give it heap copies; a literal or
  // a c_str() would be freed wrongly.
  GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
  auto put = [&](const char* name, const std::string& value) {
    g_hash_table_insert(table, g_strdup(name), g_strdup(value.c_str()));
  };
  put("srvr", server);
  put("sdmn", "");
  put("acct", account);
  put("path", "");
  put("port", "0");
  put("ptcl", "smtp");
  put("atyp", "dflt");
  put("scheme", "smtp");
  return Attributes(table);
}

/// Why a libsecret call failed, consuming the error; "" when it did not.
std::string Reason(GError* error) {
  if (error == nullptr) return {};
  std::string why = error->message != nullptr ? error->message : "no reason given";
  g_error_free(error);
  return why;
}

}  // namespace

std::optional<std::string> FindMailPassword(const std::string& server, const std::string& account) {
  GError* error = nullptr;
  const Attributes attributes = ItemAttributes(server, account);
  // Null comes back both for a missing item and for a failure, and the caller is not told which.
  gchar* secret = secret_password_lookupv_sync(Schema(), attributes.get(), nullptr, &error);
  Reason(error);  // no Secret Service reads as no password
  if (secret == nullptr) return std::nullopt;
  std::string password = secret;
  secret_password_free(secret);  // wipes the library's copy
  return password;
}

void StoreMailPassword(const std::string& server, const std::string& account,
                       const std::string& password) {
  const Attributes attributes = ItemAttributes(server, account);
  const std::string label = "Mail password for " + account + " on " + server;
  GError* error = nullptr;
  const bool stored =
      secret_password_storev_sync(Schema(), attributes.get(), SECRET_COLLECTION_DEFAULT,
                                  label.c_str(), password.c_str(), nullptr, &error);
  // Called before the outcome is looked at, so that an error is freed on either path.
  const std::string why = Reason(error);
  if (!stored)
    RaiseError(kErrGeneral,
               "the mail password for " + account + " on " + server +
                   " cannot be kept in the Secret Service: " + (why.empty() ? "it refused" : why));
}

bool ForgetMailPassword(const std::string& server, const std::string& account) {
  GError* error = nullptr;
  const Attributes attributes = ItemAttributes(server, account);
  const bool removed = secret_password_clearv_sync(Schema(), attributes.get(), nullptr, &error);
  // Called only to free the error; its text is dropped.
  Reason(error);
  return removed;
}

void WipeSecret(std::string& text) {
  // Without volatile the compiler may drop these writes, since the text is emptied right after and
  // nobody reads the zeros. clear() alone would leave the characters in memory.
  volatile char* bytes = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}

}  // namespace verdant
