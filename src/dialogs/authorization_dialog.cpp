#include "dialogs/authorization_dialog.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/host_text.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {
constexpr std::int32_t kMostAttempts = 3;
}  // namespace

namespace {

constexpr std::int32_t kLayout = 10005;
constexpr std::int32_t kServerCode = VerdFourCC("srvr");
constexpr std::int32_t kServerLabelCode = VerdFourCC("srvL");
constexpr std::int32_t kRealmCode = VerdFourCC("rsrc");
constexpr std::int32_t kUserCode = VerdFourCC("name");
constexpr std::int32_t kPasswordCode = VerdFourCC("pwrd");

/// Copies at most size - 1 bytes and a 0.
void CopyCut(char* to, std::size_t size, const char* from) {
  const std::size_t count = from == nullptr ? 0 : std::min(std::strlen(from), size - 1);
  if (count > 0) std::memcpy(to, from, count);
  to[count] = '\0';
}

void ShowBytes(const IZDMItem& item, const char* bytes) {
  const CHostText text(bytes, HostTextForm::kAppScript);
  SetItemTextFromHostText(item, text.get());
}

/// The item's text in the host's encoding, in new host memory.
char* HostCopyOf(const IZDMItem& item) {
  CHostText text = NewHostTextFromItemText(item);
  std::size_t count = 0;
  const char* bytes = text.GetBytes(&count, HostTextForm::kAppScript);
  auto* copy = static_cast<char*>(gHost.support->Allocate(count + 1));
  if (count > 0) std::memcpy(copy, bytes, count);
  copy[count] = '\0';
  return copy;
}

}  // namespace

CZDMAuthorization::CZDMAuthorization(const char* server, const char* realm) {
  CopyCut(server_, sizeof server_, server);
  CopyCut(realm_, sizeof realm_, realm);
}

CZDMAuthorization::~CZDMAuthorization() {
  gHost.support->Free(user_);
  gHost.support->Free(password_);
}

void CZDMAuthorization::SetupItems() {
  ShowBytes(ItemByCode(kServerCode), server_);
  ShowBytes(ItemByCode(kRealmCode), realm_);
  // The connections' login procedure is not told the server: no empty line for it.
  ItemByCode(kServerCode).SetVisible(server_[0] != '\0');
  ItemByCode(kServerLabelCode).SetVisible(server_[0] != '\0');
  ItemByCode(kUserCode).SetText(u"");
  ItemByCode(kPasswordCode).SetText(u"");
}

void CZDMAuthorization::Apply() {
  gHost.support->Free(user_);
  gHost.support->Free(password_);
  user_ = nullptr;
  password_ = nullptr;
  user_ = HostCopyOf(ItemByCode(kUserCode));
  password_ = HostCopyOf(ItemByCode(kPasswordCode));
}

char* CZDMAuthorization::TakeUser() { return std::exchange(user_, nullptr); }
char* CZDMAuthorization::TakePassword() { return std::exchange(password_, nullptr); }

bool RunAuthorizationDialog(const char* server, const char* realm, char** user, char** password) {
  if (user != nullptr) *user = nullptr;
  if (password != nullptr) *password = nullptr;
  CZDMAuthorization dialog(server, realm);
  std::int32_t ended = kZDMCancelItem;
  const bool shown = CatchHostError([&] {
                       const StVerdResourceContext resources;
                       ended = CreateZDMDialog(&dialog, false, kLayout, "CZDMAuthorization");
                     }) == 0;
  if (!shown || ended == kZDMCancelItem) return false;
  if (user != nullptr) *user = dialog.TakeUser();
  if (password != nullptr) *password = dialog.TakePassword();
  return true;
}

bool AskServerCredentials(const char* server, const char* realm, char** user, char** password,
                          std::int32_t attempt, void*, void*) {
  if (user == nullptr || password == nullptr) return false;
  *user = nullptr;
  *password = nullptr;
  // Three tries, then the server's refusal stands.
  if (attempt > kMostAttempts) return false;
  return RunAuthorizationDialog(server != nullptr ? server : "", realm, user, password);
}

}  // namespace vidadi
