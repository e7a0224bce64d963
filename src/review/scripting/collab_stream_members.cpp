// The Collab members that move documents and low-level objects through
// script Stream objects, hand icons to scripts, and publish the document
// to a web server.
#include <cstring>

#include "core/agg/agg.h"
#include "core/files/temp_document_copies.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/script/script_aggregate.h"
#include "core/script/stream_object.h"
#include "core/script/zil_obj_shadow_object.h"
#include "core/warnings/warning_channel.h"
#include "review/collab/review_locations.h"
#include "review/collab/review_stream_copy.h"
#include "review/scripting/collab_members.h"
#include "script/serialized_objects.h"
#include "soap/script/soap_script_support.h"
#include "verd_files.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

constexpr const char* kFileKey = "SXFile";
constexpr const char* kPathKey = "SXFilePath";
constexpr const char* kDeleteKey = "SXFileDELETE";
// Raised when the WebDAV file system is not registered.
constexpr std::int32_t kNoWebFileSystem = 10;

/// The finaliser of a Stream object over a temporary file of its own: the
/// stream, then the file, then the file on disk.
void FinaliseTempFileStream(QSHFTObject object) {
  CloseScriptStream(object);
  const auto file = static_cast<SXFile>(QS().GetPrivateData(object, kFileKey));
  const auto path = static_cast<SXPath>(QS().GetPrivateData(object, kPathKey));
  QS().SetPrivateData(object, kFileKey, nullptr);
  QS().SetPrivateData(object, kPathKey, nullptr);
  const SXFileSys fileSys = gHost.support->DefaultFileSystem();
  // Collection cannot fail, and must not call into the engine as a warning on
  // the console would: what the host refuses here is dropped.
  if (file != nullptr) CatchHostError([&] { gHost.support->CloseFile(file); });
  if (path == nullptr) return;
  if (QS().GetPrivateData(object, kDeleteKey) != nullptr)
    CatchHostError([&] { gHost.support->RemoveFile(fileSys, path); });
  gHost.support->ReleasePath(fileSys, path);
}

/// A Stream object reading the file at `path` from its start; the object
/// owns the file and removes it when collected. Held for the caller.
QSHFTObject StreamOverOwnedFile(QSHFTContext engine, SXPath path) {
  const SXFileSys fileSys = gHost.support->DefaultFileSystem();
  SXFile file = nullptr;
  const std::int32_t code = gHost.support->OpenFile(fileSys, path, kFileModeRead, &file);
  if (code != 0) {
    gHost.support->RemoveFile(fileSys, path);
    gHost.support->ReleasePath(fileSys, path);
    RaiseAnsweredError(FileErrorCode(code));
  }
  const SXStream stream = gHost.support->FileReadStream(file);
  const QSHFTObject object = MakeScriptStreamObject(engine, stream, true);
  QS().SetPrivateData(object, kFileKey, file);
  QS().SetPrivateData(object, kPathKey, path);
  QS().SetPrivateData(object, kDeleteKey, reinterpret_cast<void*>(std::uintptr_t{1}));
  QS().SetFinalizer(object, &FinaliseTempFileStream);
  return object;
}

bool NewWrStreamToZilObj(CollabCall& call) {
  const QSHFTObject stream = NewWritableObjectStream(call.engine());
  call.SetObject(stream);
  QS().ReleaseObject(stream);
  return true;
}

bool Stream2ZilObj(CollabCall& call) {
  if (!call.Parse({{"stream", ArgKind::kObject, false}})) return false;
  const QSHFTObject source = call.Object(0);
  if (source == nullptr) return call.Fail(kCollabErrNotFound);
  // A scratch document holds the object only until its shadow has copied it.
  const ZilDoc scratch = gHost.zil->NewDoc(0);
  const std::int32_t failed = CatchHostError([&] {
    const ZilObj object = DeserializeObjectFromStream(source, scratch);
    // The null object comes back as the script's null.
    if (gHost.zil->ObjectType(object) == kZilNull) {
      QS().SetValueObject(call.result(), nullptr);
      return;
    }
    CAgg value(object);
    value.ConvertTo(kAggZilShadow);
    CAggToQSValue(call.result(), value);
  });
  WarnOfHostError("close a scratch document", "a stream's object",
                  [&] { gHost.zil->CloseDoc(scratch); });
  Reraise(failed);
  return true;
}

bool ZilObj2Stream(CollabCall& call) {
  if (!call.Parse({{"obj", ArgKind::kObject, false}})) return false;
  const QSHFTObject given = call.Object(0);
  ZilObj object = gHost.zil->NewNull();
  if (given != nullptr) {
    const QSHFTValue value = QS().NewObjectValue(call.engine(), given);
    const char* className = QS().ClassName(QS().ValueClass(value));
    QS().ReleaseValue(value);
    if (className != nullptr && std::strcmp(className, "ZilObjShadow") == 0) {
      object = ZilObjOfScriptObject(given);
    } else if (className != nullptr && std::strcmp(className, "ZilObj") == 0) {
      if (const auto* held = static_cast<const ZilObj*>(QS().GetPrivateData(given, "ZilObj")))
        object = *held;
    }
  }
  const QSHFTObject stream = SerializeObjectToStream(call.engine(), object);
  call.SetObject(stream);
  QS().ReleaseObject(stream);
  return true;
}

/// A new temporary path, released by the caller.
SXPath NewTempPath() {
  return gHost.support->TempPath(gHost.support->DefaultFileSystem(), nullptr);
}

/// Saves a full copy of the document at the path (the document keeps its file).
void SaveCopyTo(PDDoc doc, SXPath path) {
  char* text = gHost.support->PathToCString(gHost.support->DefaultFileSystem(), path);
  if (text == nullptr) RaiseHostError(kErrGeneral, "the copy's path has no name on the disk");
  const std::string target(text);
  gHost.support->Free(text);
  const PDDocSaveParams params{sizeof(PDDocSaveParams), kPDSaveCopy, target.c_str()};
  gHost.pdModel->SaveDocWithParams(doc, &params);
}

bool DocumentToStream(CollabCall& call) {
  if (!call.Parse({{"document", ArgKind::kObject, false}})) return false;
  const PDDoc doc = CollabCall::DocOf(call.Object(0));
  if (doc == nullptr) return call.Fail(kCollabErrNotFound);
  const SXPath path = NewTempPath();
  const std::int32_t saved = CatchHostError([&] { SaveCopyTo(doc, path); });
  if (saved != 0) {
    gHost.support->RemoveFile(gHost.support->DefaultFileSystem(), path);
    gHost.support->ReleasePath(gHost.support->DefaultFileSystem(), path);
    Reraise(saved);
  }
  const QSHFTObject stream = StreamOverOwnedFile(call.engine(), path);
  call.SetObject(stream);
  QS().ReleaseObject(stream);
  return true;
}

bool StreamToDocument(CollabCall& call) {
  if (!call.Parse({{"stream", ArgKind::kObject, false}}) || !call.RequirePrivilege()) return false;
  const QSHFTObject source = call.Object(0);
  if (source == nullptr) return call.Fail(kCollabErrNotFound);
  CHostPath path;
  path.Adopt(gHost.support->CreateTempFile(gHost.support->DefaultFileSystem(), ".pdf"));
  bool needsClose = false;
  const SXStream from = GetStreamFromScriptObject(source, &needsClose);
  const bool written = from != nullptr && WriteStreamToFile(path, from);
  if (needsClose && from != nullptr)
    WarnOfHostError("close a stream", "a script's stream",
                    [&] { gHost.support->CloseStream(from); });
  if (!written) return call.Fail(kCollabErrFailed, "The stream could not be written to a file.");
  // The document reads from the file while it is open: the file goes when
  // it closes (at once when it did not open).
  const std::string where = path.ToDIPathString();
  PDDoc doc = nullptr;
  const std::int32_t opened =
      CatchHostError([&] { doc = gHost.verdView->OpenDocAtPath(where.c_str()); });
  RemoveWhenDocumentCloses(doc, where, false);
  Reraise(opened);
  if (const QSHFTObject object = QS().DocScriptObject(doc)) call.SetObject(object);
  return true;
}

bool GetIcon(CollabCall& call) {
  if (!call.Parse({{"cIconName", ArgKind::kString}})) return false;
  const std::string name = call.String(0).value_or("");
  const VerdIcon icon = name.empty() ? nullptr : GetCachedIcon(name.c_str());
  if (icon == nullptr) return call.Fail(kCollabErrNotFound);
  std::int32_t width = 0;
  std::int32_t height = 0;
  const SXStream pixels = gHost.verdView->IconPixelStream(icon, &width, &height);
  if (pixels == nullptr) return true;
  const QSHFTObject stream = MakeScriptStreamObject(call.engine(), pixels, true);
  const QSHFTValue widthKey = QS().NewStringValue(call.engine(), "width");
  const QSHFTValue heightKey = QS().NewStringValue(call.engine(), "height");
  const QSHFTValue widthValue = QS().NewNumberValue(call.engine(), width);
  const QSHFTValue heightValue = QS().NewNumberValue(call.engine(), height);
  QS().PutProperty(stream, widthKey, widthValue);
  QS().PutProperty(stream, heightKey, heightValue);
  for (const QSHFTValue value : {widthKey, heightKey, widthValue, heightValue})
    QS().ReleaseValue(value);
  call.SetObject(stream);
  QS().ReleaseObject(stream);
  return true;
}

bool Publish(CollabCall& call) {
  if (!call.Parse({{"Feat", ArgKind::kObject, false}, {"destURL", ArgKind::kString, false}}))
    return false;
  const QSHFTObject feat = call.Object(0);
  const char* className = nullptr;
  if (feat != nullptr) {
    const QSHFTValue value = QS().NewObjectValue(call.engine(), feat);
    className = QS().ClassName(QS().ValueClass(value));
    QS().ReleaseValue(value);
  }
  if (className == nullptr || std::strcmp(className, "Feat") != 0)
    return call.Fail(kCollabErrGeneral, "Feat");
  const PDDoc doc = CollabCall::DocOf(QS().CurrentDocObject(call.engine()));
  if (doc == nullptr) return call.Fail(kCollabErrFailed, "There must be an active document.");
  // Sending the whole document to a server asks what any script request
  // asks: a comments file's script never, a document's only as its file and
  // the user's Internet preferences allow (its error is thrown already).
  if (!soap::CheckAccess(call.engine(), "Collab.publish", call.String(1).value_or("")))
    return false;
  const SXFileSys web = WebFileSystem();
  if (web == nullptr) RaiseHostError(kNoWebFileSystem, "no web file system is installed");
  const std::optional<CHostPath> target = PathOfURI(call.String(1).value_or(""), MountPolicy::kAsk);
  if (!target || target->fileSys() != web)
    return call.Fail(kCollabErrFailed, "The destination is no web address.");
  // A copy saved here, then uploaded whole: the document keeps its own file.
  CHostPath copy;
  copy.Adopt(gHost.support->CreateTempFile(gHost.support->DefaultFileSystem(), ".pdf"));
  const std::int32_t saved = CatchHostError([&] { SaveCopyTo(doc, copy.path()); });
  bool uploaded = false;
  if (saved == 0) {
    SXFile file = nullptr;
    if (gHost.support->OpenFile(copy.fileSys(), copy.path(), kFileModeRead, &file) == 0) {
      const SXStream from = gHost.support->FileReadStream(file);
      uploaded = WriteStreamToFile(*target, from);
      WarnOfHostError("close a stream", "a document's copy",
                      [&] { gHost.support->CloseStream(from); });
      WarnOfHostError("close a file", "a document's copy", [&] { gHost.support->CloseFile(file); });
    }
  }
  copy.DeleteFile();
  Reraise(saved);
  if (!uploaded) return call.Fail(kCollabErrFailed, "The document could not be published there.");
  return true;
}

}  // namespace

const CollabMember kStreamMembers[] = {
    {"newWrStreamToZilObj", &NewWrStreamToZilObj},
    {"stream2ZilObj", &Stream2ZilObj},
    {"zilObj2Stream", &ZilObj2Stream},
    {"documentToStream", &DocumentToStream},
    {"streamToDocument", &StreamToDocument},
    {"getIcon", &GetIcon},
    {"publish", &Publish},
};
const std::size_t kStreamMemberCount = std::size(kStreamMembers);

}  // namespace vidadi
