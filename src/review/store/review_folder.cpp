/*
 * Holds the steps a folder uses unless its class brings its own: closing an FDF document, and the
 * last send made directly.
 */
#include "review/store/review_folder.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "zil_table.h"

namespace vidadi {

void ReviewFolder::CloseFDF(ZilDoc fdf) {
  // Read whole already: a failure to close it changes nothing here.
  if (fdf != nullptr)
    WarnOfHostError("close a review folder's comments file", "", [&] { gHost.zil->CloseDoc(fdf); });
}

// The folder has to exist before either file is written, so a failure to make it ends the send;
// the notice's outcome is not reported.
FolderProblem ReviewFolder::SendAfterClosing(PDDoc doc, const std::string& fileName,
                                             const std::string& noticeName,
                                             const std::string& noticeText) {
  if (const FolderProblem made = MakeFolder(); made.failed()) return made;
  if (!noticeText.empty()) WriteOnce(noticeName, noticeText);
  return WriteOwnComments(doc, fileName);
}

}  // namespace vidadi
