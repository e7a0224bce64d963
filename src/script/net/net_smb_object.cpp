/*
 * Lets scripts work with files on SMB shares as ordinary local files. Apart from the path lookup,
 * the methods run the same course: read the arguments, get a connection, use its local path with
 * the standard file library and set the result. The connection is a local variable, so it lives
 * until the method returns. A helper that fails has already thrown the script error, and the
 * method then just answers false.
 */
#include "script/net/net_smb_object.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/warnings/warning_channel.h"
#include "dialogs/share_login.h"
#include "net/smb/network_folder_url.h"
#include "net/smb/share_connection.h"
#include "script/net/url_arguments.h"
#include "soap/envelope/soap_members.h"
#include "soap/request/soap_request_record.h"
#include "soap/script/net_objects.h"
#include "soap/script/soap_script_support.h"

namespace vidadi::smb {

namespace {

namespace fs = std::filesystem;
using soap::Entry;
using soap::Given;
using soap::QS;
using soap::TextValue;

// 64 MiB, or 67,108,864 bytes; a file of exactly that size is still read, one byte more is
// refused.
constexpr std::uintmax_t kMaxScriptRead = 64ULL * 1024 * 1024;

using Arguments = UrlArguments;
constexpr auto Parse = &ParseUrlArguments;

/// Connects for the method: the script's credentials, else the keychain's,
/// else the user's answer. Null after a script error was thrown.
std::optional<NetworkShareConnection> Connect(QSHFTContext engine, const char* where,
                                              Arguments& a) {
  NetworkRequest request{a.url.GetStdString(), {}};
  try {
    // Credentials from the script go straight to the connection, with no keychain lookup and no
    // dialog from this function.
    if (Given(a.authenticate)) {
      CAgg given;
      QSValueToCAgg(given, a.authenticate.handle(), true);
      InternetCredential credential(URI(request.url, 1), "smb");
      credential.account = soap::EntryText(given, "Username");
      credential.password = soap::EntryText(given, "Password");
      return std::optional<NetworkShareConnection>(std::in_place, request, &credential);
    }
    // The keychain's login, then the user's, asked in the window as a
    // share that is mounted asks.
    // Parsing drops dot segments, so a path that climbs is judged as written.
    std::string server, share, rest, relative, climbs;
    // The reason in climbs is used when there is one, else the general sentence. The throw lands
    // in this function's own catch, so the script sees the status first, then the reason.
    if (SplitNetworkFolderURL(request.url.c_str(), server, share, rest) &&
        (share == "." || share == ".." || !RestInsideShare(rest, relative, climbs)))
      throw CUriConnectionException(kShareNotNetworkFolder, request.url,
                                    climbs.empty() ? "the path climbs out of the share" : climbs);
    const URI parsed(request.url, 1);
    const std::string url = parsed.ToString();
    InternetCredential account(parsed, "smb");
    // The copy is kept only if the keychain search succeeds, so a null pointer below means that no
    // login was found there. The search runs on the copy and not on account.
    std::optional<InternetCredential> stored(account);
    if (!stored->Find()) stored.reset();
    const ShareLoginResult mounted =
        MountShareAsking(request, url, account, stored ? &*stored : nullptr);
    if (mounted.status != kShareConnected)
      throw CUriConnectionException(mounted.status, url,
                                    mounted.cancelled ? url + ": no login was given" : mounted.why);
    // An empty account name means that the mount gave no login to pass on, so the connection gets
    // null instead of an empty credential.
    const InternetCredential* taken = mounted.taken.account.empty() ? nullptr : &mounted.taken;
    return std::optional<NetworkShareConnection>(std::in_place, request, taken);
  } catch (const CUriConnectionException& failed) {
    soap::ThrowNumbered(engine, where, soap::kErrValue,
                        std::to_string(failed.status()) + ": " + failed.what());
  } catch (const IllegalURIReference& bad) {
    // An address that can't be parsed is reported in the same form as a failed connection, a
    // status and then the reason, with 404 as the status.
    soap::ThrowNumbered(
        engine, where, soap::kErrValue,
        std::string("404: ") + a.url.GetStdString() + " is no URL (" + bad.what() + ")");
  }
  return std::nullopt;
}

bool Fail(QSHFTContext engine, const char* where, const std::string& why) {
  return soap::ThrowNumbered(engine, where, soap::kErrValue, why);
}

bool ConnectMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "connect";
  Arguments a(engine);
  if (!Parse(engine, kWhere, args, a, nullptr)) return false;
  auto connection = Connect(engine, kWhere, a);
  if (!connection) return false;
  CAgg answer;
  Entry(answer, "localPath") = TextValue(connection->localPath());
  Entry(answer, "url") = TextValue(connection->networkURL());
  Entry(answer, "smbURL") = TextValue(connection->SmbURL());
  CAggToQSValue(result, answer);
  return true;
}

bool UrlOfPathMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "urlOfPath";
  const CQS::Val path(engine);
  QSHFTArgSpec specs[] = {{"cPath", kQSHFTString, 0, path.handle()}, {nullptr, 0, 0, nullptr}};
  if (!soap::ParseArgs(engine, kWhere, args, specs)) return false;
  // An empty answer stands for a path on no mounted share. The script gives no URL here, so this
  // method has its own argument table and makes no connection.
  const std::string url = SmbURLOfLocalPath(path.GetStdString());
  if (url.empty()) return Fail(engine, kWhere, path.GetStdString() + " is on no mounted SMB share");
  QS().SetValueString(result, url.c_str());
  return true;
}

bool ListMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "list";
  Arguments a(engine);
  if (!Parse(engine, kWhere, args, a, nullptr)) return false;
  auto connection = Connect(engine, kWhere, a);
  if (!connection) return false;
  std::error_code error;
  std::vector<fs::directory_entry> entries;
  // With an error code given, a folder that can't be opened yields an iterator already at its end.
  // The loop then adds nothing, and only the error test below tells this from an empty folder.
  for (const auto& entry : fs::directory_iterator(connection->localPath(), error))
    entries.push_back(entry);
  if (error) return Fail(engine, kWhere, a.url.GetStdString() + ": " + error.message());
  // Entries are sorted by path, because the iterator promises no order. Upper and lower case count
  // as different: "B.txt" comes before "a.txt".
  std::sort(entries.begin(), entries.end());
  CAgg list;
  list.AsArray();
  for (const auto& entry : entries) {
    CAgg item;
    Entry(item, "name") = TextValue(entry.path().filename().string());
    const bool folder = entry.is_directory(error);
    Entry(item, "isFolder") = CAgg(folder);
    Entry(item, "size") = CAgg(folder ? 0.0 : static_cast<double>(entry.file_size(error)));
    list.AsArray().PushBack(std::move(item));
  }
  CAggToQSValue(result, list);
  return true;
}

bool ReadMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "read";
  Arguments a(engine);
  if (!Parse(engine, kWhere, args, a, nullptr)) return false;
  auto connection = Connect(engine, kWhere, a);
  if (!connection) return false;
  std::error_code error;
  const auto size = fs::file_size(connection->localPath(), error);
  if (error) return Fail(engine, kWhere, a.url.GetStdString() + ": " + error.message());
  if (size > kMaxScriptRead)
    return Fail(engine, kWhere, a.url.GetStdString() + " is too large to read into a script");
  std::ifstream in(connection->localPath(), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The test is on in, not on text: copying an empty file inserts no characters and sets the fail
  // bit of text, so testing that one would refuse empty files. A file that did not open leaves in
  // failed.
  if (!in) return Fail(engine, kWhere, a.url.GetStdString() + " could not be read");
  QS().SetValueString(result, text.str().c_str());
  return true;
}

bool WriteMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "write";
  Arguments a(engine);
  if (!Parse(engine, kWhere, args, a, "cText")) return false;
  auto connection = Connect(engine, kWhere, a);
  if (!connection) return false;
  const std::string text = a.second.GetStdString();
  // Opening creates a missing file and empties an existing one, so the old text is gone even if
  // the write then fails.
  std::ofstream out(connection->localPath(), std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing writes out what is still buffered, so it must come before the test; a full disk may
  // show only here.
  out.close();
  if (!out) return Fail(engine, kWhere, a.url.GetStdString() + " could not be written");
  QS().SetValueBool(result, true);
  return true;
}

bool RemoveMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "remove";
  Arguments a(engine);
  if (!Parse(engine, kWhere, args, a, nullptr)) return false;
  auto connection = Connect(engine, kWhere, a);
  if (!connection) return false;
  std::error_code error;
  // The call answers false without an error when nothing was there, so both are tested. A folder
  // that still has entries is an error, as nothing is removed recursively.
  if (!fs::remove(connection->localPath(), error) || error)
    return Fail(
        engine, kWhere,
        a.url.GetStdString() + ": " + (error ? error.message() : std::string("no such file")));
  QS().SetValueBool(result, true);
  return true;
}

bool OnEngineStart(QSHFTContext engine, void*) {
  // An engine start hook answers false: the engine runs without SMB.
  return Guarded(false, WarnOnError("give the script engine the Net.SMB object", ""), [&] {
    const QSHFTObject net = soap::GetOrMakeGlobalObject(engine, "Net", "Net");
    const QSHFTObject smb = soap::AddNetChild(engine, net, "Net.SMB", "SMB");
    if (smb == nullptr) return true;
    QS().AddMethod(smb, "connect", &ConnectMethod, nullptr);
    QS().AddMethod(smb, "urlOfPath", &UrlOfPathMethod, nullptr);
    QS().AddMethod(smb, "list", &ListMethod, nullptr);
    QS().AddMethod(smb, "read", &ReadMethod, nullptr);
    QS().AddMethod(smb, "write", &WriteMethod, nullptr);
    QS().AddMethod(smb, "remove", &RemoveMethod, nullptr);
    return true;
  });
}

}  // namespace

bool CreateNetSMBModule() {
  QS().AddEngineInitHook(&OnEngineStart, nullptr, nullptr);
  return true;
}

}  // namespace vidadi::smb
