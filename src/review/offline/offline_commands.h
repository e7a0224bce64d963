#pragma once
// The Comments menu's offline and archive items: Work Offline saves a copy
// of the front review document that the offline registry knows, Go Back
// Online brings that copy's comments back into the review document, and
// Save an Archive Copy saves a plain copy without the review's scripts.
// Each asks where (the save dialog), keeps the open document's identity
// and leaves it as it was. Main thread only.

#include <string>

#include "verd_types.h"

namespace vidadi {

/// The name a copy of the document is proposed under: its file's name, or
/// the last part of an http(s) URL it was read from, percent-decoded.
std::string DocFileNameText(PDDoc doc);

/// The work of the items, for a chosen path. Each answers 0, or the host
/// error it reported.
std::int32_t SaveOfflineCopyAt(PDDoc doc, const std::string& path);
std::int32_t SaveArchiveCopyAt(PDDoc doc, const std::string& path);
/// Imports the local copy's comments into the review document it was
/// taken from (open in a window, or opened, saved and closed). The copy's
/// changes are saved first; `batchRunDoc` (the copy is a batch run's
/// document, which saves only where the run is told to) takes them as the
/// open copy holds them instead.
bool GoBackOnline(PDDoc local, bool batchRunDoc = false);

/// What the link between two running copies of the program does around
/// offline copies: the save of one is bracketed (the copy may go to the
/// other copy), and going back online may be done by the other copy, which
/// shows the review document (true: it took it over). `commentsFile` holds
/// the copy's comments where its own file does not (a batch run's); the
/// other copy takes those only into a review document it shows. Null
/// members: none.
struct OfflineHandOverHooks {
  void (*beginWorkOffline)() = nullptr;
  void (*endWorkOffline)() = nullptr;
  bool (*handBackOnline)(PDDoc local, const std::string& onlineURL,
                         const std::string& commentsFile) = nullptr;
};
void SetOfflineHandOverHooks(const OfflineHandOverHooks& hooks);

/// The review document of an offline record's URL as a window of this copy
/// shows it, or null.
PDDoc ShownOnlineDoc(const std::string& onlineURL);

/// The items' work for the front document, as the review buttons run it.
void WorkOfflineOnFront();
void GoBackOnlineOnFront();
/// Save an Archive Copy for the front document (the shared-review status
/// menu offers it too).
void SaveArchiveCopyOnFront();

/// Init step: the menu items.
bool CreateOfflineMenuItems();
/// Term step: the registry ends, its records written.
bool DestroyOfflineRecords();

}  // namespace vidadi
