#include "package_members.h"

#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>

#include <qpdf/Buffer.hh>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host_errors.h"
#include "low_level_document.h"
#include "model_document.h"
#include "model_ops.h"
#include "temp_files.h"

namespace verdant::redaction {

namespace {

constexpr const char* kUpdate = "CoreTool.UpdatePackageMembers";
// A PDF file's header may follow some bytes of something else.
constexpr std::size_t kHeaderReach = 1024;

bool LooksLikePdf(const std::string& bytes) {
  return bytes.substr(0, kHeaderReach).find("%PDF-") != std::string::npos;
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (!in.good() && !in.eof())
    RaiseError(kErrGeneral, std::string(kUpdate) + ": cannot read " + path);
  return bytes.str();
}

/// A member's copy on disk and the document read from it, both gone with it.
class MemberCopy {
 public:
  explicit MemberCopy(const std::string& bytes)
      : path_(CreateExclusiveFile(TemporaryFolder(), ".pdf")) {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
    try {
      doc_ = OpenDocument(path_, {}, false);
    } catch (...) {
      doc_ = nullptr;  // not a document we can read: the member is skipped
    }
  }
  ~MemberCopy() {
    if (doc_ != nullptr) {
      try {
        pdmodel::CloseDoc(doc_);
      } catch (...) {  // closing must not throw while an error travels
      }
    }
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  MemberCopy(const MemberCopy&) = delete;
  MemberCopy& operator=(const MemberCopy&) = delete;

  PDDoc doc() const { return doc_; }
  /// The member as it is now, written in full.
  std::string Bytes() {
    SaveDocument(doc_, path_, false);
    return FileBytes(path_);
  }

 private:
  std::string path_;
  PDDoc doc_ = nullptr;
};

}  // namespace

bool IsPackageDoc(PDDoc doc) {
  return GuardHostOp("CoreTool.IsPackageDoc", [&] {
    return ModelDocumentOf(doc, "CoreTool.IsPackageDoc")
        .low()
        .pdf()
        .getRoot()
        .hasKey("/Collection");
  });
}

std::int32_t UpdatePackageMembers(PDDoc package, bool (*proc)(PDDoc member, void* clientData),
                                  void* clientData) {
  return GuardHostOp(kUpdate, [&] {
    if (proc == nullptr) RaiseError(kErrBadParameter, std::string(kUpdate) + ": no procedure");
    LowLevelDocument& low = ModelDocumentOf(package, kUpdate).low();
    QPDFEmbeddedFileDocumentHelper files(low.pdf());
    std::int32_t written = 0;
    for (const auto& [name, file] : files.getEmbeddedFiles()) {
      QPDFEFStreamObjectHelper stream = file->getEmbeddedFileStream();
      QPDFObjectHandle object = stream.getObjectHandle();
      if (!object.isStream()) continue;
      std::string bytes;
      try {
        const std::shared_ptr<Buffer> data = object.getStreamData(qpdf_dl_all);
        bytes.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
      } catch (const std::exception&) {
        continue;  // a stream we cannot decode holds no member we could open
      }
      if (!LooksLikePdf(bytes)) continue;
      MemberCopy member(bytes);
      if (member.doc() == nullptr) continue;
      if (!proc(member.doc(), clientData)) continue;
      const std::string changed = member.Bytes();
      object.replaceStreamData(changed, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
      // The size and checksum kept beside the stream were the old bytes'.
      QPDFObjectHandle params = object.getDict().getKey("/Params");
      if (params.isDictionary()) {
        params.replaceKey("/Size",
                          QPDFObjectHandle::newInteger(static_cast<long long>(changed.size())));
        params.removeKey("/CheckSum");
      }
      low.MarkChanged();
      ++written;
    }
    return written;
  });
}

}  // namespace verdant::redaction
