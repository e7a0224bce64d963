#pragma once
// The dialog that asks for a user name and password when a server wants
// them, and the login procedure the plug-in gives its web connections.

#include "conduit_table.h"
#include "ui/toolkit/verd_zdm_dialog.h"

#include <string>

#include "string_ids.h"

namespace vidadi {

/// What a login question shows and what the user answered. Texts are
/// UTF-8; the password is wiped when the question goes.
struct LoginQuestion {
  ~LoginQuestion();

  std::string server;
  std::string realm;
  StringId realmLabel = IDS_AUTH_REALM;
  bool refused = false;     // the last answer was refused: say so above
  bool asksDomain = false;  // the server wants a domain: a field for it
  bool offersKeep = false;  // a box to keep the login in the keychain
  // Shown first, then what was typed.
  std::string domain;
  std::string user;
  std::string password;
  bool keep = false;
  bool shown = false;  // whether the dialog could be shown at all
};

class CZDMAuthorization : public CVerdZDMDialog {
 public:
  /// Server and realm in the host's encoding; each is cut to 255 bytes.
  CZDMAuthorization(const char* server, const char* realm);
  /// A question with the rows it needs; OK fills its answer fields.
  explicit CZDMAuthorization(LoginQuestion& question);
  ~CZDMAuthorization() override;

  void SetupItems() override;
  bool Validate() override { return true; }
  void Apply() override;
  void OnClose() override {}

  /// What OK read, in host memory; the caller takes them (VerdSupport.Free).
  char* TakeUser();
  char* TakePassword();

 private:
  char server_[256] = {};
  char realm_[256] = {};
  char* user_ = nullptr;
  char* password_ = nullptr;
  LoginQuestion* question_ = nullptr;
};

/// Asks the question over the front window. False after Cancel (or when no
/// dialog can be shown, as in a run without a window); true with the answer
/// in the question. Main thread.
bool RunLoginDialog(LoginQuestion& question);

/// Shows the dialog over the front window. False after Cancel (or when it
/// could not be shown); otherwise true with the user name and password as
/// new host-memory texts in the host's encoding, which the caller frees.
bool RunAuthorizationDialog(const char* server, const char* realm, char** user, char** password);

/// The login procedure of the plug-in's main connection (a ConduitAuthProc):
/// asks the user, up to three attempts; answers what was typed as host
/// texts that Conduit frees; false gives up.
bool AskServerCredentials(const char* server, const char* realm, char** user, char** password,
                          std::int32_t attempt, void* reserved, void* credentials);

}  // namespace vidadi
