/*
 * Gives scripts a method that migrates comments from a document file. RegisterFeatClass adds a
 * hook that registers the class in each engine as it starts, and InstallMigrateMethod attaches
 * MigrateFrom to a Doc object. A call goes through argument parsing, the class check and the
 * refusal of document scripts before the path is opened. Host errors are turned into script
 * errors, while a migration that merely did not take place gives the script false.
 */
#include "features/migrate/migrate_script_method.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/script/annot_script_errors.h"
#include "core/script/qs_val.h"
#include "core/warnings/warning_channel.h"
#include "features/migrate/migrate_vidadi.h"

namespace vidadi {

namespace {

// The key under which a Doc object's private data holds its PDDoc.
constexpr const char* kDocKey = "PDDoc";
constexpr const char* kFeatClass = "Feat";
constexpr const char* kWhere = "migrateVidadiFrom";
/// The script error of a first argument that is not a Feat object.
constexpr std::int32_t kNotFeat = 1;

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// The POSIX path of a device-independent path text.
std::string PathOf(const std::string& diPath) {
  const SXFileSys fileSys = gHost.support->DefaultFileSystem();
  const SXPath path =
      gHost.support->MakePath(fileSys, host_names::gDIPath.Get(), diPath.c_str(), nullptr);
  char* text = gHost.support->PathToCString(fileSys, path);
  // The text is copied before the host's buffer is freed; a path without text becomes an empty
  // string.
  std::string answer = text == nullptr ? "" : text;
  gHost.support->Free(text);
  gHost.support->ReleasePath(fileSys, path);
  return answer;
}

/// A document opened unshown for a scope.
class StOpenedDoc {
 public:
  explicit StOpenedDoc(const std::string& path) : doc_(gHost.forms->OpenDocFile(path.c_str())) {}
  ~StOpenedDoc() {
    // A failed close becomes a warning, since an error must not leave a destructor.
    WarnOfHostError("close the migrated document", "", [&] { gHost.pdModel->CloseDoc(doc_); });
  }
  // A copy would close the same document a second time.
  StOpenedDoc(const StOpenedDoc&) = delete;
  StOpenedDoc& operator=(const StOpenedDoc&) = delete;
  PDDoc get() const { return doc_; }

 private:
  PDDoc doc_;
};

bool IsFeat(const CQS::Val& value) {
  // The type is tested first because a class can be asked of an object value only.
  if (value.GetType() != kQSHFTObjectType) return false;
  const char* name = QS().ClassName(QS().ValueClass(value.handle()));
  return name != nullptr && std::strcmp(name, kFeatClass) == 0;
}

bool MigrateFrom(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result,
                 void*) {
  const CQS::Val feat(engine);
  const CQS::Val path(engine);
  // Starts as false, which is the value used when the script leaves out the optional argument.
  const CQS::Val assume(engine, false);
  // The parser writes through these handles into the three values above; the row with the null
  // name ends the table.
  QSHFTArgSpec specs[] = {{"Feat", kQSHFTObjectType, 0, feat.handle()},
                          {"cDIPath", kQSHFTString, 0, path.handle()},
                          {"bAssumeAuthorship", kQSHFTBoolean, kQSHFTOptionalArg, assume.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!ParseAnnotArguments(engine, kWhere, args, specs)) return false;
  if (!IsFeat(feat)) {
    QS().ThrowScriptError(engine, kWhere, kNotFeat, kFeatClass);
    return false;
  }
  // The scripts a document (or a comments file) carries name no file of
  // the user's to read, as for importing comments.
  if (QS().InOwnDocumentScript(engine)) {
    QS().ThrowScriptError(engine, kWhere, kAnnotErrRefused,
                          "is not allowed in the scripts a document carries");
    return false;
  }
  const auto destination = static_cast<PDDoc>(QS().GetPrivateData(self, kDocKey));
  if (destination == nullptr) return ThrowAnnotScriptError(engine, kWhere, kAnnotErrFailed);
  bool migrated = false;
  // The opened document lives inside this lambda, so it is closed before the error code is
  // examined and before any script error is raised. The list of made comments is dropped with it;
  // the script learns just the boolean.
  const std::int32_t error = CatchHostError([&] {
    const StOpenedDoc source(PathOf(path.GetStdString()));
    std::vector<CPDAnnot*> made;
    migrated = MigrateVidadi(source.get(), destination, assume.GetBool(), made);
  });
  if (error != 0) {
    const std::string why = "the comments could not be migrated: " + HostErrorText(error);
    return ThrowAnnotScriptError(engine, kWhere, kAnnotErrFailed, why.c_str());
  }
  QS().SetValueBool(result, migrated);
  return true;
}

// Builds nothing into the object: its class alone is what IsFeat checks.
bool ConstructFeat(QSHFTContext, QSHFTObject, QSHFTObject, void*) { return true; }

bool OnEngineStart(QSHFTContext engine, void*) {
  // An engine hook must not raise; a context without the class has no migrate().
  return Guarded(false, WarnOnError("give the script engine the migrate() class", ""), [&] {
    QS().RegisterClass(engine, kFeatClass, &ConstructFeat, nullptr);
    return true;
  });
}

}  // namespace

bool RegisterFeatClass() {
  return Guarded(false, WarnOnError("register the migrate() class", ""), [] {
    // The class is registered per engine context, from the hook, so here only the hook is added.
    QS().AddEngineInitHook(&OnEngineStart, nullptr, nullptr);
    return true;
  });
}

void InstallMigrateMethod(QSHFTObject docObject) {
  QS().AddMethod(docObject, kWhere, &MigrateFrom, nullptr);
}

}  // namespace vidadi
