#pragma once
// The password of the mail account, kept in the user's Secret Service
// (libsecret) as an internet password item for the server and account with
// protocol "smtp", like the other server passwords of this program. It is
// only ever read into memory to log in and is wiped afterwards; it is never
// written to the preferences, a log or a message. Main thread.

#include <optional>
#include <string>

namespace verdant {

/// The stored password, or none when there is no item or no Secret Service.
std::optional<std::string> FindMailPassword(const std::string& server, const std::string& account);
/// Stores it, replacing an item there was; raises kErrGeneral naming the
/// server when the Secret Service cannot keep it.
void StoreMailPassword(const std::string& server, const std::string& account,
                       const std::string& password);
/// Removes the item; false when there was none.
bool ForgetMailPassword(const std::string& server, const std::string& account);

/// Overwrites a text that held a secret, then empties it.
void WipeSecret(std::string& text);

}  // namespace verdant
