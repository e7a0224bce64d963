#pragma once
// The user's Internet settings (preference section "Internet"): which web
// servers the scripts of documents may reach, and how long a server may
// stay silent before a request gives up. Read when asked, on the main
// thread; the Preferences window's "Internet" page writes them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace verdant {

inline constexpr const char* kInternetSection = "Internet";
inline constexpr const char* kScriptAccessKey = "ScriptAccess";    // number, a ScriptAccess
inline constexpr const char* kScriptServersKey = "ScriptServers";  // text, the listed servers
inline constexpr const char* kSilenceKey = "SilenceSeconds";       // number, 0: the connection's

/// Which servers the scripts of documents may send requests to.
enum class ScriptAccess : std::int32_t {
  kAnyServer = 0,
  kListedServers = 1,
  kNoServer = 2,
};

struct InternetSettings {
  ScriptAccess access = ScriptAccess::kAnyServer;
  /// Host names; "example.org" is that host alone, ".example.org" (or
  /// "*.example.org") also every host under it.
  std::vector<std::string> servers;
  std::int32_t silenceSeconds = 0;  // 0: as the connection says
};

/// The stored settings, the defaults for what is not stored.
InternetSettings ReadInternetSettings();
/// Stores and commits them; raises naming the preference file.
void WriteInternetSettings(const InternetSettings& settings);

/// The server names of a list as the user types it: separated by white
/// space or commas, in lower case, empty ones left out.
std::vector<std::string> ParseServerList(std::string_view text);
std::string FormatServerList(const std::vector<std::string>& servers);

/// Empty when a document's script may reach `url` under the settings, else
/// why not, in a sentence that names the server. An URL that does not
/// parse, or is not http or https, is refused.
std::string WhyScriptMayNotReach(const InternetSettings& settings, const std::string& url);

/// The host of a web address in lower case, or empty when it has none.
std::string ServerOfURL(const std::string& url);

/// The longest silence a request on a connection allows, in milliseconds:
/// the connection's (`connectionMs`, 0 none), shortened to the user's.
std::uint32_t SilenceLimitMs(const InternetSettings& settings, std::uint32_t connectionMs);

}  // namespace verdant
