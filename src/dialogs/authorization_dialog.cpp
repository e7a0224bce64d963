/*
 * Asks for a login with one dialog class that works in two forms. Built from a server and realm,
 * it reads the answer into host memory, which the caller takes over; built from a LoginQuestion,
 * it writes the answer into that question. Whether question_ is null decides the form in
 * SetupItems and Apply. SetupItems fills the items and closes the gaps of rows that do not apply,
 * Apply reads the fields, and the functions at the end run the dialog and pass on the result.
 */
#include "dialogs/authorization_dialog.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/text/host_text.h"
#include "core/text/utf16_text.h"
#include "dialogs/prop_panel.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {
// The highest attempt number that still brings up the dialog: 3 asks, 4 gives up.
constexpr std::int32_t kMostAttempts = 3;
}  // namespace

namespace {

constexpr std::int32_t kLayout = 10005;
constexpr std::int32_t kServerCode = VerdFourCC("srvr");
constexpr std::int32_t kServerLabelCode = VerdFourCC("srvL");
constexpr std::int32_t kRealmCode = VerdFourCC("rsrc");
constexpr std::int32_t kUserCode = VerdFourCC("name");
constexpr std::int32_t kPasswordCode = VerdFourCC("pwrd");
constexpr std::int32_t kRefusedCode = VerdFourCC("rfsd");
constexpr std::int32_t kRealmLabelCode = VerdFourCC("rlmL");
constexpr std::int32_t kDomainLabelCode = VerdFourCC("domL");
constexpr std::int32_t kDomainCode = VerdFourCC("domn");
constexpr std::int32_t kUserLabelCode = VerdFourCC("namL");
constexpr std::int32_t kPasswordLabelCode = VerdFourCC("pwdL");
constexpr std::int32_t kKeepCode = VerdFourCC("keep");
constexpr std::int32_t kCancelCode = VerdFourCC("cncl");
constexpr std::int32_t kOKCode = VerdFourCC("okay");

/// A row of the layout: its items and the distance to the next row's top.
/// A row that does not apply is hidden and what lies below moves up.
struct Row {
  // A 0 marks an unused place, for a row with a single item.
  std::int32_t codes[2];
  std::int16_t pitch;
};
// The order is top to bottom in the layout. kRows and the shown array in SetupItems are filled by
// position, so a new row must go into all three at the same place.
enum RowIndex {
  kRefusedRow,
  kServerRow,
  kRealmRow,
  kUserRow,
  kPasswordRow,
  kDomainRow,
  kKeepRow,
  kButtonRow,
  kRowCount
};
constexpr Row kRows[kRowCount] = {
    {{kRefusedCode, 0}, 26},
    {{kServerLabelCode, kServerCode}, 26},
    {{kRealmLabelCode, kRealmCode}, 28},
    {{kUserLabelCode, kUserCode}, 32},
    {{kPasswordLabelCode, kPasswordCode}, 32},
    {{kDomainLabelCode, kDomainCode}, 36},
    {{kKeepCode, 0}, 30},
    {{kCancelCode, kOKCode}, 0},
};

void Wipe(std::string& text) {
  // Writing through volatile keeps the compiler from dropping the zeros as dead stores ahead of
  // clear().
  volatile char* bytes = text.data();
  for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
  text.clear();
}

std::string Utf8Of(const IZDMItem& item) { return Utf8FromUtf16(item.GetText()); }

/// Copies at most size - 1 bytes and a 0.
void CopyCut(char* to, std::size_t size, const char* from) {
  // The size must be at least 1, since size - 1 would wrap at 0. A null source gives an empty
  // text; a 300-byte name in a 256-byte buffer keeps 255 bytes and its 0 goes to index 255.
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
  // One byte more than the text for the closing 0. The memory comes from the host's allocator
  // because the destructor and the callers give it back through the host's Free.
  auto* copy = static_cast<char*>(gHost.support->Allocate(count + 1));
  if (count > 0) std::memcpy(copy, bytes, count);
  copy[count] = '\0';
  return copy;
}

}  // namespace

LoginQuestion::~LoginQuestion() { Wipe(password); }

CZDMAuthorization::CZDMAuthorization(const char* server, const char* realm) {
  // Both texts are copied into the object, so the caller's strings need not outlive this call.
  CopyCut(server_, sizeof server_, server);
  CopyCut(realm_, sizeof realm_, realm);
}

// Keeps the question's address, not a copy: the question must outlive the dialog, and Apply
// changes it directly.
CZDMAuthorization::CZDMAuthorization(LoginQuestion& question) : question_(&question) {}

// Releases what OK read but nobody took. TakeUser and TakePassword leave null behind, so a text
// already handed over is not freed here.
CZDMAuthorization::~CZDMAuthorization() {
  gHost.support->Free(user_);
  gHost.support->Free(password_);
}

void CZDMAuthorization::SetupItems() {
  // In RowIndex order, the rows of the server and realm form: no refusal, domain or keep row, and
  // a server row when there is a server name.
  bool shown[kRowCount] = {false, server_[0] != '\0', true, true, true, false, false, true};
  if (question_ != nullptr) {
    const LoginQuestion& q = *question_;
    ItemByCode(kServerCode).SetText(Utf16FromUtf8(q.server));
    ItemByCode(kRealmCode).SetText(Utf16FromUtf8(q.realm));
    ItemByCode(kRealmLabelCode).SetText(LocalizedText(q.realmLabel));
    ItemByCode(kRefusedCode).SetText(q.refused ? LocalizedText(IDS_AUTH_REFUSED) : u"");
    ItemByCode(kDomainCode).SetText(Utf16FromUtf8(q.domain));
    ItemByCode(kUserCode).SetText(Utf16FromUtf8(q.user));
    ItemByCode(kKeepCode).SetIntValue(q.keep ? 1 : 0);
    shown[kRefusedRow] = q.refused;
    shown[kServerRow] = !q.server.empty();
    shown[kRealmRow] = !q.realm.empty();
    shown[kDomainRow] = q.asksDomain;
    shown[kKeepRow] = q.offersKeep;
  } else {
    ShowBytes(ItemByCode(kServerCode), server_);
    ShowBytes(ItemByCode(kRealmCode), realm_);
    ItemByCode(kUserCode).SetText(u"");
  }
  // The password field starts blank in both forms, even if the question still holds an earlier
  // password.
  ItemByCode(kPasswordCode).SetText(u"");
  // The connections' login procedure is not told the server: no empty line
  // for it, nor for any other row that does not apply.
  std::int16_t removed = 0;
  // Walks from top to bottom, adding up the height of hidden rows. With no server in the first
  // form, the refusal and server rows remove 26 + 26 = 52, so realm, user and password rise by 52;
  // domain and keep add 36 + 30, so the buttons rise by 118 and the dialog loses as much. Frames
  // move relative to where they are, so this must run once per dialog window.
  for (int row = 0; row < kRowCount; ++row) {
    for (const std::int32_t code : kRows[row].codes) {
      if (code == 0) continue;
      const IZDMItem item = ItemByCode(code);
      item.SetVisible(shown[row]);
      if (removed == 0 || !shown[row]) continue;
      ZDMRect frame = item.GetBoundsRect();
      frame.top = static_cast<std::int16_t>(frame.top - removed);
      frame.bottom = static_cast<std::int16_t>(frame.bottom - removed);
      item.SetBoundsRect(frame);
    }
    // Added after the row's own items are done, because a hidden row moves just the rows below it.
    if (!shown[row]) removed = static_cast<std::int16_t>(removed + kRows[row].pitch);
  }
  if (removed > 0) {
    ZDMRect frame = GetBoundsRect();
    frame.bottom = static_cast<std::int16_t>(frame.bottom - removed);
    SetBoundsRect(frame);
  }
}

void CZDMAuthorization::Apply() {
  if (question_ != nullptr) {
    LoginQuestion& q = *question_;
    q.user = Utf8Of(ItemByCode(kUserCode));
    // Zeroes the old password before the assignment, which may otherwise release its buffer with
    // the bytes still in it.
    Wipe(q.password);
    q.password = Utf8Of(ItemByCode(kPasswordCode));
    // Without a domain field the question keeps the domain it came with.
    if (q.asksDomain) q.domain = Utf8Of(ItemByCode(kDomainCode));
    // Becomes false when the box was not offered, whatever the question held before.
    q.keep = q.offersKeep && ItemByCode(kKeepCode).GetIntValue() != 0;
    return;
  }
  gHost.support->Free(user_);
  gHost.support->Free(password_);
  // Cleared before the new copies are made: if one of them raises, the destructor must not find
  // the freed addresses.
  user_ = nullptr;
  password_ = nullptr;
  user_ = HostCopyOf(ItemByCode(kUserCode));
  password_ = HostCopyOf(ItemByCode(kPasswordCode));
}

// Hands over ownership and leaves null, so a second call returns null.
char* CZDMAuthorization::TakeUser() { return std::exchange(user_, nullptr); }
char* CZDMAuthorization::TakePassword() { return std::exchange(password_, nullptr); }

bool RunAuthorizationDialog(const char* server, const char* realm, char** user, char** password) {
  // Cleared ahead of everything else, so a false answer leaves null in both results.
  if (user != nullptr) *user = nullptr;
  if (password != nullptr) *password = nullptr;
  CZDMAuthorization dialog(server, realm);
  // Starts as Cancel, so an error before CreateZDMDialog returns cannot look like OK.
  std::int32_t ended = kZDMCancelItem;
  // A run without a window cannot show the dialog: "not shown" is then the
  // answer (no login is asked), which the caller acts on, not a failure.
  const bool shown = CatchHostError([&] {
                       const StVerdResourceContext resources;
                       ended = CreateZDMDialog(&dialog, false, kLayout, "CZDMAuthorization");
                     }) == 0;
  if (!shown || ended == kZDMCancelItem) return false;
  // A caller that passes null for a result does not take it, and the dialog's destructor frees
  // that text.
  if (user != nullptr) *user = dialog.TakeUser();
  if (password != nullptr) *password = dialog.TakePassword();
  return true;
}

bool RunLoginDialog(LoginQuestion& question) {
  CZDMAuthorization dialog(question);
  std::int32_t ended = kZDMCancelItem;
  // A run without a window cannot show the dialog: "not shown" is then the
  // answer (no login is asked), which the caller acts on, not a failure.
  const bool shown = CatchHostError([&] {
                       const StVerdResourceContext resources;
                       ended = CreateZDMDialog(&dialog, false, kLayout, "CZDMAuthorization");
                     }) == 0;
  // Set on both outcomes, so after a false answer the caller can tell Cancel (true) from a dialog
  // that could not appear (false).
  question.shown = shown;
  return shown && ended != kZDMCancelItem;
}

bool AskServerCredentials(const char* server, const char* realm, char** user, char** password,
                          std::int32_t attempt, void*, void*) {
  // Both results are required here, unlike in RunAuthorizationDialog, which accepts null for
  // either.
  if (user == nullptr || password == nullptr) return false;
  *user = nullptr;
  *password = nullptr;
  // Three tries, then the server's refusal stands.
  if (attempt > kMostAttempts) return false;
  return RunAuthorizationDialog(server != nullptr ? server : "", realm, user, password);
}

}  // namespace vidadi
