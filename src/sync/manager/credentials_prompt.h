#pragma once
// Asking the user for a server's credentials: the application engine's
// script function ANAuthenticateResource(canStore, store, server, realm),
// which answers {response, Username, Password, SaveCredential}.

#include <string>

#include "net/credentials/internet_credential.h"

namespace vidadi {

/// Fills the credential's account and password when the user gave them;
/// `save` is the user's "keep it" choice, and the credential is then
/// stored in the keychain (a failure there only means being asked again).
/// False when there is no prompt or the user declined. Main thread.
bool PromptForCredentials(InternetCredential& credential, bool& save);

}  // namespace vidadi
