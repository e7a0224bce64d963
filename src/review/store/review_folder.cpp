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

}  // namespace vidadi
