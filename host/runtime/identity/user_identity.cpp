/*
 * Answers and stores the fields that describe the current user. A non-empty preference comes
 * first; after it the login name and full name are sought in the system's user database, and the
 * login name also in the environment. Storing a field commits the section before the notice goes
 * out, so a listener that reads the field again finds the new value. Both directions refuse a
 * field number outside the known range.
 */
#include "host/runtime/identity/user_identity.h"

#include <pwd.h>
#include <unistd.h>

#include <array>
#include <cstdlib>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/runtime/text/host_text_record.h"
#include "host/runtime/text/script_codec.h"

namespace verdant {

namespace {

constexpr std::size_t kPasswdBufferSize = 16384;
constexpr const char* kIdentitySection = "Identity";

// The preferences hold these keys, so renumbering the fields would attach stored values to other
// fields.
std::string StoredKey(std::int32_t field) { return "field" + std::to_string(field); }

void CheckField(std::int32_t field, const char* what) {
  if (field < 0 || field >= kIdentityFieldCount)
    RaiseError(kErrBadParameter,
               std::string(what) + ": identity field " + std::to_string(field) + " does not exist");
}

struct SystemUser {
  bool found = false;
  std::string login;
  std::string fullName;
};

// Looks up the effective user id. A failed call, such as for an entry too large for the buffer,
// gives the same answer as no entry: found stays false.
SystemUser LookUpSystemUser() {
  SystemUser user;
  passwd entry{};
  passwd* result = nullptr;
  std::array<char, kPasswdBufferSize> buffer{};
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &result) != 0 ||
      result == nullptr)
    return user;
  user.found = true;
  // The entry's pointers lead into the local buffer, so the strings are copied before it goes.
  user.login = entry.pw_name != nullptr ? entry.pw_name : "";
  // The full name is the first comma-separated part of the comment field.
  const std::string gecos = entry.pw_gecos != nullptr ? entry.pw_gecos : "";
  // Without a comma find gives npos and the whole text is taken.
  user.fullName = gecos.substr(0, gecos.find(','));
  return user;
}

// Without a database entry (a container's bare user id) the session's own
// login variables still name the user.
std::string LoginFromEnvironment() {
  for (const char* name : {"LOGNAME", "USER"})
    if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
  return {};
}

}  // namespace

std::string IdentityFieldValue(std::int32_t field) {
  CheckField(field, "GetIdentityField");
  // A stored entry that is empty or not a text counts as absent.
  if (const CabinetValue* stored = Preferences().Find(kIdentitySection, StoredKey(field)))
    if (const auto* text = std::get_if<std::string>(stored); text != nullptr && !text->empty())
      return *text;
  const SystemUser user = LookUpSystemUser();
  switch (static_cast<IdentityField>(field)) {
    case IdentityField::kLoginName: {
      std::string login = user.found && !user.login.empty() ? user.login : LoginFromEnvironment();
      if (login.empty())
        RaiseError(kErrGeneral, "GetIdentityField: user id " + std::to_string(geteuid()) +
                                    " has no entry in the system user database and no LOGNAME");
      return login;
    }
    // Unlike the login name, a full name that cannot be found is empty, not an error.
    case IdentityField::kFullName:
      return user.fullName;
    default:
      return {};  // the system keeps no organisation, e-mail or title
  }
}

void GetIdentityField(std::int32_t field, SXText outText) {
  SXTextRec& text = TextOf(outText, "GetIdentityField");
  text.SetUnits(FromUTF8(IdentityFieldValue(field)));
}

void SetIdentityField(std::int32_t field, SXText text) {
  CheckField(field, "SetIdentityField");
  const std::string value = ToUTF8(TextOf(text, "SetIdentityField").units);
  // Removing the entry lets the system's value show again.
  if (value.empty()) {
    Preferences().Remove(kIdentitySection, StoredKey(field));
  } else {
    Preferences().Put(kIdentitySection, StoredKey(field), value);
  }
  Preferences().Commit(kIdentitySection);
  // Whatever shows the identity (dynamic stamps) is drawn anew.
  VerdNotice notice{};
  notice.number = VerdNotification::kPrefSectionDidChange;
  // The key tells listeners which section changed.
  notice.key = InternAtom(kIdentitySection);
  Notify(notice);
}

}  // namespace verdant
