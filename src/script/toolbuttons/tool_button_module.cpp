/*
 * Gives scripts the methods that add and remove toolbar buttons, and the module that registers
 * them. An adding call gathers its arguments in a ScriptToolButtonSpec, picks the toolbar by the
 * kind of context the script runs in, and hands the finished button to CJSToolBar, which owns it.
 * Adding and removing build a button's full name through the same function, so the two must stay
 * in step. Host errors raised on the way are caught in each method and become script exceptions.
 */
#include "script/toolbuttons/tool_button_module.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/module/module.h"
#include "core/script/qs_val.h"
#include "core/script/stream_object.h"
#include "core/warnings/warning_channel.h"
#include "script/dialogs/agg_texts.h"
#include "script/script_methods.h"
#include "script/toolbuttons/script_tool_buttons.h"

namespace vidadi {

namespace {

constexpr std::int32_t kMaxIconSide = 20;
constexpr std::size_t kReadPiece = 2048;

const QSHFTTable& QS() { return *gHost.qshft.table; }

class CJSToolButtonModule final : public CModule {
 public:
  bool Init() override;
  bool Term() override {
    CJSToolBar::DestroyAll();
    return true;
  }
  ~CJSToolButtonModule() = default;
};

CJSToolButtonModule* gModule = nullptr;

// Returns false in every case, so that a method can throw and fail in one statement; an empty
// message is passed on as null.
bool Throw(QSHFTContext engine, const char* where, const std::string& message) {
  QS().ThrowScriptError(engine, where, kScriptErrFailed,
                        message.empty() ? nullptr : message.c_str());
  return false;
}

/// The console, start-up scripts and a batch run's own script put their
/// buttons on the application's toolbar.
bool InAppContext(QSHFTContext engine) {
  // The atoms count two by two: (App, Init), (Console, Exec) and (Batch, Exec), so Exec has to
  // stand twice. The pair of nulls closes the list, which is passed without a length.
  const SXAtom pairs[] = {host_names::gApp.Get(),
                          host_names::gInit.Get(),
                          host_names::gConsole.Get(),
                          host_names::gExec.Get(),
                          host_names::gBatch.Get(),
                          host_names::gExec.Get(),
                          kNullAtom,
                          kNullAtom};
  return QS().IsContextKind(engine, pairs, true);
}

/// The viewer document the calling script runs for, or null.
VXDoc CallingDocument(QSHFTContext engine) {
  const QSHFTObject docObject = QS().CurrentDocObject(engine);
  if (docObject == nullptr) return nullptr;
  const auto doc = static_cast<PDDoc>(QS().GetPrivateData(docObject, "PDDoc"));
  return doc == nullptr ? nullptr : gHost.verdView->DocOfPDDoc(doc);
}

/// A document's buttons carry its handle in hexadecimal before their name,
/// so that two documents may use the same name.
std::string NameFor(const std::string& name, VXDoc document) {
  if (document == nullptr) return name;
  // Two digits a byte and the closing null: 17 characters with 8-byte pointers.
  char prefix[2 * sizeof(void*) + 1] = {};
  std::snprintf(prefix, sizeof prefix, "%lx",
                static_cast<unsigned long>(
                    reinterpret_cast<std::uintptr_t>(gHost.verdView->PDDocOfDoc(document))));
  return prefix + name;
}

/// Reads the icon object's size and pixels; false for a size outside
/// 1..20 or a stream with fewer bytes than the size needs.
bool ReadIcon(const CQS::Val& value, ScriptToolButtonSpec& spec) {
  if (value.GetType() != kQSHFTObjectType) return false;
  const QSHeldObject icon = value.GetObject();
  const auto Number = [&](const char* name) {
    const CQS::Val key(value.engine(), name);
    CQS::Val read(value.engine());
    QS().GetPropertyInto(icon.get(), key.handle(), read.handle());
    const double n = QS().ValueAsNumber(read.handle());
    // NaN and infinity become -1, which the range test below rejects; NaN itself would pass that
    // test, since every comparison with it is false.
    return std::isfinite(n) ? n : -1.0;
  };
  const double width = Number("width");
  const double height = Number("height");
  // Tested before the casts, so 20.5 is refused while 1.5 passes and becomes 1. The bound also
  // keeps the byte count at 20 * 20 * 4 = 1600 or less.
  if (width < 1 || height < 1 || width > kMaxIconSide || height > kMaxIconSide) return false;
  spec.iconWidth = static_cast<std::int32_t>(width);
  spec.iconHeight = static_cast<std::int32_t>(height);
  bool needsClose = false;
  const SXStream stream = GetStreamFromScriptObject(icon.get(), &needsClose);
  if (stream == nullptr) return false;
  const std::size_t needed = static_cast<std::size_t>(spec.iconWidth * spec.iconHeight) * 4;
  spec.iconPixels.assign(needed, 0);
  std::size_t have = 0;
  const std::int32_t error = CatchHostError([&] {
    // A read may deliver less than asked, so the loop goes on behind the bytes it has until the
    // icon is full or a read gives 0. A 16 by 16 icon needs 1024 bytes; what follows them in the
    // stream is not read.
    while (have < needed) {
      const std::size_t read = gHost.support->ReadFile(spec.iconPixels.data() + have, 1,
                                                       std::min(kReadPiece, needed - have), stream);
      if (read == 0) break;
      have += read;
    }
  });
  // Stands outside the guarded read so that the stream is closed after a failed read too.
  if (needsClose) gHost.support->CloseStream(stream);
  if (error != 0)
    Warn({"read the icon of a script's tool button", spec.name, ReasonOfHostError(error)});
  if (error != 0 || have < needed) {
    spec.iconPixels.clear();
    return false;
  }
  return true;
}

bool AddToolButton(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result, void*) {
  constexpr const char* kWhere = "addToolButton";
  const CQS::Val name(engine), icon(engine), exec(engine), enable(engine), marked(engine),
      tooltip(engine), position(engine, std::int32_t{-1}), label(engine);
  QSHFTArgSpec specs[] = {{"cName", kQSHFTString, 0, name.handle()},
                          {"oIcon", kQSHFTObjectType, kQSHFTOptionalArg, icon.handle()},
                          {"cExec", kQSHFTString, 0, exec.handle()},
                          {"cEnable", kQSHFTString, kQSHFTOptionalArg, enable.handle()},
                          {"cMarked", kQSHFTString, kQSHFTOptionalArg, marked.handle()},
                          {"cTooltext", kQSHFTString, kQSHFTOptionalArg, tooltip.handle()},
                          {"nPos", kQSHFTNumber, kQSHFTOptionalArg, position.handle()},
                          {"cLabel", kQSHFTString, kQSHFTOptionalArg, label.handle()},
                          {nullptr, 0, 0, nullptr}};
  if (!ParseScriptArguments(engine, kWhere, args, specs)) return false;
  bool answer = false;
  // A return in here leaves only the lambda, so answer carries success out; it stays false after a
  // Throw as well as after a host error.
  const std::int32_t error = CatchHostError([&] {
    const bool app = InAppContext(engine);
    const VXDoc document = CallingDocument(engine);
    // The context alone picks the toolbar, while the document gives the prefix: a call from an
    // application context that has a document still goes to the application's toolbar, under a
    // prefixed name.
    CJSToolBar& toolbar = CJSToolBar::Get(!app);
    ScriptToolButtonSpec spec;
    // Set before the icon is read, because ReadIcon names the button in its warning.
    spec.name = NameFor(name.GetStdString(), document);
    spec.commandName = name.GetStdString();
    if (toolbar.Find(spec.name) != nullptr) {
      Throw(engine, kWhere, LocalizedUtf8(IDS_BAD_TOOLBUTTON_NAME));
      return;
    }
    // Without a document such a button would have no owner to show with or to be removed with.
    if (!app && document == nullptr) {
      Throw(engine, kWhere, {});
      return;
    }
    if (IsGiven(icon) && !ReadIcon(icon, spec)) {
      Throw(engine, kWhere, LocalizedUtf8(IDS_BAD_ICON));
      return;
    }
    spec.exec = exec.GetStdString();
    if (IsGiven(enable)) spec.enable = enable.GetStdString();
    if (IsGiven(marked)) spec.marked = marked.GetStdString();
    if (IsGiven(tooltip)) spec.tooltip = tooltip.GetStdString();
    if (IsGiven(label)) spec.label = label.GetStdString();
    spec.document = document;  // a button of a document's script shows with it alone
    // Taken from the calling context and not from an argument, so a document's script cannot claim
    // it.
    spec.madeByTrustedScript = app;
    const double at = QS().ValueAsNumber(position.handle());
    // Clamping keeps the cast within range: -7 becomes -1 (the end), 2.7 becomes 2, and NaN or
    // infinity counts as -1.
    const auto place =
        std::isfinite(at) ? static_cast<std::int32_t>(std::clamp(at, -1.0, 1e6)) : -1;
    toolbar.Insert(std::make_unique<CJSToolButton>(std::move(spec)), place);
    answer = true;
  });
  if (error != 0) return Throw(engine, kWhere, HostErrorText(error));
  // The lambda has thrown its own script exception already, so none is added here.
  if (!answer) return false;
  QS().SetValueBool(result, true);
  return true;
}

bool RemoveToolButton(QSHFTContext engine, QSHFTObject, QSHFTObject args, QSHFTValue result,
                      void*) {
  constexpr const char* kWhere = "removeToolButton";
  const CQS::Val name(engine);
  QSHFTArgSpec specs[] = {{"cName", kQSHFTString, 0, name.handle()}, {nullptr, 0, 0, nullptr}};
  if (!ParseScriptArguments(engine, kWhere, args, specs)) return false;
  bool removed = false;
  const std::int32_t error = CatchHostError([&] {
    const std::string named = NameFor(name.GetStdString(), CallingDocument(engine));
    // The document toolbar is searched only when the application's had no such button, so one call
    // removes from one toolbar. The prefix keeps a document's script from naming another
    // document's button.
    removed =
        CJSToolBar::Get(false).RemoveByName(named) || CJSToolBar::Get(true).RemoveByName(named);
  });
  if (error != 0) return Throw(engine, kWhere, HostErrorText(error));
  if (!removed) return Throw(engine, kWhere, LocalizedUtf8(IDS_CANT_FIND_TOOLBUTTON));
  QS().SetValueBool(result, true);
  return true;
}

constexpr AppMethod kAppMethods[] = {
    {"addToolButton", &AddToolButton}, {"removeToolButton", &RemoveToolButton}, {nullptr, nullptr}};

bool CJSToolButtonModule::Init() {
  AddMethodsToEveryApp(kAppMethods);
  return true;
}

}  // namespace

bool CreateJSToolButtonModule() {
  if (gModule == nullptr) gModule = new CJSToolButtonModule();
  return true;
}

bool DestroyJSToolButtonModule() {
  // Term destroys the buttons as well, so DestroyAll has to bear a second call.
  CJSToolBar::DestroyAll();
  delete gModule;
  gModule = nullptr;
  return true;
}

}  // namespace vidadi
