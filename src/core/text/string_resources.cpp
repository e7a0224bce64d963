#include "core/text/string_resources.h"

#include "core/host/host_tables.h"
#include "core/text/c_text.h"
#include "core/text/host_text.h"

namespace vidadi {

namespace {

bool InKeyTable(StringId id) { return id >= 0 && id < kStringKeyCount; }

/// Makes the plug-in's resource file current for a scope, so that keys are
/// looked up among the plug-in's strings.
class StPluginStrings {
 public:
  StPluginStrings() : saved_(gHost.support->CurrentResourceFile()) {
    if (gHost.pluginBundle != nullptr) {
      gHost.support->UseResourceFile(gHost.support->OpenBundleResourceMap(gHost.pluginBundle));
    }
  }
  ~StPluginStrings() { gHost.support->UseResourceFile(saved_); }
  StPluginStrings(const StPluginStrings&) = delete;
  StPluginStrings& operator=(const StPluginStrings&) = delete;

 private:
  std::int16_t saved_;
};

}  // namespace

StringId LoadLocalizedStringInto(StringId id, SXText text) {
  if (text != nullptr) LoadStringResourceByIndex(id, text);
  return id;
}

void LoadStringResourceByIndex(StringId id, SXText text) {
  if (text == nullptr || !InKeyTable(id)) return;
  const StPluginStrings pluginStrings;
  const char* key = kStringKeys[id];
  if (key == nullptr) {
    gHost.sxExtra->MakeTextEmpty(text);
    return;
  }
  LoadStringResourceByName(key, text);
}

void LoadStringResourceByName(const char* key, SXText text) {
  gHost.verdViewUI->LoadStringResource(key, text);
}

char* LoadStringResourceIntoBuffer(StringId id, char* buffer, std::size_t size) {
  if (!InKeyTable(id)) return nullptr;
  CHostText text;
  LoadStringResourceByIndex(id, text.get());
  std::size_t count = 0;
  const char* bytes = text.GetBytes(&count, HostTextForm::kAppScript);
  if (bytes == nullptr || count == 0) return nullptr;
  CopyTextToBuffer(buffer, bytes, size);
  return buffer;
}

char* CopyLocalizedString(StringId id, char* buffer, std::size_t size) {
  if (size == 0) return buffer;
  buffer[0] = 0;
  LoadStringResourceIntoBuffer(id, buffer, size);
  buffer[size - 1] = 0;
  return buffer;
}

}  // namespace vidadi
