/*
 * Lets scripts list, read, change and lock items on WebDAV servers. The methods share one frame:
 * Parse reads the arguments and checks access, then Run picks the connection, calls the method's
 * lambda on the file system and turns a failure into a script error. The lambda reports failure
 * either by answering false, which brings up the file system's last error, or by raising a host
 * error with its own code. It also sets the result, except in listing, where the result is built
 * from JSON text after Run has finished.
 */
#include "script/net/net_webdav_object.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "core/agg/agg_containers.h"
#include "core/host/conduit_connections.h"
#include "core/host/host_error.h"
#include "core/script/qs_val.h"
#include "core/script/script_aggregate.h"
#include "core/warnings/warning_channel.h"
#include "net/dav/dav_file_system.h"
#include "net/http/http_dates.h"
#include "net/runtime/pr_exception.h"
#include "net/uri/uri.h"
#include "script/net/url_arguments.h"
#include "soap/envelope/soap_members.h"
#include "soap/request/soap_request_record.h"
#include "soap/script/net_objects.h"
#include "soap/script/soap_script_support.h"
#include "verd_files.h"

namespace vidadi::dav {

namespace {

using soap::Entry;
using soap::Given;
using soap::QS;
using soap::TextValue;

constexpr std::size_t kReadChunk = 64 * 1024;
// A text read into a script string; larger files are left to the host's files.
constexpr std::int64_t kMaxScriptRead = 64LL * 1024 * 1024;

/// The arguments every method shares, read by position or by name.
struct Arguments : UrlArguments {
  explicit Arguments(QSHFTContext engine) : UrlArguments(engine) {}
  CAgg credentials;  // the oAuthenticate record, kept for the requests
};

// The access check comes before any request can be sent. Without oAuthenticate the credentials
// record stays empty; Run chooses the connection by the argument, not by that record.
bool Parse(QSHFTContext engine, const char* where, QSHFTObject args, Arguments& a,
           const char* secondName) {
  if (!ParseUrlArguments(engine, where, args, a, secondName)) return false;
  if (!soap::CheckAccess(engine, where, a.url.GetStdString())) return false;
  if (Given(a.authenticate)) QSValueToCAgg(a.credentials, a.authenticate.handle(), true);
  return true;
}

/// Runs `body` on the file system with the request's credentials; a
/// failure becomes a script error with the file system's reason.
template <typename Body>
bool Run(QSHFTContext engine, const char* where, Arguments& a, Body&& body) {
  CHTTPFileSysImpl* fs = HTTPFileSys();
  if (fs == nullptr)
    return soap::ThrowNumbered(engine, where, soap::kErrUnsupported, "no WebDAV file system");
  // With credentials of its own the request uses a script connection, whose
  // login answers them; otherwise the main connection asks the user.
  const DavSession session = Given(a.authenticate)
                                 ? DavSession{gConnections.further[0], &a.credentials}
                                 : fs->GetConnection();
  // The scope needs a name to last through the call of body. The session may hold a pointer to
  // a.credentials, so the Arguments must outlive the requests; as a local of the calling method
  // they do.
  const CHTTPFileSysImpl::SessionScope scope(*fs, session);
  bool done = false;
  // A raised host error is reported first, with its own text. Only a plain false leads to the file
  // system's last error, or to the stock sentence if that is empty.
  const std::int32_t code = CatchHostError([&] { done = body(*fs); });
  if (code != 0) return soap::ThrowNumbered(engine, where, soap::kErrValue, HostErrorText(code));
  if (!done) {
    const std::string why = fs->lastError().empty() ? "the server refused" : fs->lastError();
    return soap::ThrowNumbered(engine, where, soap::kErrValue, why);
  }
  return true;
}

/// The last segment of an entry's URL, its escapes decoded.
std::string NameOf(const std::string& url) {
  const auto slash = url.rfind('/');
  const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
  try {
    return PercentUnescape(name, 0, name.size());
  } catch (const PRException&) {
    return name;  // a "%" that starts no escape is itself
  }
}

std::string ModifiedText(const DavItemProperties& p) {
  std::string text;
  if (p.modifiedKnown) FormatISO8601Date(p.modified, text);
  return text;
}

// Uses the same field names as ListingJSON, plus exists, so an item looks alike to a script from
// either method; a renamed field must change in both.
CAgg Described(const std::string& url, const DavItemProperties& p) {
  CAgg item;
  Entry(item, "url") = TextValue(url);
  Entry(item, "name") = TextValue(NameOf(url));
  Entry(item, "exists") = CAgg(p.exists);
  Entry(item, "isFolder") = CAgg(p.folder);
  Entry(item, "size") = CAgg(static_cast<double>(p.length));
  if (p.modifiedKnown) Entry(item, "modified") = TextValue(ModifiedText(p));
  return item;
}

/// Appends `text` as a JSON string (every control character escaped).
void AppendJSONString(std::string& out, const std::string& text) {
  out += '"';
  for (const char c : text) {
    // Plain char may be signed. Without the cast the bytes of a non-ASCII UTF-8 letter, 0x80 and
    // up, could compare as negative and be taken for control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

/// A listing as JSON text: one object per entry.
std::string ListingJSON(const std::vector<std::pair<std::string, DavItemProperties>>& items) {
  std::string json = "[";
  for (const auto& [url, p] : items) {
    // Only the opening bracket is there before the first entry, so length 1 means that no comma is
    // due.
    if (json.size() > 1) json += ',';
    json += "{\"url\":";
    AppendJSONString(json, url);
    json += ",\"name\":";
    AppendJSONString(json, NameOf(url));
    json += p.folder ? ",\"isFolder\":true" : ",\"isFolder\":false";
    json += ",\"size\":" + std::to_string(p.length);
    if (p.modifiedKnown) {
      json += ",\"modified\":";
      AppendJSONString(json, ModifiedText(p));
    }
    json += '}';
  }
  return json + "]";
}

/// Makes `result` the script value of JSON text through the engine's own
/// JSON.parse (no script code is run).
bool ParseJSONInto(QSHFTContext engine, const std::string& json, QSHFTValue result) {
  const CQS::Val name(engine, "JSON"), holder(engine), text(engine, json.c_str());
  if (!QS().GetPropertyInto(QS().GlobalObject(engine), name.handle(), holder.handle()))
    return false;
  const QSHFTObject parser = QS().ValueAsObject(holder.handle());
  if (parser == nullptr) return false;
  const QSHFTValue argument = text.handle();
  const QSHFTObject args = QS().NewArgumentList(engine, &argument, 1);
  const bool parsed = QS().CallMethod(parser, "parse", args, result);
  QS().ReleaseObject(args);
  QS().ReleaseObject(parser);
  return parsed;
}

bool ListMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "list";
  Arguments a(engine);
  if (!Parse(engine, kWhere, args, a, nullptr)) return false;
  std::vector<std::pair<std::string, DavItemProperties>> items;
  const bool listed = Run(engine, kWhere, a, [&](CHTTPFileSysImpl& fs) {
    DavItemProperties properties;
    std::string url;
    DavFolderIterator* iterator = fs.FirstFolderItem(a.url.GetStdString(), properties, url);
    // A null iterator has two meanings: with an error text the listing failed, without one the
    // folder is empty and the script gets an empty array.
    if (iterator == nullptr && !fs.lastError().empty()) return false;
    // FirstFolderItem has already filled in the first entry, so the loop stores before it moves
    // on. Three entries take one first call and three next calls, the last of which answers false.
    for (bool more = iterator != nullptr; more; more = fs.NextFolderItem(iterator, properties, url))
      items.emplace_back(url, properties);
    fs.DestroyFolderIterator(iterator);
    return true;
  });
  if (!listed) return false;
  // A large listing becomes script values fastest as one JSON text.
  return ParseJSONInto(engine, ListingJSON(items), result);
}

bool PropertiesMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                      void*) {
  constexpr const char* kWhere = "properties";
  Arguments a(engine);
  if (!Parse(engine, kWhere, args, a, nullptr)) return false;
  return Run(engine, kWhere, a, [&](CHTTPFileSysImpl& fs) {
    DavItemProperties properties;
    DavVersionProperties versions;
    if (fs.FindProperties(a.url.GetStdString(), properties, &versions) != 0) return false;
    CAgg item =
        Described(MultistatusParser::WithoutTrailingSlashes(a.url.GetStdString()), properties);
    // An empty version name or creator is left out. The comment has its own flag, so an empty
    // comment can be told from none.
    if (!versions.name.empty()) Entry(item, "versionName") = TextValue(versions.name);
    if (!versions.creator.empty()) Entry(item, "creator") = TextValue(versions.creator);
    if (versions.hasComment) Entry(item, "comment") = TextValue(versions.comment);
    const std::string token = fs.LockTokenOf(a.url.GetStdString());
    Entry(item, "lockedHere") = CAgg(!token.empty());
    CAggToQSValue(result, item);
    return true;
  });
}

bool ReadMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "read";
  Arguments a(engine);
  if (!Parse(engine, kWhere, args, a, nullptr)) return false;
  return Run(engine, kWhere, a, [&](CHTTPFileSysImpl& fs) {
    DavOpenFile* file = nullptr;
    if (fs.Open(a.url.GetStdString(), kFileModeRead, file) != 0) return false;
    std::string text;
    std::string chunk(kReadChunk, '\0');
    std::int32_t error = 0;
    bool fits = true;
    // With items of one byte, the answer counts bytes. Zero ends the loop both at the end of the
    // file and on a failure; error tells them apart after the close.
    for (std::size_t got; (got = fs.Read(chunk.data(), 1, chunk.size(), file, error)) > 0;) {
      text.append(chunk, 0, got);
      if (static_cast<std::int64_t>(text.size()) > kMaxScriptRead) {
        fits = false;
        break;
      }
    }
    // Closed before either error is raised, as raising leaves the lambda at once and would skip
    // the close.
    fs.Close(file);
    if (!fits)
      RaiseHostError(FileErrorCode(kFileErrNoSpace), "the WebDAV file does not fit in memory");
    if (error != 0) RaiseHostError(error, "reading the WebDAV file failed");
    QS().SetValueString(result, text.c_str());
    return true;
  });
}

bool WriteMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "write";
  Arguments a(engine);
  if (!Parse(engine, kWhere, args, a, "cText")) return false;
  return Run(engine, kWhere, a, [&](CHTTPFileSysImpl& fs) {
    DavOpenFile* file = nullptr;
    if (fs.Open(a.url.GetStdString(), kFileModeWrite | kFileModeCreate, file) != 0) return false;
    const std::string text = a.second.GetStdString();
    std::int32_t error = 0;
    if (!text.empty())
      fs.Write(text.data(), 1, text.size(), file, error);
    else
      fs.SetEndOfFile(file, 0);  // an empty text still replaces the file
    // The file is closed before raising, as in ReadMethod, and the close's answer is ignored
    // because the write's error is the one to report.
    if (error != 0) {
      fs.Close(file);
      RaiseHostError(error, "writing the WebDAV file failed");
    }
    // The close can still fail, so the script is told of success only after it.
    if (fs.Close(file) != 0) return false;
    QS().SetValueBool(result, true);
    return true;
  });
}

/// A method that runs one operation answering 0 on success.
template <std::int32_t (*Operation)(CHTTPFileSysImpl&, const std::string&)>
bool SimpleMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                  void* where) {
  Arguments a(engine);
  // The method's name arrives as the user data given to AddMethod and serves in error messages. It
  // must stay valid as long as the method can be called, which string literals do.
  const char* name = static_cast<const char*>(where);
  if (!Parse(engine, name, args, a, nullptr)) return false;
  return Run(engine, name, a, [&](CHTTPFileSysImpl& fs) {
    if (Operation(fs, a.url.GetStdString()) != 0) return false;
    QS().SetValueBool(result, true);
    return true;
  });
}

// This and the next three wrappers give the file system's member functions the one signature that
// SimpleMethod takes as its template argument. The operation is thus fixed at compile time, and
// the user data is left free for the name.
std::int32_t MakeFolder(CHTTPFileSysImpl& fs, const std::string& url) {
  return fs.CreateFolder(url);
}
std::int32_t RemoveItem(CHTTPFileSysImpl& fs, const std::string& url) { return fs.Remove(url); }
// Runs the same operation as perform with "lock", but there a nonzero answer is handed to the
// script as a number, while here it becomes a script error.
std::int32_t LockItem(CHTTPFileSysImpl& fs, const std::string& url) {
  return fs.PerformItemOperation(url, "lock", nullptr, nullptr);
}
std::int32_t UnlockItem(CHTTPFileSysImpl& fs, const std::string& url) {
  return fs.PerformItemOperation(url, "unlock", nullptr, nullptr);
}

bool PerformMethod(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "perform";
  Arguments a(engine);
  if (!Parse(engine, kWhere, args, a, "cOperation")) return false;
  return Run(engine, kWhere, a, [&](CHTTPFileSysImpl& fs) {
    const std::string operation = a.second.GetStdString();
    std::vector<std::map<std::string, std::string>> history;
    const std::int32_t answer =
        fs.PerformItemOperation(a.url.GetStdString(), operation, nullptr, &history);
    // Only history has its answer judged here: nonzero is a failure, zero gives a list with one
    // record per history item. For other operations the number itself is the result, so a script
    // must look at it.
    if (operation == "history") {
      if (answer != 0) return false;
      CAgg list;
      list.AsArray();
      for (const auto& item : history) {
        CAgg entry;
        for (const auto& [key, value] : item) Entry(entry, key.c_str()) = TextValue(value);
        list.AsArray().PushBack(std::move(entry));
      }
      CAggToQSValue(result, list);
      return true;
    }
    QS().SetValueInt(result, answer);
    return true;
  });
}

bool OnEngineStart(QSHFTContext engine, void*) {
  // An engine start hook answers false: the engine runs without WebDAV.
  return Guarded(false, WarnOnError("give the script engine the Net.WebDAV object", ""), [&] {
    const QSHFTObject net = soap::GetOrMakeGlobalObject(engine, "Net", "Net");
    const QSHFTObject dav = soap::AddNetChild(engine, net, "Net.WebDAV", "WebDAV");
    if (dav == nullptr) return true;
    QS().AddMethod(dav, "list", &ListMethod, nullptr);
    QS().AddMethod(dav, "properties", &PropertiesMethod, nullptr);
    QS().AddMethod(dav, "read", &ReadMethod, nullptr);
    QS().AddMethod(dav, "write", &WriteMethod, nullptr);
    QS().AddMethod(dav, "makeFolder", &SimpleMethod<&MakeFolder>, const_cast<char*>("makeFolder"));
    QS().AddMethod(dav, "remove", &SimpleMethod<&RemoveItem>, const_cast<char*>("remove"));
    QS().AddMethod(dav, "lock", &SimpleMethod<&LockItem>, const_cast<char*>("lock"));
    QS().AddMethod(dav, "unlock", &SimpleMethod<&UnlockItem>, const_cast<char*>("unlock"));
    QS().AddMethod(dav, "perform", &PerformMethod, nullptr);
    return true;
  });
}

}  // namespace

bool CreateNetWebDAVModule() {
  QS().AddEngineInitHook(&OnEngineStart, nullptr, nullptr);
  return true;
}

}  // namespace vidadi::dav
