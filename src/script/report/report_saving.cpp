/*
 * Saves through two nested catches, each of which cleans up before the error is raised again. The
 * inner one holds a failed save until the file is closed; the outer one holds any failure until
 * the unfinished file is removed. The three paths are built from one another, target to folder to
 * temporary name, and release themselves on every way out.
 */
#include "script/report/report_saving.h"

#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "coretool_table.h"
#include "verd_files.h"

namespace vidadi {

namespace {

// Owns one path and releases it with the file system it came from; copies are barred, since two
// owners would release it twice.
class StPath {
 public:
  StPath(SXFileSys fileSys, SXPath path) : fileSys_(fileSys), path_(path) {}
  ~StPath() { gHost.support->ReleasePath(fileSys_, path_); }
  StPath(const StPath&) = delete;
  StPath& operator=(const StPath&) = delete;
  SXPath get() const { return path_; }

 private:
  SXFileSys fileSys_;
  SXPath path_;
};

}  // namespace

void SaveReportAs(PDDoc doc, const char* path) {
  const SXFileSys fileSys = gHost.support->PosixFileSystem();
  const StPath target(
      fileSys, gHost.support->MakePath(fileSys, host_names::gPOSIXPath.Get(), path, nullptr));
  const StPath folder(fileSys, gHost.support->ParentPath(fileSys, target.get()));
  const StPath written(fileSys, gHost.support->TempPath(fileSys, folder.get()));
  bool kept = false;
  const std::int32_t error = CatchHostError([&] {
    SXFile file = nullptr;
    if (const std::int32_t code = gHost.support->OpenFile(fileSys, written.get(),
                                                          kFileModeWrite | kFileModeCreate, &file))
      RaiseAnsweredError(FileErrorCode(code));
    ZilSaveParams params{};
    params.size = sizeof params;
    params.header = "%PDF-1.7";
    // An error from the save waits here until the file is closed, since raising it leaves the
    // block at once.
    const std::int32_t saved = CatchHostError([&] {
      gHost.coreTool->SaveZilDocToFile(gHost.pdModel->ZilDocOfDoc(doc), file, kZilSaveFull,
                                       &params);
    });
    gHost.support->CloseFile(file);
    Reraise(saved);
    if (const std::int32_t code = gHost.support->ReplaceFile(fileSys, written.get(), target.get()))
      RaiseAnsweredError(FileErrorCode(code));
    kept = true;
  });
  // A failed removal only warns, so the caller still gets the error that stopped the save.
  if (!kept)
    WarnOfHostError("remove the report's unfinished file", "",
                    [&] { gHost.support->RemoveFile(fileSys, written.get()); });
  Reraise(error);
}

}  // namespace vidadi
