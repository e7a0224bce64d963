#include "host/redaction/package_members.h"

#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>

#include <qpdf/Buffer.hh>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/document/model/model_document.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/low_level_document.h"
#include "host/redaction/redaction_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/temp_files.h"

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
      ForgetDocStateBits(doc_);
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

bool Redacted(PDDoc member) { return (DocStateBits(member) & kDocStateRedacted) != 0; }

/// Puts the member as it is now into its embedded file's stream.
void WriteBack(LowLevelDocument& package, QPDFObjectHandle stream, MemberCopy& member) {
  const std::string changed = member.Bytes();
  stream.replaceStreamData(changed, QPDFObjectHandle::newNull(), QPDFObjectHandle::newNull());
  // The size and checksum kept beside the stream were the old bytes'.
  QPDFObjectHandle params = stream.getDict().getKey("/Params");
  if (params.isDictionary()) {
    params.replaceKey("/Size",
                      QPDFObjectHandle::newInteger(static_cast<long long>(changed.size())));
    params.removeKey("/CheckSum");
  }
  package.MarkChanged(stream);
  // Nothing of the member's old bytes may stay in the package's file.
  if (Redacted(member.doc())) package.set_flags(package.flags() | kPDDocRequiresFullSave);
}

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
      bool answer = false;
      try {
        answer = proc(member.doc(), clientData);
      } catch (...) {
        // What a redaction took out stays out, whatever failed after it.
        if (Redacted(member.doc())) {
          try {
            WriteBack(low, object, member);
          } catch (...) {  // the first failure is the one that travels on
          }
        }
        throw;
      }
      if (!answer && !Redacted(member.doc())) continue;
      WriteBack(low, object, member);
      ++written;
    }
    return written;
  });
}

}  // namespace verdant::redaction
