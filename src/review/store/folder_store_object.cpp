#include "review/store/folder_store_object.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/script/qs_val.h"
#include "core/text/utf16_text.h"
#include "core/warnings/warning_channel.h"
#include "net/dav/dav_file_system.h"
#include "review/collab/collab_mgr.h"
#include "review/store/dav_review_folder.h"
#include "review/store/folder_alerts.h"
#include "review/store/fs_comment_store.h"
#include "review/store/local_review_folder.h"
#include "soap/script/soap_script_support.h"
#include "string_ids.h"

namespace vidadi {

namespace {

constexpr const char* kClassName = "FSVidadItore";
constexpr const char* kNativeKey = "this";
constexpr const char* kDocKey = "PDDoc";
constexpr std::size_t kMessageSize = 256;

constexpr std::int32_t kErrRefused = 11;
constexpr std::int32_t kErrHostFailed = 12;

const QSHFTTable& QS() { return *gHost.qshft.table; }

bool Throw(QSHFTContext engine, const char* where, std::int32_t number, const std::string& why) {
  QS().ThrowScriptError(engine, where, number, why.empty() ? nullptr : why.c_str());
  return false;
}

bool Parse(QSHFTContext engine, const char* where, QSHFTObject args, QSHFTArgSpec* specs) {
  char message[kMessageSize] = {};
  const std::int32_t refused = QS().ParseArguments(args, specs, message, sizeof message);
  if (refused == 0) return true;
  return Throw(engine, where, refused, message);
}

bool Given(const CQS::Val& value) {
  const QSHFTValueType type = value.GetType();
  return type != kQSHFTUndefined && type != kQSHFTNull;
}

/// A method body in a host exception frame: a host error becomes script
/// error 12 with the host's reason.
template <typename Body>
bool Run(QSHFTContext engine, const char* where, Body&& body) {
  bool answer = false;
  const std::int32_t code = CatchHostError([&] { answer = body(); });
  if (code == 0) return answer;
  return Throw(engine, where, kErrHostFailed, HostErrorText(code));
}

FSVidadItore* StoreOf(QSHFTObject self) {
  return static_cast<FSVidadItore*>(QS().GetPrivateData(self, kNativeKey));
}

/// Whether the program itself syncs the review (its Sync button or menu
/// item, through the collaboration manager), with no script of the user's
/// waiting for the answer: such a sync runs in the background. A script's
/// Collab.sync, from a menu item say, learns the outcome.
bool ProgramsOwnSync(QSHFTContext engine, PDDoc doc) {
  const CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr || !mgr->IsInStoreCall(doc) || mgr->IsScriptAwaitingStore(doc)) return false;
  const SXAtom usersOwn[] = {host_names::gConsole.Get(),
                             host_names::gExec.Get(),
                             host_names::gBatch.Get(),
                             host_names::gExec.Get(),
                             kNullAtom,
                             kNullAtom};
  return !QS().IsContextKind(engine, usersOwn, true) && !QS().InOwnDocumentScript(engine);
}

/// Starts the program's own sync in the background; the manager hears when
/// it ends, whether it ends at once or in a later idle turn.
void StartBackgroundSync(QSHFTContext engine, FSVidadItore& store, bool publish, bool update) {
  const PDDoc doc = store.doc();
  CVXCollabMgr::Get()->BeginBackgroundSync(doc);
  auto ended = std::make_shared<bool>(false);
  const auto end = [doc, ended] {
    if (std::exchange(*ended, true)) return;
    if (CVXCollabMgr* mgr = CVXCollabMgr::Get()) mgr->EndBackgroundSync(doc);
  };
  const std::int32_t code = CatchHostError([&] {
    store.StartSync(engine, publish, update, [doc, publish, end](auto outcome) {
      CVXCollabMgr* mgr = CVXCollabMgr::Get();
      if (publish && outcome != FSVidadItore::SyncResult::kDone && mgr != nullptr)
        mgr->SetUnsentChanges(doc, true);
      end();
    });
  });
  if (code != 0) end();  // a sync that could not start ends with its error
  Reraise(code);
}

bool Init(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  const CQS::Val ignoreOwn(engine);
  QSHFTArgSpec specs[] = {
      {"bIgnoreUserVidadi", kQSHFTAnyType, kQSHFTOptionalArg, ignoreOwn.handle()},
      {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, "init", args, specs)) return false;
  FSVidadItore* store = StoreOf(self);
  if (store == nullptr) return true;
  const bool excludeOwn = Given(ignoreOwn) && ignoreOwn.GetBool();
  if (store->folder().IsOnServer() && ProgramsOwnSync(engine, store->doc())) {
    // The window goes on while the server answers; what fails is said as
    // it comes.
    return Run(engine, "init", [&] {
      store->StartInit(engine, excludeOwn, [](FSVidadItore::SyncResult) {});
      QS().SetValueBool(result, true);
      return true;
    });
  }
  return Run(engine, "init", [&] {
    QS().SetValueBool(result, store->Init(engine, excludeOwn));
    return true;
  });
}

bool Sync(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  const CQS::Val updateStore(engine), updateDoc(engine);
  QSHFTArgSpec specs[] = {{"bUpdateStore", kQSHFTAnyType, kQSHFTOptionalArg, updateStore.handle()},
                          {"bUpdateDoc", kQSHFTAnyType, kQSHFTOptionalArg, updateDoc.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, "sync", args, specs)) return false;
  FSVidadItore* store = StoreOf(self);
  if (store == nullptr) return true;
  const bool publish = !Given(updateStore) || updateStore.GetBool();
  const bool update = !Given(updateDoc) || updateDoc.GetBool();
  const PDDoc doc = store->doc();
  const bool background = store->folder().IsOnServer() && ProgramsOwnSync(engine, doc);
  if (background && (publish || update) && !CVXCollabMgr::Get()->IsClosing(doc)) {
    // The window goes on while the server answers. The manager takes the
    // answer for a publish done, and hears when the sync ends; one that
    // fails notes the changes unsent again.
    return Run(engine, "sync", [&] {
      StartBackgroundSync(engine, *store, publish, update);
      QS().SetValueBool(result, true);
      return true;
    });
  }
  FSVidadItore::SyncResult outcome = FSVidadItore::SyncResult::kFailed;
  if (!Run(engine, "sync", [&] {
        // A closing document does not wait for the server: its comments go
        // after it.
        outcome = background ? store->SendAsClosing(engine, publish)
                             : store->Sync(engine, publish, update);
        return true;
      }))
    return false;
  QS().SetValueBool(result, outcome == FSVidadItore::SyncResult::kDone);
  if (outcome == FSVidadItore::SyncResult::kPathRefused)
    return Throw(engine, "sync", kErrRefused, "scripts may not write a review file there");
  return true;
}

void Finalise(QSHFTObject object) { delete StoreOf(object); }

/// Whether the store's folder is a WebDAV server's: its file system is the
/// WebDAV one, or its path is an http or https address.
bool IsWebFolder(const std::string& place, const std::string& fileSystem) {
  if (fileSystem == dav::CHTTPFileSysImpl::kName) return true;
  const auto starts = [&](const char* scheme) {
    const std::size_t n = std::strlen(scheme);
    if (place.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(place[i])) != scheme[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

/// The folder as an absolute POSIX path, or empty when the text names none.
std::string FolderPath(SXFileSys fileSys, const std::string& diPath) {
  std::string posix;
  // A text that names no folder answers empty: the caller refuses it in words of its own.
  CatchHostError([&] {
    const SXPath path =
        gHost.support->MakePath(fileSys, host_names::gDIPath.Get(), diPath.c_str(), nullptr);
    if (path == nullptr) return;
    char* text = gHost.support->PathToCString(fileSys, path);
    posix = text;
    gHost.support->Free(text);
    gHost.support->ReleasePath(fileSys, path);
  });
  while (posix.size() > 1 && posix.back() == '/') posix.pop_back();
  return posix;
}

bool Construct(QSHFTContext engine, QSHFTObject object, QSHFTObject args, void*) {
  const CQS::Val doc(engine), user(engine), folder(engine), fileSystem(engine);
  QSHFTArgSpec specs[] = {{"doc", kQSHFTObjectType, 0, doc.handle()},
                          {"cUser", kQSHFTString, 0, user.handle()},
                          {"cDIPath", kQSHFTString, 0, folder.handle()},
                          {"cFS", kQSHFTString, kQSHFTOptionalArg, fileSystem.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!Parse(engine, kClassName, args, specs)) return false;
  const QSHeldObject docObject = doc.GetObject();
  const PDDoc pdDoc = static_cast<PDDoc>(QS().GetPrivateData(docObject.get(), kDocKey));
  if (pdDoc == nullptr)
    return Throw(engine, kClassName, kQSHFTErrWrongArgument, "doc is no document");
  const std::string place = folder.GetStdString();
  std::unique_ptr<ReviewFolder> reached;
  if (IsWebFolder(place, Given(fileSystem) ? fileSystem.GetStdString() : std::string())) {
    std::string why, url;
    if (const std::int32_t code =
            CatchHostError([&] { url = DavReviewFolder::FolderURLOf(place, why); });
        code != 0)
      why = HostErrorText(code);
    if (url.empty()) {
      ShowFolderAlert(pdDoc, IDS_COLLAB_FOLDER_NOT_PRESENT, place, FolderProblem{0, why});
      return Throw(engine, kClassName, kErrHostFailed,
                   "no WebDAV folder at \"" + place + "\": " + why);
    }
    // The store sends the user's comments, and the user's login, where the
    // script says: it answers to the rules of every script's requests.
    if (!soap::CheckAccess(engine, docObject.get(), kClassName, url)) return false;
    reached = std::make_unique<DavReviewFolder>(url);
  }
  return Run(engine, kClassName, [&] {
    if (!reached) {
      // Only the one file system of this host holds folders of the disk.
      const SXFileSys fileSys = gHost.support->DefaultFileSystem();
      const std::string posix = FolderPath(fileSys, place);
      if (posix.empty()) {
        ShowFolderAlert(pdDoc, IDS_COLLAB_FOLDER_NOT_PRESENT, place, 0);
        return Throw(engine, kClassName, kErrHostFailed, "no folder at \"" + place + "\"");
      }
      reached = std::make_unique<LocalReviewFolder>(fileSys, posix);
    }
    auto store = std::make_unique<FSVidadItore>(pdDoc, Utf16FromUtf8(user.GetStdString()),
                                                std::move(reached));
    QS().SetPrivateData(object, kNativeKey, store.release());
    QS().SetFinalizer(object, &Finalise);
    QS().AddMethod(object, "init", &Init, nullptr);
    QS().AddMethod(object, "sync", &Sync, nullptr);
    return true;
  });
}

}  // namespace

bool AddFolderStoreClass(QSHFTContext engine) {
  // An engine start hook answers false: the engine runs without the class.
  return Guarded(false, WarnOnError("give the script engine the folder store class", ""), [&] {
    QS().RegisterClass(engine, kClassName, &Construct, nullptr);
    return true;
  });
}

}  // namespace vidadi
