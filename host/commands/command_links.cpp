/*
 * Runs commands from links of the form verdant:Name?key=value&key=value. A link is parsed in full
 * first, then its handler is looked up and asked through Describe whether it takes links, and only
 * then is it run, with the parameters as strings in a cabinet. A refusal at any of the earlier
 * stages raises kErrBadParameter, so nothing runs from a link that is partly wrong.
 */
#include "host/commands/command_links.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "host/commands/command_handlers.h"
#include "host/records/view_ops.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/script/doc_objects.h"
#include "host/script/object_handles.h"
#include "host/script/qshft_ops.h"
#include "host/script/script_engine.h"

namespace verdant {

namespace {

constexpr std::string_view kScheme = "verdant:";
constexpr const char* kLinkKey = "IsURLCommand";  // what a handler says to take links

[[noreturn]] void Refuse(const std::string& why) { RaiseError(kErrBadParameter, why); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// Decodes the escapes once: "%2541" is "%41", never "A".
std::string Unescape(std::string_view text, const std::string& what) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Both digits must lie inside the text: in "%4" the size is 2, and 0 + 2 < 2 fails.
    const bool room = i + 2 < text.size();
    const int high = room ? HexValue(text[i + 1]) : -1;
    const int low = room ? HexValue(text[i + 2]) : -1;
    if (high < 0 || low < 0)
      Refuse(what + " has a percent sign without two hexadecimal digits after it");
    // For "%41" this gives 4 * 16 + 1 = 65, the letter A in ASCII.
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Values are later handed over as C strings, which a zero byte would cut short.
  if (decoded.find('\0') != std::string::npos) Refuse(what + " holds a zero byte");
  return decoded;
}

bool IsNameCharacter(unsigned char c) { return std::isalnum(c) != 0 || c == '_'; }

/// The front window's document, else the running script's, else none.
PDDoc LinkDocument() {
  if (const VXDoc front = view_ops::GetActiveDoc())
    if (const PDDoc doc = view_ops::PDDocOfDoc(front)) return doc;
  ScriptEngine& engine = AppEngine();
  if (const QSHFTObject object = qshft_ops::CurrentDocObject(engine.handle()))
    return DocumentOfObject(engine, ObjectOf(object));
  // Unlike a command run by name, a link may go on without a document; the handler's run then
  // holds a null one.
  return nullptr;
}

struct CabinetDeleter {
  void operator()(SXCabinetRec* cabinet) const { cabinet_ops::DestroyCabinet(cabinet); }
};
using OwnedCabinet = std::unique_ptr<SXCabinetRec, CabinetDeleter>;

// Asks through a run of its own, destroyed on return, so cabinets stored in it do not reach the
// real run. A handler that leaves the key out takes no links.
bool TakesLinks(const VerdCommandHandler& handler, PDDoc doc) {
  HostCommandRun probe(handler, doc);
  const OwnedCabinet query(cabinet_ops::NewCabinet());
  handler.Describe(probe.handle(), query.get());
  return cabinet_ops::GetBool(query.get(), kLinkKey, false);
}

}  // namespace

bool IsCommandLink(const std::string& text) {
  return text.size() >= kScheme.size() &&
         std::equal(kScheme.begin(), kScheme.end(), text.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

CommandLink ParseCommandLink(const std::string& text) {
  if (text.size() > kMaxCommandLinkBytes)
    Refuse("it is " + std::to_string(text.size()) + " bytes long, more than the " +
           std::to_string(kMaxCommandLinkBytes) + " a link may have");
  if (!IsCommandLink(text)) Refuse("it does not begin with \"verdant:\"");
  const std::string_view rest = std::string_view(text).substr(kScheme.size());
  const std::size_t question = rest.find('?');
  CommandLink link;
  // Without a question mark the length is npos and the whole rest is the name. Escapes are not
  // decoded here, so a percent sign in the name is refused below.
  link.command = std::string(rest.substr(0, question));
  if (link.command.empty()) Refuse("it names no command");
  if (!std::all_of(link.command.begin(), link.command.end(),
                   [](char c) { return IsNameCharacter(static_cast<unsigned char>(c)); }))
    Refuse("\"" + link.command + "\" is not the name of a command");
  if (question == std::string_view::npos) return link;
  std::string_view query = rest.substr(question + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;  // "a=1&&b=2"
    // Splits at the first equals sign and before decoding, so "a=b=c" gives a the value "b=c", and
    // "%26" or "%3D" can put an ampersand or equals sign in a value.
    const std::size_t equals = pair.find('=');
    const std::string key = Unescape(pair.substr(0, equals), "a parameter's name");
    if (key.empty()) Refuse("a parameter has no name");
    const std::string value =
        equals == std::string_view::npos
            ? std::string()
            : Unescape(pair.substr(equals + 1), "the parameter \"" + key + "\"");
    // Compares decoded names, so "a=1&%61=2" is refused as well.
    for (const auto& [given, ignored] : link.parameters)
      if (given == key) Refuse("the parameter \"" + key + "\" is given twice");
    link.parameters.emplace_back(key, value);
  }
  return link;
}

void OpenCommandLink(const std::string& text) {
  const CommandLink link = ParseCommandLink(text);
  const VerdCommandHandler* handler = FindCommandHandler(link.command);
  const PDDoc doc = LinkDocument();
  if (handler == nullptr || !TakesLinks(*handler, doc))
    Refuse("there is no command \"" + link.command + "\" that a link can run");
  const OwnedCabinet params(cabinet_ops::NewCabinet());
  for (const auto& [key, value] : link.parameters)
    cabinet_ops::PutString(params.get(), key.c_str(), value.c_str());
  HostCommandRun run(*handler, doc);
  // No dialog is shown, and as a cabinet is passed even when the link has no parameters, Prepare
  // is skipped.
  run.ExecuteAsked(link.command, params.get(), false);
}

}  // namespace verdant
