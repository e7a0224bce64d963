#include "script/serialized_objects.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/agg/agg_containers.h"
#include "core/files/scratch_file.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/closing_zil_doc.h"
#include "core/script/qs_held_object.h"
#include "core/script/script_aggregate.h"
#include "core/script/stream_object.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr const char* kFileKey = "SXFile";
constexpr const char* kDeleteKey = "SXFileDELETE";
// Where the owned file lies, so that it can be removed after its close.
constexpr const char* kPathKey = "SXFilePath";
constexpr const char* kRootEntry = "-";
constexpr std::size_t kCopyBlock = 4096;

const QSHFTTable& QS() { return *gHost.qshft.table; }
const VerdSupportTable& Support() { return *gHost.support.table; }
const ZilTable& Zil() { return *gHost.zil.table; }

CachedAtom gRootEntry(kRootEntry);
SXAtom RootEntryAtom() { return gRootEntry.Get(); }

/// Hands the scratch file, open, and its path to a Stream object as its own.
void GiveTo(ScratchFile& temp, QSHFTObject object) {
  SXFile file = nullptr;
  SXPath path = nullptr;
  temp.Release(file, path);
  QS().SetPrivateData(object, kFileKey, file);
  QS().SetPrivateData(object, kPathKey, path);
  QS().SetPrivateData(object, kDeleteKey, reinterpret_cast<void*>(std::uintptr_t{1}));
}

/// Opens a closed serialised file; the caller closes the document.
ZilDoc OpenSerializedFile(SXFileSys fileSys, SXPath path) {
  const ZilOpenParams params{.size = sizeof(ZilOpenParams),
                             .flags = kZilOpenReadOnly,
                             .fileSys = fileSys,
                             .path = path,
                             .headerPrefix = kSerializedObjectPrefix};
  return Zil().OpenFDF(&params);
}

/// Closes (and, when it is temporary, removes) the object's own file.
void ReleaseOwnedFile(QSHFTObject object) {
  const auto file = static_cast<SXFile>(QS().GetPrivateData(object, kFileKey));
  const auto path = static_cast<SXPath>(QS().GetPrivateData(object, kPathKey));
  const bool remove = QS().GetPrivateData(object, kDeleteKey) != nullptr;
  QS().SetPrivateData(object, kFileKey, nullptr);
  QS().SetPrivateData(object, kPathKey, nullptr);
  QS().SetPrivateData(object, kDeleteKey, nullptr);
  const SXFileSys fileSys = Support().DefaultFileSystem();
  if (file != nullptr)
    WarnOfHostError("close a script stream's file", "", [&] { Support().CloseFile(file); });
  if (path == nullptr) return;
  if (remove) Support().RemoveFile(fileSys, path);
  Support().ReleasePath(fileSys, path);
}

/// The finaliser of a Stream object with a file: the stream goes first.
void FinaliseFileStream(QSHFTObject object) {
  CloseScriptStream(object);
  WarnOfHostError("let go of a script stream's file", "",
                  [&] { ReleaseOwnedFile(object); });  // collection cannot fail
}

/// A Stream object over a stream of the temporary file, which it then owns.
QSHFTObject StreamObjectOverFile(QSHFTContext engine, ScratchFile& temp, SXStream stream) {
  QSHeldObject object = QSHeldObject::Adopt(MakeScriptStreamObject(engine, stream, true));
  GiveTo(temp, object.get());
  QS().SetFinalizer(object.get(), &FinaliseFileStream);
  const QSHFTObject handle = object.get();
  QS().HoldObject(handle);  // the caller's hold; ours goes with `object`
  return handle;
}

/// getZilObj: what was written, read back as a serialised file.
bool GetZilObj(QSHFTContext, QSHFTObject self, QSHFTObject, QSHFTValue result, void*) {
  const auto file = static_cast<SXFile>(QS().GetPrivateData(self, kFileKey));
  const auto path = static_cast<SXPath>(QS().GetPrivateData(self, kPathKey));
  if (file != nullptr && path != nullptr) {
    // The write stream must end before its file does.
    CloseScriptStream(self);
    QS().SetPrivateData(self, kFileKey, nullptr);
    WarnOfHostError("close a serialised object's file", "", [&] { Support().CloseFile(file); });
    // A file that is no serialised object gives no value; the log says why.
    WarnOfHostError("read a serialised object", "", [&] {
      const ClosingZilDoc doc(OpenSerializedFile(Support().DefaultFileSystem(), path));
      // The shadow copies the object out of the document, which then closes.
      CAgg value(Zil().DictGet(Zil().DocRoot(doc.get()), RootEntryAtom()));
      value.ConvertTo(kAggZilShadow);
      CAggToQSValue(result, value);
    });
    WarnOfHostError("let go of a serialised object's file", "", [&] { ReleaseOwnedFile(self); });
  }
  CloseScriptStream(self);
  return true;
}

/// Copies the whole stream into the file.
void CopyStreamToFile(SXStream stream, SXFile file) {
  std::array<unsigned char, kCopyBlock> block{};
  for (;;) {
    const std::size_t got = Support().ReadFile(block.data(), 1, block.size(), stream);
    if (got == 0) return;
    std::size_t written = 0;
    while (written < got) {
      const std::size_t step =
          Support().WriteFileBytes(file, block.data() + written, got - written);
      if (step == 0) break;
      written += step;
    }
  }
}

}  // namespace

QSHFTObject SerializeObjectToStream(QSHFTContext engine, ZilObj object) {
  ScratchFile temp;
  {
    const ClosingZilDoc doc(Zil().NewDoc(0));
    const ZilObj copy = Zil().CopyObject(object, doc.get(), true);
    Zil().DictPut(Zil().DocRoot(doc.get()), RootEntryAtom(), copy);
    const ZilSaveParams params{
        .size = sizeof(ZilSaveParams), .header = kSerializedObjectHeader, .reserved = {}};
    gHost.coreTool->SaveZilDocToFile(doc.get(), temp.file(), kZilSaveFull, &params);
  }
  Support().FlushFile(temp.file());
  Support().SetFilePos(temp.file(), 0);
  const SXStream stream = Support().FileReadStream(temp.file());
  return StreamObjectOverFile(engine, temp, stream);
}

QSHFTObject NewWritableObjectStream(QSHFTContext engine) {
  ScratchFile temp;
  const SXStream stream = Support().FileWriteStream(temp.file());
  const QSHFTObject object = StreamObjectOverFile(engine, temp, stream);
  QS().AddMethod(object, "getZilObj", &GetZilObj, nullptr);
  return object;
}

ZilObj DeserializeObjectFromStream(QSHFTObject source, ZilDoc target) {
  ScratchFile temp;
  bool needsClose = false;
  const SXStream stream = GetStreamFromScriptObject(source, &needsClose);
  const std::int32_t copyError = CatchHostError([&] { CopyStreamToFile(stream, temp.file()); });
  if (needsClose)
    WarnOfHostError("close the stream of a serialised object", "",
                    [&] { Support().CloseStream(stream); });
  Reraise(copyError);
  temp.Close();
  const ClosingZilDoc doc(OpenSerializedFile(temp.fileSys(), temp.path()));
  const ZilObj stored = Zil().DictGet(Zil().DocRoot(doc.get()), RootEntryAtom());
  return Zil().CopyObject(stored, target, true);
}

}  // namespace vidadi
