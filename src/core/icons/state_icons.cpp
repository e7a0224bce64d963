/*
 * Builds icons from up to three state images and keeps them by name. GetCachedIcon derives the
 * state names, lets MakeStateIcon open their streams and hand them to the viewer, and stores the
 * result. Host errors end inside MakeStateIcon as a null icon, after the streams still owned here
 * are closed. The cache has no lock and no removal.
 */
#include "core/icons/state_icons.h"

#include <array>
#include <cstring>
#include <map>
#include <string>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/image_streams.h"

namespace vidadi {

namespace {

constexpr std::size_t kLongestName = 255;
constexpr std::size_t kLongestStateName = 254;
constexpr int kStateCount = 3;

std::int32_t KindOfImage(const char* name) {
  if (std::strstr(name, ".png") != nullptr) return kVerdIconImage;
  if (std::strstr(name, ".bundle") != nullptr) return kVerdIconBundle;
  return 0;
}

/// Closes streams the host was not handed.
void CloseAll(const std::array<VerdIconStream, kStateCount>& streams, int count) {
  for (int i = 0; i < count; ++i) gHost.support->CloseStream(streams[i].stream);
}

std::map<std::string, VerdIcon>& Cache() {
  // Never destroyed: the icons in it live as long as the process.
  static auto* cache = new std::map<std::string, VerdIcon>;
  return *cache;
}

/// The names of the three states of a name with a state letter.
std::array<std::string, kStateCount> StateNames(const std::string& name) {
  // "A_NoteToolDyn_Sm_N.bundle" splits into "A_NoteToolDyn_Sm_" and ".bundle", giving names with
  // N, D and H before the dot. The letter found does not matter: the D name gives the same three,
  // but is cached under its own key.
  const auto dot = name.rfind('.');
  const bool lettered =
      dot != std::string::npos && dot > 0 && std::strchr("NDH", name[dot - 1]) != nullptr;
  if (!lettered) return {name.substr(0, kLongestName), "", ""};
  const std::string stem = name.substr(0, dot - 1);
  const std::string extension = name.substr(dot);
  std::array<std::string, kStateCount> names;
  const char letters[kStateCount] = {'N', 'D', 'H'};
  for (int i = 0; i < kStateCount; ++i)
    names[i] = (stem + letters[i] + extension).substr(0, kLongestStateName);
  return names;
}

}  // namespace

VerdIcon MakeStateIcon(const char* normal, const char* disabled, const char* highlighted) {
  // Declared outside the body so that the report can still close the opened streams after a host
  // error has unwound it.
  std::array<VerdIconStream, kStateCount> streams{};
  int count = 0;
  std::int32_t kind = -1;
  return Guarded<VerdIcon>(
      nullptr, [&](std::int32_t) { CloseAll(streams, count); },
      [&]() -> VerdIcon {
        for (const char* name : {normal, disabled, highlighted}) {
          if (name == nullptr || *name == '\0') continue;
          SXStream stream = OpenImageStream(name);
          if (stream == nullptr) continue;
          if (kind < 0) kind = KindOfImage(name);
          streams[count] = VerdIconStream{stream, static_cast<std::int16_t>(count), 0};
          ++count;
          if (kind == kVerdIconBundle) break;  // a bundle carries all its states
        }
        if (count == 0) return nullptr;
        const int handed = count;
        // Cleared before the call, so that an error raised by it does not close streams the host
        // has taken over.
        count = 0;  // the host closes them from here on
        return gHost.verdView->NewIconFromStreams(kind, streams.data(), handed);
      });
}

VerdIcon GetCachedIcon(const char* name) {
  if (name == nullptr || std::strlen(name) > kLongestName) return nullptr;
  std::map<std::string, VerdIcon>& cache = Cache();
  if (const auto found = cache.find(name); found != cache.end()) return found->second;
  const std::array<std::string, kStateCount> names = StateNames(name);
  if (names[0].empty()) return nullptr;
  const VerdIcon icon = MakeStateIcon(names[0].c_str(), names[1].c_str(), names[2].c_str());
  // Null is cached too, so a name that gave no icon is not tried again.
  cache.emplace(name, icon);
  return icon;
}

}  // namespace vidadi
