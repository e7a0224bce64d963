#include "features/stamps/stamp_file_cache.h"

#include <filesystem>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "features/stamps/stamp_texts.h"
#include "string_ids.h"

namespace vidadi {

std::string ReadStampFileTitle(PDDoc doc) {
  // A title that cannot be read is empty: the file's name stands for it.
  return Guarded(std::string(), WarnOnError("read the stamp file's title", DocumentSubject(doc)),
                 [&] {
                   const ZilObj info = gHost.forms->DocInfoDict(doc, false);
                   if (gHost.zil->ObjectType(info) != kZilDict) return std::string();
                   return stamps::Utf8OfString(gHost.zil->DictGet(info, pdf_names::gTitle.Get()));
                 });
}

void WriteStampFileTitle(PDDoc doc, const std::string& title) {
  const ZilObj info = gHost.forms->DocInfoDict(doc, true);
  const std::string bytes = stamps::PdfTextBytes(title);
  gHost.zil->DictPut(
      info, pdf_names::gTitle.Get(),
      gHost.zil->NewString(gHost.pdModel->ZilDocOfDoc(doc), false, bytes.data(), bytes.size()));
}

PDDoc OpenStampFileForEdit(const std::string& path) {
  // Null is this call's failure, which callers check; the reason is said here.
  return Guarded(static_cast<PDDoc>(nullptr), WarnOnError("open the stamp file", path),
                 [&] { return gHost.forms->OpenDocFile(path.c_str()); });
}

bool SaveAndCloseStampFile(PDDoc doc, const std::string& path) {
  const std::int32_t error = WarnOfHostError("save the stamp file", path,
                                             [&] { gHost.forms->SaveDocFile(doc, path.c_str()); });
  CloseStampFile(doc);
  return error == 0;
}

void CloseStampFile(PDDoc doc) {
  if (doc != nullptr)
    WarnOfHostError("close the stamp file", "", [&] { gHost.pdModel->CloseDoc(doc); });
}

PDDoc StampFileCache::Open(const std::string& path) {
  if (doc_ != nullptr && path == path_) return doc_;
  Close();
  const std::int32_t error = WarnOfHostError("open the stamp file", path, [&] {
    doc_ = gHost.forms->OpenDocFile(path.c_str());
    path_ = path;
    title_ = ReadStampFileTitle(doc_);
    if (title_.empty()) title_ = std::filesystem::path(path).stem().string();
    if (title_.empty()) title_ = stamps::Utf8Of(CHostText(IDS_NO_CATEGORY));
  });
  if (error != 0) Close();
  return doc_;
}

void StampFileCache::Close() {
  CloseStampFile(doc_);
  doc_ = nullptr;
  path_.clear();
  title_.clear();
}

}  // namespace vidadi
