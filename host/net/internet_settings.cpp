/*
 * Keeps the Internet settings in the preference store and decides from them whether a script may
 * send a request to a URL. Reading and writing go through the preference calls, and the server
 * list is turned to and from one line of text on the way. Server names are put in lower case when
 * the list is parsed and hosts when the URL is split, so matching compares plain strings. A
 * refusal comes back as a sentence; an empty string means the request may go.
 */
#include "host/net/internet_settings.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "host/runtime/core/served_memory.h"
#include "host/runtime/prefs/pref_ops.h"

namespace verdant {

namespace {

// The cast to unsigned char matters: tolower is undefined for a negative char, which a byte above
// 0x7F can be.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// With "*.example.org" the star is dropped, leaving ".example.org". That matches "example.org"
// through substr(1) and "a.example.org" through its ending, but not "badexample.org", as the dot
// must match too. Entries are copied because the star is cut from them.
bool Listed(const std::vector<std::string>& servers, const std::string& host) {
  for (std::string entry : servers) {
    if (entry.starts_with("*.")) entry.erase(0, 1);
    if (entry.starts_with(".")) {
      if (host == entry.substr(1) || host.ends_with(entry)) return true;
    } else if (host == entry) {
      return true;
    }
  }
  return false;
}

struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

/// The URL's scheme and host in lower case, or false.
bool SchemeAndHost(const std::string& url, std::string& scheme, std::string& host) {
  // The handle frees itself on each early return below; the strings curl hands out do not, so each
  // is released with curl_free once copied.
  std::unique_ptr<CURLU, UrlCleanup> parts(curl_url());
  if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  char* part = nullptr;
  if (curl_url_get(parts.get(), CURLUPART_SCHEME, &part, 0) != CURLUE_OK) return false;
  scheme = Lower(part);
  curl_free(part);
  part = nullptr;
  if (curl_url_get(parts.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK) return false;
  host = Lower(part);
  curl_free(part);
  // curl gives an IPv6 host in brackets: "[::1]" becomes "::1", the form a list entry must have to
  // match it.
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  return !host.empty();
}

}  // namespace

InternetSettings ReadInternetSettings() {
  InternetSettings settings;
  const std::int32_t access = prefs::GetPrefInt(kInternetSection, kScriptAccessKey, 0);
  if (access >= 0 && access <= static_cast<std::int32_t>(ScriptAccess::kNoServer))
    settings.access = static_cast<ScriptAccess>(access);
  else
    settings.access = ScriptAccess::kNoServer;  // a value of a later version: the safe reading
  // The text belongs to this function once returned, so it is freed after parsing. With no text
  // the list stays empty.
  if (char* servers = prefs::GetPrefString(kInternetSection, kScriptServersKey)) {
    settings.servers = ParseServerList(servers);
    FreeBlock(servers);
  }
  // A negative stored number counts as 0, which leaves the limit to the connection.
  settings.silenceSeconds = std::max(0, prefs::GetPrefInt(kInternetSection, kSilenceKey, 0));
  return settings;
}

void WriteInternetSettings(const InternetSettings& settings) {
  prefs::SetPrefInt(kInternetSection, kScriptAccessKey, static_cast<std::int32_t>(settings.access));
  prefs::SetPrefString(kInternetSection, kScriptServersKey,
                       FormatServerList(settings.servers).c_str());
  prefs::SetPrefInt(kInternetSection, kSilenceKey, std::max(0, settings.silenceSeconds));
  // One commit after all three values are set covers them together.
  prefs::CommitPrefSection(kInternetSection);
}

std::vector<std::string> ParseServerList(std::string_view text) {
  std::vector<std::string> servers;
  std::size_t at = 0;
  while (at < text.size()) {
    // A semicolon separates too. In "a.org, b.org" the comma ends "a.org", the blank after it
    // yields an empty name that is skipped, and "b.org" runs to the end of the text.
    const std::size_t end = text.find_first_of(" \t\r\n,;", at);
    const std::string_view name = text.substr(at, end == std::string_view::npos ? end : end - at);
    if (!name.empty()) servers.push_back(Lower(name));
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return servers;
}

std::string FormatServerList(const std::vector<std::string>& servers) {
  std::string text;
  for (const std::string& server : servers) text += (text.empty() ? "" : " ") + server;
  return text;
}

std::string WhyScriptMayNotReach(const InternetSettings& settings, const std::string& url) {
  std::string scheme;
  std::string host;
  // Checked before the access setting, so an ftp: URL is refused even when any server is allowed.
  if (!SchemeAndHost(url, scheme, host) || (scheme != "http" && scheme != "https"))
    return "\"" + url + "\" is not a web address";
  switch (settings.access) {
    case ScriptAccess::kAnyServer:
      return {};
    case ScriptAccess::kListedServers:
      if (Listed(settings.servers, host)) return {};
      return "the Internet preferences let scripts reach only the listed servers, and " + host +
             " is not one of them";
    case ScriptAccess::kNoServer:
      break;
  }
  // Reached for kNoServer and for a value outside the enum, so an unknown setting refuses.
  return "the Internet preferences let no script reach a server (" + host + ")";
}

std::string ServerOfURL(const std::string& url) {
  std::string scheme;
  std::string host;
  return SchemeAndHost(url, scheme, host) ? host : std::string();
}

std::uint32_t SilenceLimitMs(const InternetSettings& settings, std::uint32_t connectionMs) {
  // 0 means no limit on either side, so it must not enter the minimum. With 30 user seconds, a
  // connection limit of 10000 gives 10000, 60000 gives 30000, and 0 gives 30000.
  if (settings.silenceSeconds <= 0) return connectionMs;
  const std::uint32_t users = static_cast<std::uint32_t>(settings.silenceSeconds) * 1000U;
  return connectionMs == 0 ? users : std::min(connectionMs, users);
}

}  // namespace verdant
