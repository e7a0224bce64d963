/*
 * Opens the plug-in's Conduit connections and stores their handles in gConnections. The main one
 * logs in through the user dialog and is not quiet; the further ones are quiet, have timeouts, and
 * log in through the SOAP procedure, except the cookie connection, which has no login. The service
 * must be initialized before the first open.
 */
#include "plugin/http_connections.h"

#include "core/host/conduit_connections.h"
#include "core/host/host_tables.h"
#include "dialogs/authorization_dialog.h"
#include "soap/request/soap_authenticate.h"

namespace vidadi {

namespace {

constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Verdant Vidadi 8.0)";
// The null entry ends the list.
constexpr const char* kAcceptTypes[] = {"*/*", nullptr};
constexpr std::uint32_t kConnectionFlags = 5;
// Five minutes, used for both values in ConduitTimeouts.
constexpr std::uint32_t kRequestTimeoutMs = 300000;
// The further connection that sends only the cookies a request carries.
constexpr std::size_t kCookieConnection = 2;

// The review server's connection asks the user; the script connections
// answer with a request's own credentials or the script environment's prompt.
constexpr ConduitAuthProc kReviewServerLogin = &AskServerCredentials;
constexpr ConduitAuthProc kTrackerLogin = &soap::SOAPAuthenticate;

std::int32_t Open() {
  return gHost.conduit->OpenConnection(kUserAgent, kAcceptTypes, kConnectionFlags);
}

// Sets the same procedure through both of Conduit's authentication call pairs; a null login
// changes nothing.
void UseLogin(std::int32_t connection, ConduitAuthProc login) {
  if (login == nullptr) return;
  gHost.conduit->EnableAuthentication(connection, true);
  gHost.conduit->SetAuthenticationProc(connection, login);
  gHost.conduit->EnableAuthentication2(connection, true);
  gHost.conduit->SetAuthenticationProc2(connection, login);
}

}  // namespace

void OpenConduitConnections() {
  const ConduitTimeouts timeouts{sizeof(ConduitTimeouts), kRequestTimeoutMs, kRequestTimeoutMs};
  gHost.conduit->Initialize();
  gConnections.main = Open();
  if (gConnections.main != kNoConnection) {
    UseLogin(gConnections.main, kReviewServerLogin);
    gHost.conduit->SetQuiet(gConnections.main, false);
  }
  for (std::size_t index = 0; index < kFurtherConnectionCount; ++index) {
    const std::int32_t connection = Open();
    // Stored before the check, so a failed open is recorded as kNoConnection and the loop still
    // tries the rest.
    gConnections.further[index] = connection;
    if (connection == kNoConnection) continue;
    if (index == kCookieConnection)
      gHost.conduit->SetAutomaticCookies(connection, false);
    else
      UseLogin(connection, kTrackerLogin);
    gHost.conduit->SetQuiet(connection, true);
    gHost.conduit->SetTimeouts(connection, &timeouts);
  }
}

}  // namespace vidadi
