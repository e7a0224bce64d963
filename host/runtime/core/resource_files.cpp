#include "host/runtime/core/resource_files.h"

#include <deque>
#include <string>
#include <vector>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

struct ResourceState {
  std::deque<VerdBundleRec> bundles;
  std::vector<std::filesystem::path> folders{std::filesystem::path{}};  // [0]: the host's
  std::vector<VerdBundle> owners{nullptr};
  std::int16_t current = kHostResourceFile;
};

ResourceState& State() {
  static ResourceState state;
  return state;
}

constexpr std::int32_t kFileNotFound = 2;  // the host's code for a missing file

}  // namespace

VerdBundle MakeBundle(std::filesystem::path folder, std::filesystem::path resources) {
  return &State().bundles.emplace_back(VerdBundleRec{std::move(folder), std::move(resources)});
}

VerdBundle BundleOfPlugin(const std::filesystem::path& sharedObject) {
  const std::filesystem::path folder = sharedObject.parent_path();
  std::string name = sharedObject.stem().string();
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return MakeBundle(folder, folder.parent_path() / "share" / name);
}

std::int16_t OpenResourceMap(VerdBundle bundle) {
  ResourceState& state = State();
  if (bundle == nullptr) RaiseError(kErrBadParameter, "no bundle to open the resources of");
  for (std::size_t i = 1; i < state.owners.size(); ++i)
    if (state.owners[i] == bundle) return static_cast<std::int16_t>(i);
  std::error_code error;
  if (!std::filesystem::is_directory(bundle->resources, error))
    RaiseError(kFileErrorBase + kFileNotFound,
               bundle->resources.string() + ": the bundle's resource folder does not exist");
  if (state.folders.size() > static_cast<std::size_t>(INT16_MAX))
    RaiseError(kErrNoMemory, "too many resource files are open");
  state.folders.push_back(bundle->resources);
  state.owners.push_back(bundle);
  return static_cast<std::int16_t>(state.folders.size() - 1);
}

std::int16_t CurrentResourceFile() { return State().current; }

void UseResourceFile(std::int16_t file) {
  if (file < 0 || static_cast<std::size_t>(file) >= State().folders.size())
    RaiseError(kErrBadParameter, "resource file " + std::to_string(file) + " is not open");
  State().current = file;
}

std::filesystem::path ResourceFolder(std::int16_t file) {
  if (file < 0 || static_cast<std::size_t>(file) >= State().folders.size())
    RaiseError(kErrBadParameter, "resource file " + std::to_string(file) + " is not open");
  return State().folders[static_cast<std::size_t>(file)];
}

std::filesystem::path CurrentResourceFolder() { return ResourceFolder(State().current); }

void SetHostResourceFolder(std::filesystem::path folder) {
  State().folders[kHostResourceFile] = std::move(folder);
}

}  // namespace verdant
