#include "host/script/host_library.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/runtime/core/resource_files.h"
#include "host/script/js_string.h"
#include "host/script/script_engine.h"
#include "host/script/script_errors.h"

namespace verdant {

namespace {

constexpr const char* kLibraryFolder = "scripts";
constexpr const char* kDocMethods = "HostDocMethods";

std::vector<std::filesystem::path> LibraryScripts() {
  std::vector<std::filesystem::path> scripts;
  std::error_code error;
  const std::filesystem::path folder = ResourceFolder(kHostResourceFile) / kLibraryFolder;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.path().extension() == ".js") scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

std::string Contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

void RunHostLibrary(ScriptEngine& engine) {
  for (const std::filesystem::path& script : LibraryScripts()) {
    const JsString source(Contents(script));
    const JsString name(script.string());
    JSValueRef exception = nullptr;
    JSEvaluateScript(engine.context(), source.get(), nullptr, name.get(), 1, &exception);
    if (exception != nullptr)
      std::fprintf(stderr, "verdant: the script library's %s failed: %s\n",
                   script.filename().c_str(), DescribeException(engine, exception).c_str());
  }
}

void InstallHostDocMethods(ScriptEngine& engine, JSObjectRef docObject) {
  JSContextRef context = engine.context();
  const JsString key(kDocMethods);
  const JSValueRef methods = JSObjectGetProperty(context, engine.global(), key.get(), nullptr);
  if (!JSValueIsObject(context, methods)) return;
  const JSObjectRef from = JSValueToObject(context, methods, nullptr);
  JSPropertyNameArrayRef names = JSObjectCopyPropertyNames(context, from);
  const std::size_t count = JSPropertyNameArrayGetCount(names);
  for (std::size_t i = 0; i < count; ++i) {
    JSStringRef name = JSPropertyNameArrayGetNameAtIndex(names, i);
    const JSValueRef value = JSObjectGetProperty(context, from, name, nullptr);
    JSObjectSetProperty(context, docObject, name, value, kJSPropertyAttributeDontEnum, nullptr);
  }
  JSPropertyNameArrayRelease(names);
}

}  // namespace verdant
