/*
 * Runs the host's JavaScript library in an engine and then locks the globals it created.
 * RunHostLibrary notes the global names, evaluates the scripts in path order while collecting the
 * names they declare, and hands both sets to FixLibraryGlobals. The other two entry points read
 * the HostDocMethods table from the global object, one to copy its entries onto a Doc object and
 * one to list their names, so they find something only after the library has run. Library failures
 * are printed to standard error and do not stop the remaining scripts.
 */
#include "host/script/host_library.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/core/resource_files.h"
#include "host/script/js_string.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"

namespace verdant {

namespace {

constexpr const char* kLibraryFolder = "scripts";
constexpr const char* kDocMethods = "HostDocMethods";

// With the error code overload, a missing folder gives an empty list instead of an exception.
std::vector<std::filesystem::path> LibraryScripts() {
  std::vector<std::filesystem::path> scripts;
  std::error_code error;
  const std::filesystem::path folder = ResourceFolder(kHostResourceFile) / kLibraryFolder;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".js") scripts.push_back(entry.path());
  // A directory is listed in no fixed order, so sorting is what makes the run order the same
  // everywhere. Paths compare by character, not by number: "10.js" runs before "9.js".
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

// A file that cannot be opened gives an empty string, which then runs as an empty script. Binary
// mode keeps line ends as they are in the file.
std::string Contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

/// The names of the global object's own properties.
std::set<std::string> GlobalNames(ScriptEngine& engine) {
  std::set<std::string> names;
  // Declared variables are listed by enumeration alone.
  const JsString script(
      "(function (g) { var n = Object.getOwnPropertyNames(g); for (var k in g) n.push(k);"
      " return n.join('\\n'); })(this)");
  const JSValueRef joined =
      JSEvaluateScript(engine.context(), script.get(), nullptr, nullptr, 1, nullptr);
  // If the script itself failed, the set is empty. The names come back as one text with a line for
  // each, and the set merges those found by both listings.
  std::istringstream lines(joined != nullptr ? ToUtf8(engine.context(), joined, nullptr) : "");
  for (std::string name; std::getline(lines, name);) names.insert(name);
  return names;
}

// The scan knows ASCII names only, so the library's top-level variables have to keep to these
// characters to be found.
bool StartsName(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$';
}
bool InName(char c) { return StartsName(c) || (c >= '0' && c <= '9'); }

/// The names a library script declares at its top level ("var Name" at the
/// start of a line): the engine lists such globals neither as own names nor by
/// enumeration. A plain scan: this runs at every start, over every library line.
void AddDeclaredNames(std::string_view source, std::set<std::string>& names) {
  constexpr std::string_view kVar = "var ";
  for (std::size_t line = 0; line < source.size();) {
    // The last line may lack a newline; find then gives npos, and min turns that into the end of
    // the text.
    const std::size_t end = std::min(source.find('\n', line), source.size());
    const std::string_view text = source.substr(line, end - line);
    // "var Foo = 1;" starts its name at 4; `last` moves from 5 to the space at 7, so substr(4, 3)
    // gives "Foo". An indented "var" is passed over as not being top level, and "var a, b" yields
    // only "a".
    if (text.starts_with(kVar) && text.size() > kVar.size() && StartsName(text[kVar.size()])) {
      std::size_t last = kVar.size() + 1;
      while (last < text.size() && InName(text[last])) ++last;
      names.emplace(text.substr(kVar.size(), last - kVar.size()));
    }
    line = end + 1;
  }
}

/// Fixes what the library put on the global object: its functions and
/// tables (HostDocMethods, say) are what the plug-in calls, with the
/// program's trust, so no script, a document's least of all, may replace
/// them or add to a table. Scripts still read and call them.
void FixLibraryGlobals(ScriptEngine& engine, const std::set<std::string>& before,
                       const std::set<std::string>& declared) {
  // A table is frozen first, then the global that holds it is locked. Accessors are skipped,
  // because defining `writable` on one would turn it into a plain value and lose its getter. A
  // `var` global is already non-configurable, but JavaScript still lets its `writable` go from
  // true to false.
  const JsString fix(
      "(function (global, name) {\n"
      "  var value = global[name];\n"
      "  if (value !== null && typeof value === 'object') Object.freeze(value);\n"
      "  var held = Object.getOwnPropertyDescriptor(global, name);\n"
      "  if (held && 'value' in held && (held.configurable || held.writable))\n"
      "    Object.defineProperty(global, name, { writable: false, configurable: false });\n"
      "})");
  const JSValueRef fixer =
      JSEvaluateScript(engine.context(), fix.get(), nullptr, nullptr, 1, nullptr);
  if (fixer == nullptr || !JSValueIsObject(engine.context(), fixer)) return;
  const JSObjectRef function = JSValueToObject(engine.context(), fixer, nullptr);
  // Joins the names from the scan with those that appeared since the snapshot. Globals from
  // before, such as `console`, stay as they are unless the library declares them itself.
  std::set<std::string> added = declared;
  for (const std::string& name : GlobalNames(engine))
    if (!before.contains(name)) added.insert(name);
  for (const std::string& name : added) {
    const JsString key(name);
    const JSValueRef arguments[] = {engine.global(),
                                    JSValueMakeString(engine.context(), key.get())};
    // Fresh for each name, so one global that cannot be fixed is reported and the rest are still
    // handled.
    JSValueRef exception = nullptr;
    JSObjectCallAsFunction(engine.context(), function, nullptr, 2, arguments, &exception);
    if (exception != nullptr)
      std::fprintf(stderr, "verdant: the script library's %s could not be fixed: %s\n",
                   name.c_str(), DescribeException(engine, exception).c_str());
  }
}

}  // namespace

void RunHostLibrary(ScriptEngine& engine) {
  // Has to come before the first script. Names the library had already added would otherwise count
  // as old and be left open to replacement.
  const std::set<std::string> before = GlobalNames(engine);
  std::set<std::string> declared;
  for (const std::filesystem::path& script : LibraryScripts()) {
    const std::string text = Contents(script);
    // Collected even if the script then fails: a `var` exists from the start of the run, so it
    // needs fixing too. If the text did not parse, the global is absent and the fixer finds
    // nothing to lock.
    AddDeclaredNames(text, declared);
    const JsString source(text);
    const JsString name(script.string());
    JSValueRef exception = nullptr;
    JSEvaluateScript(engine.context(), source.get(), nullptr, name.get(), 1, &exception);
    if (exception != nullptr)
      std::fprintf(stderr, "verdant: the script library's %s failed: %s\n",
                   script.filename().c_str(), DescribeException(engine, exception).c_str());
  }
  // Only after the last script, since a later script may still add to a table an earlier one made,
  // which freezing would prevent.
  FixLibraryGlobals(engine, before, declared);
}

// Gives a Doc object the library's methods by copying each enumerable entry of the table. The
// functions themselves are shared between documents, and DontEnum keeps them out of a for-in over
// the document. Without the table, the object is left unchanged.
void InstallHostDocMethods(ScriptEngine& engine, JSObjectRef docObject) {
  JSContextRef context = engine.context();
  const JsString key(kDocMethods);
  const JSValueRef methods = JSObjectGetProperty(context, engine.global(), key.get(), nullptr);
  if (!JSValueIsObject(context, methods)) return;
  const JSObjectRef from = JSValueToObject(context, methods, nullptr);
  JSPropertyNameArrayRef names = JSObjectCopyPropertyNames(context, from);
  const std::size_t count = JSPropertyNameArrayGetCount(names);
  for (std::size_t i = 0; i < count; ++i) {
    // Borrowed from the name array: it must not be released here, nor used after the array is.
    JSStringRef name = JSPropertyNameArrayGetNameAtIndex(names, i);
    const JSValueRef value = JSObjectGetProperty(context, from, name, nullptr);
    JSObjectSetProperty(context, docObject, name, value, kJSPropertyAttributeDontEnum, nullptr);
  }
  // The array came from a Copy function, so this code owns it and has to release it.
  JSPropertyNameArrayRelease(names);
}

JSValueRef HostDocMethodNames(ScriptEngine& engine) {
  JSContextRef context = engine.context();
  const JsString key(kDocMethods);
  const JSValueRef methods = JSObjectGetProperty(context, engine.global(), key.get(), nullptr);
  // Without the table the answer is an empty array and not undefined, so a caller can loop over it
  // unchecked.
  if (!JSValueIsObject(context, methods)) return JSObjectMakeArray(context, 0, nullptr, nullptr);
  JSPropertyNameArrayRef names =
      JSObjectCopyPropertyNames(context, JSValueToObject(context, methods, nullptr));
  std::vector<JSValueRef> values;
  for (std::size_t i = 0; i < JSPropertyNameArrayGetCount(names); ++i)
    values.push_back(JSValueMakeString(context, JSPropertyNameArrayGetNameAtIndex(names, i)));
  JSPropertyNameArrayRelease(names);
  return JSObjectMakeArray(context, values.size(), values.data(), nullptr);
}

}  // namespace verdant
