#pragma once
// A resource's content read and written through the host's own file calls,
// on the synchronizer's file system ("CSynchronizerFileSys", paths of type
// "ResourceID"): what the resource cache and scripts use. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "verd_types.h"

namespace vidadi {

/// The registered synchronizer file system, or null.
SXFileSys SynchronizerFileSystem();

enum class ContentFetch {
  kRead,     // `bytes` holds the content
  kNothing,  // no file system, or nothing downloaded yet
  kFailed,   // `why` says which resource and why
};

/// The whole content of resource `id`.
ContentFetch FetchResourceContent(std::int32_t id, std::string& bytes, std::string& why);

/// Stores `bytes` as the whole new content of resource `id` (a created
/// file, mode 6); closing it orders its upload. False, with `why`, when it
/// was not stored whole (then nothing is uploaded).
bool StoreResourceContent(std::int32_t id, const std::string& bytes, std::string& why);

/// Who is told that a written resource was stored whole (and so is to be
/// uploaded): the synchronizer file system's close calls it with the id and
/// the state to record. A store sets the one for its resource's manager for
/// its duration; without one the file system tells the plug-in's manager.
using ContentStored = std::function<void(std::int32_t id, std::int32_t state)>;
class ScopedContentStored {
 public:
  explicit ScopedContentStored(ContentStored told);
  ~ScopedContentStored();
  ScopedContentStored(const ScopedContentStored&) = delete;
  ScopedContentStored& operator=(const ScopedContentStored&) = delete;

 private:
  ContentStored previous_;
};
/// The one set now, or an empty function.
const ContentStored& CurrentContentStored();

}  // namespace vidadi
