/*
 * Lets scripts read and write host streams as hexadecimal text, and lets host code read from a
 * script object as if it were a stream. The stream pointer lives in the object's private data,
 * where null means there is nothing to read, write or close. GetStreamFromScriptObject hands out
 * that pointer when there is one; otherwise it builds a stream whose reads call the object's own
 * read method and decode its answer. Host errors inside the script methods become script errors
 * before control returns to the engine.
 */
#include "core/script/stream_object.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/script/hex_text.h"
#include "core/script/qs_guarded.h"
#include "core/script/qs_held_object.h"
#include "core/script/qs_val.h"
#include "core/script/script_calls.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

namespace {

constexpr const char* kStreamKey = "SXStm";
constexpr std::int32_t kDefaultReadBytes = 4096;
// A script may ask for any count; the buffer a single read makes is bounded.
constexpr std::int32_t kMaxReadBytes = 1 << 24;
constexpr std::size_t kMessageSize = 256;

const QSHFTTable& QS() { return *gHost.qshft.table; }

SXStream StreamOf(QSHFTObject object) {
  return static_cast<SXStream>(QS().GetPrivateData(object, kStreamKey));
}

/// Runs a method's body; a host error becomes script error 12 under the
/// method's name and the method fails.
template <typename Body>
bool ScriptMethod(QSHFTContext engine, const char* name, Body&& body) {
  const std::int32_t code = CatchHostError(body);
  if (code == 0) return true;
  const std::string detail = HostErrorText(code);
  // Throwing the script error calls the host again, so it runs guarded: a second host error here
  // must not escape into the engine.
  QSQuietly([&] { QS().ThrowScriptError(engine, name, kScriptErrHostError, detail.c_str()); },
            "throw the script's error");
  return false;
}

/// Reads the arguments; a refused list throws the parser's error.
bool ParseOrThrow(QSHFTContext engine, const char* method, QSHFTObject args, QSHFTArgSpec* specs) {
  char message[kMessageSize] = {};
  const std::int32_t refused = QS().ParseArguments(args, specs, message, sizeof message);
  if (refused == 0) return true;
  QS().ThrowScriptError(engine, method, refused, message);
  return false;
}

bool Read(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  // ParseOrThrow reports a refused list as a script error and returns normally, so ran alone would
  // count that as success; parsed keeps the two apart.
  bool parsed = false;
  const bool ran = ScriptMethod(engine, "read", [&] {
    const CQS::Val count(engine, kDefaultReadBytes);
    QSHFTArgSpec specs[] = {{"nBytes", kQSHFTNumber, kQSHFTOptionalArg, count.handle()},
                            {nullptr, 0, 0, nullptr}};
    if (!ParseOrThrow(engine, "read", args, specs)) return;
    parsed = true;
    const SXStream stream = StreamOf(self);
    // A request for 20000000 bytes is cut to 16777216, while zero or a negative count yields an
    // empty string and still succeeds.
    const std::int32_t wanted = std::min(count.GetInt(), kMaxReadBytes);
    if (stream == nullptr || wanted <= 0) return QS().SetValueString(result, "");
    std::vector<unsigned char> buffer(static_cast<std::size_t>(wanted));
    const std::size_t got = gHost.support->ReadFile(buffer.data(), 1, buffer.size(), stream);
    QS().SetValueString(result, HexFromBytes(buffer.data(), got).c_str());
  });
  return ran && parsed;
}

bool Write(QSHFTContext engine, QSHFTObject self, QSHFTObject args, QSHFTValue result, void*) {
  bool done = false;
  const bool ran = ScriptMethod(engine, "write", [&] {
    const CQS::Val text(engine);
    QSHFTArgSpec specs[] = {{"cHex", kQSHFTString, 0, text.handle()}, {nullptr, 0, 0, nullptr}};
    if (!ParseOrThrow(engine, "write", args, specs)) return;
    const SXStream stream = StreamOf(self);
    // Without a stream the write succeeds with a count of 0 and leaves the text undecoded.
    if (stream == nullptr) {
      QS().SetValueInt(result, 0);
      done = true;
      return;
    }
    const std::vector<unsigned char> bytes = BytesFromHex(text.GetStdString());
    std::size_t written = 0;
    // WriteFile may take fewer bytes than offered, so the rest is offered again until a step of 0.
    // For 10 bytes taken as 6 and then 4 the result is 10; taken as 6 and then 0, the result is
    // set to 6 and the method fails.
    while (written < bytes.size()) {
      const std::size_t step =
          gHost.support->WriteFile(bytes.data() + written, 1, bytes.size() - written, stream);
      if (step == 0) break;
      written += step;
    }
    QS().SetValueNumber(result, static_cast<double>(written));
    if (written < bytes.size()) return QS().ThrowScriptError(engine, "write", kScriptErrFailed, "");
    done = true;
  });
  return ran && done;
}

void CloseStreamOfObject(QSHFTObject object) {
  const SXStream stream = StreamOf(object);
  if (stream == nullptr) return;
  // The key is cleared before closing, so a finaliser that runs after an explicit close finds null
  // and does not close the stream twice.
  QS().SetPrivateData(object, kStreamKey, nullptr);
  WarnOfHostError("close the script's stream", "",
                  [&] { gHost.support->CloseStream(stream); });  // a collection cannot fail
}

/// The client data of a stream over a script object's own "read" method.
struct ScriptReader {
  QSHeldObject object;
};

// Answers the number of bytes stored, or -1 when the script call fails or returns something other
// than a string. A host error raised inside the call passes through to the stream's reader.
std::int32_t ReadThroughScript(void* buffer, std::int32_t count, void* data) {
  const QSHFTObject object = static_cast<ScriptReader*>(data)->object.get();
  const QSHFTContext engine = QS().GetEngine(object);
  const CQS::Val wanted(engine, count);
  const QSHFTValue handle = wanted.handle();
  const QSHeldObject args = QSHeldObject::Adopt(QS().NewArgumentList(engine, &handle, 1));
  const CQS::Val answer(engine);
  if (!CallScriptMethod(object, "read", args.get(), answer.handle())) return -1;
  if (answer.GetType() != kQSHFTString) return -1;
  auto* out = static_cast<unsigned char*>(buffer);
  std::int32_t stored = 0;
  HexDecoder decoder;
  for (const char c : answer.GetStdString()) {
    // This test must come before Feed, which is handed out[stored]: once stored equals count that
    // slot lies past the buffer. With a count of 4 and text for 6 bytes, 4 are stored and the rest
    // is dropped.
    if (stored == count) break;
    if (decoder.Feed(static_cast<unsigned char>(c), out[stored])) ++stored;
  }
  return stored;
}

void ReleaseReader(void* data) { delete static_cast<ScriptReader*>(data); }

}  // namespace

QSHFTObject MakeScriptStreamObject(QSHFTContext engine, SXStream stream, bool finalise) {
  QSHeldObject object = QSHeldObject::Adopt(QS().NewObjectOfClass(engine, "Stream"));
  QS().SetPrivateData(object.get(), kStreamKey, stream);
  QS().AddMethod(object.get(), "read", &Read, nullptr);
  QS().AddMethod(object.get(), "write", &Write, nullptr);
  // Without the finaliser the object merely borrows the stream, and whoever made it remains
  // responsible for closing it.
  if (finalise) QS().SetFinalizer(object.get(), &CloseStreamOfObject);
  const QSHFTObject handle = object.get();
  QS().HoldObject(handle);  // the caller's hold; ours goes with `object`
  return handle;
}

SXStream GetStreamFromScriptObject(QSHFTObject object, bool* needsClose) {
  if (const SXStream own = StreamOf(object); own != nullptr) {
    if (needsClose != nullptr) *needsClose = false;
    return own;
  }
  // The reader holds the script object, so the object outlives the caller's own hold for as long
  // as the stream may still call its read method.
  auto reader = std::make_unique<ScriptReader>(ScriptReader{QSHeldObject::Hold(object)});
  const SXStream stream =
      gHost.support->NewProcedureReadStream(&ReadThroughScript, &ReleaseReader, reader.get());
  reader.release();  // the stream releases it when closed
  if (needsClose != nullptr) *needsClose = true;
  return stream;
}

SXStream DetachScriptStream(QSHFTObject object) {
  const SXStream stream = StreamOf(object);
  // Clearing the key also disarms the finaliser, which then finds no stream; closing it is now up
  // to the caller.
  QS().SetPrivateData(object, kStreamKey, nullptr);
  return stream;
}

bool ScriptStreamIsDetached(QSHFTObject object) { return StreamOf(object) == nullptr; }

void CloseScriptStream(QSHFTObject object) { CloseStreamOfObject(object); }

}  // namespace vidadi
