/*
 * Turns one command text into one answer text, working on the catalogue, the fetcher and the
 * notifier. Answer parses the text, opens the catalogue if there is none, and lets Handle choose
 * the branch by the command's name. The answer repeats that name, or is called Error when a
 * database exception came up. A command that is refused or finds nothing is answered without
 * parameters, while an unknown name gets an error parameter.
 */
#include "synchronizer/command_handler.h"

#include <cstdio>
#include <cstdlib>

#include "net/credentials/internet_credential.h"
#include "synchronizer/catalogue.h"
#include "synchronizer/fetcher.h"
#include "synchronizer/notifier.h"

namespace korvo {

using vidadi::CommandParams;
using vidadi::CommandText;

namespace {

constexpr int kListenerWaitMs = 5000;

// An empty value gives -1. Otherwise atol reads up to the first character that is no digit, so
// "12x" gives 12 and "abc" gives 0.
std::int32_t IdParam(const CommandText& command, const char* key) {
  const std::string& raw = command.Raw(key);
  return raw.empty() ? -1 : static_cast<std::int32_t>(std::atol(raw.c_str()));
}

// Lowercase and without a prefix: 0x201 becomes "201", the form in which AddResource reads flags.
// The cast writes a negative value as its unsigned bit pattern.
std::string Hex(std::int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
  return text;
}

}  // namespace

bool AcceptableURL(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "file:///", "urn:", "local://"})
    if (url.rfind(scheme, 0) == 0) return url.size() <= 4096;
  return false;
}

CommandHandler::CommandHandler(Fetcher& fetcher, Notifier& notifier, pid_t peer)
    : fetcher_(fetcher), notifier_(notifier), peer_(peer) {}
// Defined here because unique_ptr needs the complete Catalogue type to delete it, and the header
// only declares that class.
CommandHandler::~CommandHandler() = default;

std::string CommandHandler::Answer(const std::string& text) {
  const CommandText command = vidadi::ParseCommand(text);
  try {
    if (!catalogue_) catalogue_ = std::make_unique<Catalogue>();
    return vidadi::BuildCommand(command.name, Handle(command));
  } catch (const vidadi::PRException& e) {
    catalogue_.reset();  // opened again for the next command
    return vidadi::BuildCommand("Error", {{"command", command.name}, {"text", e.what()}});
  }
}

CommandParams CommandHandler::Handle(const CommandText& command) {
  Catalogue& catalogue = *catalogue_;
  const std::string& name = command.name;
  if (name == "ListIds") return {{"ids", vidadi::PutIdList(catalogue.ListIds())}};
  if (name == "RegisterForChangeResourceNotification") {
    // Answered once this client's listening socket is in, so that no change
    // after the answer can miss it.
    notifier_.WaitForListener(peer_, kListenerWaitMs);
    return {};
  }
  if (name == "GetResourceInfo") return ResourceInfo(IdParam(command, "id"));
  if (name == "CreateRootResource") {
    const std::string urn = command.Text("urn");
    // Other schemes are answered without an id, and no root is made for them.
    if (urn.rfind("urn:", 0) != 0 && urn.rfind("local://", 0) != 0) return {};
    return {{"id", std::to_string(catalogue.CreateRoot(urn))}};
  }
  if (name == "GetId") {
    const auto id = catalogue.IdOf(command.Text("url"));
    return id ? CommandParams{{"id", std::to_string(*id)}} : CommandParams{};
  }
  if (name == "AddResource") return AddResource(command);
  if (name == "RemoveResource") {
    catalogue.Unlink(IdParam(command, "parent"), IdParam(command, "id"));
    return {};
  }
  if (name == "SetState") {
    catalogue.SetState(IdParam(command, "id"), vidadi::StateNumber(command.Text("state")));
    return {};
  }
  if (name == "SyncResource") {
    // One commit for all of them, however many are asked for.
    vidadi::Connection& db = catalogue.db();
    db.SetAutoCommit(false);
    try {
      for (const std::int32_t rid : vidadi::GetIdList(command.Raw("id"))) {
        fetcher_.Requested(rid);
        catalogue.MarkDue(rid);
      }
      db.Commit();
    } catch (...) {
      if (db.InTransaction()) db.SetAutoCommit(true);  // rolled back
      throw;
    }
    // Woken only after the commit, so that the fetcher, reading through another connection, finds
    // the resources due.
    fetcher_.Wake();
    return {};
  }
  if (name == "SetReadState") return SetReadState(command);
  if (name == "GetResourceReadState") return ReadState(IdParam(command, "id"));
  if (name == "AuthenticateResource") {
    const std::int32_t rid = IdParam(command, "id");
    catalogue.MarkDue(rid);  // tried again at once with what was given
    // Without authinfo the fetcher is told to use the keychain. Otherwise the account and password
    // are taken from it and handed to the fetcher; this branch writes neither into the catalogue.
    if (!command.Has("authinfo")) {
      fetcher_.UseKeychain(rid);
      return {};
    }
    vidadi::InternetCredential credential("", "", vidadi::kProtocolHTTP, "http");
    credential.FromAuthInfo(command.Text("authinfo"));
    fetcher_.SetLogin(rid, {credential.account, credential.password});
    return {};
  }
  if (name == "GetAlertWindow") {
    auto q =
        catalogue.db().PrepareStatement("select notification_state from global_state where gid=1");
    auto rows = q->ExecuteQuery();
    // A missing row is answered with 3600, while stored text that does not start with a number
    // becomes 0 through atoi.
    return {{"sec", rows->Next() ? std::to_string(std::atoi(rows->GetString(0).c_str())) : "3600"}};
  }
  if (name == "SetAlertWindow") {
    auto q =
        catalogue.db().PrepareStatement("update global_state set notification_state=? where gid=1");
    // The trip through atoi and back stores a plain number whatever was sent: "90s" is kept as 90,
    // "abc" as 0.
    q->SetString(0, std::to_string(std::atoi(command.Raw("sec").c_str())));
    q->ExecuteUpdate();
    return {};
  }
  return {{"error", "unknown command"}};
}

CommandParams CommandHandler::AddResource(const CommandText& command) {
  Catalogue& catalogue = *catalogue_;
  const std::int32_t parent = IdParam(command, "parent");
  // Checked before anything is added, so an unknown parent cannot leave behind a new resource that
  // was never linked.
  if (!catalogue.Row(parent)) return {};
  // With an id, an existing resource is linked and the url, state and flags of the command are not
  // looked at.
  if (command.Has("id")) {
    catalogue.Link(parent, IdParam(command, "id"));
    return {};
  }
  const std::string url = command.Text("url");
  if (!AcceptableURL(url)) return {};
  const std::int32_t state = vidadi::StateNumber(command.Text("state"));
  // Read as hexadecimal: "201" gives 0x201, which is 513. Text that is no hex number gives 0.
  const auto flags =
      static_cast<std::int32_t>(std::strtol(command.Text("flags").c_str(), nullptr, 16));
  const std::int32_t rid = catalogue.AddResource(url, state, flags);
  catalogue.Link(parent, rid);
  fetcher_.Wake();
  return {{"id", std::to_string(rid)}};
}

CommandParams CommandHandler::ResourceInfo(std::int32_t rid) {
  Catalogue& catalogue = *catalogue_;
  const auto row = catalogue.Row(rid);
  if (!row) return {};
  // Progress comes from the fetcher and the rest from the catalogue, so the two can describe
  // slightly different moments of a running download.
  const auto [soFar, size] = fetcher_.ProgressOf(rid);
  return {{"url", row->url},
          {"flags", Hex(row->flags)},
          {"synchStatusCode", std::to_string(row->responseCode)},
          {"unreadItemCount", std::to_string(catalogue.UnreadCount(rid))},
          {"dependencies", vidadi::PutIdList(catalogue.Dependencies(rid))},
          {"curSynchSoFar", std::to_string(soFar)},
          {"curSynchSize", std::to_string(size)},
          {"contentSize", std::to_string(row->contentSize)}};
}

CommandParams CommandHandler::SetReadState(const CommandText& command) {
  Catalogue& catalogue = *catalogue_;
  // Only the exact text "1" means read; any other value marks as unread.
  const bool read = command.Raw("read") == "1";
  const std::vector<std::int32_t> ids = vidadi::GetIdList(command.Raw("id"));
  if (command.Has("guid") || command.Has("hash")) {
    // A guid or hash names an item of one feed, so with no id or several nothing is changed. The
    // return below keeps such a command from reaching SetAllRead and marking whole feeds.
    if (ids.size() == 1)
      catalogue.SetItemRead(ids[0], command.Text("guid"), command.Text("hash"), read);
    return {};
  }
  for (const std::int32_t rid : ids) catalogue.SetAllRead(rid, read);
  return {};
}

CommandParams CommandHandler::ReadState(std::int32_t rid) {
  CommandParams answer;
  std::int32_t index = 0;
  // The keys are running numbers from "0". Guid and hash are escaped one by one before the join,
  // so the "&" between them is added as it is.
  for (const auto& [guid, hash] : catalogue_->ReadItems(rid))
    answer[std::to_string(index++)] = vidadi::EscapeValue(guid) + "&" + vidadi::EscapeValue(hash);
  return answer;
}

}  // namespace korvo
