/*
 * Finds the scripts that PDF and FDF files carry and runs them against a document. Document-level
 * scripts come from the name tree when a document opens; FDF scripts come by key, before or after
 * an import. Both paths turn script objects into UTF-8 source and meet in RunOwnScripts, which
 * gives each script its own event and a time limit. StartDocumentScripts connects both paths and
 * must run before the first document is opened.
 */
#include "host/script/document_scripts.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>
#include <qpdf/QUtil.hh>

#include <cstdio>
#include <string_view>

#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/opening/fdf_opening.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/notification_center.h"
#include "host/script/doc_objects.h"
#include "host/script/object_handles.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"
#include "host/script/script_events.h"

namespace verdant {

namespace {

// Before the plug-ins' handlers: a review document's scripts set up what
// the plug-in looks for when it hears the document opened.
constexpr std::int32_t kDocumentScriptsPriority = 1000;

/// A PDF text string (UTF-16BE with its mark, else PDFDocEncoding) as UTF-8.
std::string TextStringUtf8(const std::string& bytes) {
  // The casts matter where char is signed: there the byte 0xFE would compare as -2 and the mark
  // would never match.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFE &&
      static_cast<unsigned char>(bytes[1]) == 0xFF)
    return QUtil::utf16_to_utf8(bytes);
  // A UTF-8 mark is accepted too and dropped, so that it does not become part of the text.
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
  return QUtil::pdf_doc_to_utf8(bytes);
}

/// The text of a script object: a string, a stream, or an array of them.
std::string ScriptText(QPDFObjectHandle script) {
  // An object of any other kind gives "", which the callers skip. Arrays may nest, since each item
  // goes through this function again.
  if (script.isString()) return TextStringUtf8(script.getStringValue());
  if (script.isStream()) {
    const std::shared_ptr<Buffer> data = script.getStreamData(qpdf_dl_generalized);
    return TextStringUtf8(
        std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
  }
  if (script.isArray()) {
    std::string joined;
    for (int i = 0; i < script.getArrayNItems(); ++i) {
      // The line break keeps a line comment at the end of one piece from swallowing the start of
      // the next: "a" and "b" become "a\nb". Empty pieces at the front add no break.
      if (!joined.empty()) joined += "\n";
      joined += ScriptText(script.getArrayItem(i));
    }
    return joined;
  }
  return {};
}

/// The script of a JavaScript action, or "" for another action.
std::string ActionScript(QPDFObjectHandle action) {
  if (!action.isDictionary()) return {};
  QPDFObjectHandle kind = action.getKey("/S");
  if (!kind.isName() || kind.getName() != "/JavaScript") return {};
  return ScriptText(action.getKey("/JS"));
}

std::string OriginOf(PDDoc doc) {
  try {
    return ModelDocumentOf(doc, "running a document's scripts").path();
  } catch (const HostError&) {
    return "the document";  // a document without a file is named so
  }
}

void OnDocDidOpen(const VerdNotice* notice, void*) {
  if (notice == nullptr || notice->document == nullptr) return;
  // Errors stop here and go to stderr, so that they do not reach the code that sent the notice.
  try {
    RunDocumentLevelScripts(notice->document);
  } catch (const HostError& error) {
    // The document opens all the same; its scripts are its own business.
    std::fprintf(stderr, "verdant: the scripts of %s did not run: %s\n",
                 OriginOf(notice->document).c_str(), error.detail().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "verdant: the scripts of %s did not run: %s\n",
                 OriginOf(notice->document).c_str(), error.what());
  }
}

/// Sets the engine's time limit for the scope when it has none.
class StOwnScriptTimeLimit {
 public:
  explicit StOwnScriptTimeLimit(ScriptEngine& engine) : engine_(engine) {
    // A limit already in force is kept, and set_ stays false so that the destructor leaves it
    // alone. With nested scopes only the outermost sets and clears the limit.
    if (engine_.timeLimit() > 0) return;
    engine_.SetTimeLimit(kOwnScriptTimeLimit);
    set_ = true;
  }
  ~StOwnScriptTimeLimit() {
    if (set_) engine_.SetTimeLimit(0);
  }
  StOwnScriptTimeLimit(const StOwnScriptTimeLimit&) = delete;
  StOwnScriptTimeLimit& operator=(const StOwnScriptTimeLimit&) = delete;

 private:
  ScriptEngine& engine_;
  bool set_ = false;
};

void RunOpenedFdfScripts(PDDoc target, ZilDoc fdf, bool afterImport) {
  RunFdfScripts(target, fdf, afterImport, "the FDF file");
}

}  // namespace

void RunFdfScripts(PDDoc doc, ZilDoc fdf, bool afterImport, const std::string& origin) {
  const std::initializer_list<const char*> before = {"Before"};
  const std::initializer_list<const char*> after = {"Doc", "After", "AfterPermsReady"};
  // The order of the keys is the order of running: after an import, the named "Doc" scripts run
  // before "After" and "AfterPermsReady". Each event is marked as coming from a file.
  for (const char* key : afterImport ? after : before)
    RunOwnScripts(doc, FdfScripts(fdf, key), "External", "Exec", origin, kQSHFTEventFromFile);
}

std::vector<OwnScript> DocumentLevelScripts(PDDoc doc) {
  std::vector<OwnScript> scripts;
  // Outside the try block, so a document that is not open raises to the caller, while damage
  // inside the file is only reported.
  QPDF& pdf = ModelDocumentOf(doc, "reading a document's scripts").low().pdf();
  try {
    QPDFObjectHandle names = pdf.getRoot().getKey("/Names");
    if (!names.isDictionary()) return scripts;
    QPDFObjectHandle tree = names.getKey("/JavaScript");
    if (!tree.isDictionary()) return scripts;
    QPDFNameTreeObjectHelper helper(tree, pdf);
    // Scripts gathered before a damaged entry are kept and returned. Entries that are not
    // JavaScript actions, or have no source, are left out.
    for (auto entry = helper.begin(); entry != helper.end(); ++entry) {
      std::string source = ActionScript(entry->second);
      if (!source.empty()) scripts.push_back({TextStringUtf8(entry->first), std::move(source)});
    }
  } catch (const std::exception& damaged) {
    std::fprintf(stderr, "verdant: the document-level scripts of %s are damaged: %s\n",
                 OriginOf(doc).c_str(), damaged.what());
  }
  return scripts;
}

std::vector<OwnScript> FdfScripts(ZilDoc fdf, const char* key) {
  std::vector<OwnScript> scripts;
  QPDFObjectHandle entries = DocumentOf(fdf, "reading an FDF file's scripts")
                                 .pdf()
                                 .getRoot()
                                 .getKey("/FDF")
                                 .getKey("/JavaScript");
  if (!entries.isDictionary()) return scripts;
  const std::string wanted = key;
  QPDFObjectHandle value = entries.getKey("/" + wanted);
  if (wanted == "Doc") {
    // Pairs of a name and its script.
    if (!value.isArray()) return scripts;
    // A last name without a script is dropped: with three items only the pair at 0 and 1 is read,
    // as 2 + 1 is not below 3.
    for (int i = 0; i + 1 < value.getArrayNItems(); i += 2) {
      QPDFObjectHandle name = value.getArrayItem(i);
      std::string source = ScriptText(value.getArrayItem(i + 1));
      if (!source.empty())
        scripts.push_back(
            {name.isString() ? TextStringUtf8(name.getStringValue()) : "Doc", std::move(source)});
    }
    return scripts;
  }
  // The other keys hold a single script, which takes the key as its name.
  std::string source = ScriptText(value);
  if (!source.empty()) scripts.push_back({wanted, std::move(source)});
  return scripts;
}

namespace {

// Set once and not cleared again, so it speaks for the whole life of the process, not for one
// document.
bool gFileScriptsRan = false;

}  // namespace

bool CommentsFileScriptsRan() { return gFileScriptsRan; }

// Runs the scripts in order and answers how many completed. One that fails is reported and the
// next still runs.
int RunOwnScripts(PDDoc doc, const std::vector<OwnScript>& scripts, const char* eventType,
                  const char* eventName, const std::string& origin, const char* mark) {
  // Leaves before the engine and the Doc object are asked for, so a document without scripts does
  // not cause its Doc object to be made or its init hooks to run.
  if (scripts.empty()) return 0;
  // Noted before anything runs, so a script that later fails counts as well.
  if (mark != nullptr && std::string_view(mark) == kQSHFTEventFromFile) gFileScriptsRan = true;
  ScriptEngine& engine = AppEngine();
  const JSObjectRef self = DocObjectFor(doc);
  const StOwnScriptTimeLimit limit(engine);
  int ran = 0;
  for (const OwnScript& script : scripts) {
    // A new event for each script, so a mark or script name put in its cabinet belongs to that
    // script alone.
    const JSObjectRef event = engine.events().New(eventType, eventName);
    engine.events().Isolate(event);
    if (mark != nullptr) cabinet_ops::PutInt(ScriptEvents::CabinetOf(engine, event), mark, 1);
    engine.events().AttachDoc(event, self);
    // A document-level script is known by its key in the document's name
    // tree, so that it can ask to be removed (a review's "selfDestruct").
    if (std::string_view(eventType) == "Doc")
      cabinet_ops::PutString(ScriptEvents::CabinetOf(engine, event), kQSHFTDocScriptNameKey,
                             script.name.c_str());
    // The name shown in error reports: origin "a.pdf" and script "init" give "a.pdf (init)".
    const std::string name = origin + " (" + script.name + ")";
    const bool done = qshft_ops::RunScript(engine.handle(), script.source.c_str(), name.c_str(), 1,
                                           HandleOf(event), HandleOf(self), nullptr);
    if (done) {
      ++ran;
      continue;
    }
    // Taking the error also removes it from the engine, so it is not mistaken for a failure of the
    // next script.
    const JSValueRef exception = engine.TakePending();
    std::fprintf(stderr, "verdant: a script of %s failed: %s\n", name.c_str(),
                 exception != nullptr ? DescribeException(engine, exception).c_str() : "no reason");
  }
  return ran;
}

// The event type "Doc" makes RunOwnScripts record each script's name tree key in its event.
int RunDocumentLevelScripts(PDDoc doc) {
  return RunOwnScripts(doc, DocumentLevelScripts(doc), "Doc", "Open", OriginOf(doc));
}

void StartDocumentScripts() {
  fdf_opening::SetFDFScriptRunner(&RunOpenedFdfScripts);
  RegisterNotification(VerdNotification::kDocDidOpen, nullptr,
                       WrapCallback(nullptr, ToVerdProc(&OnDocDidOpen)), nullptr,
                       kDocumentScriptsPriority);
}

}  // namespace verdant
