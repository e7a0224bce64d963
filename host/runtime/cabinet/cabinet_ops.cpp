#include "host/runtime/cabinet/cabinet_ops.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "host/runtime/cabinet/cabinet.h"
#include "host/runtime/cabinet/cabinet_file_format.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/host_stream.h"
#include "verd_files.h"

namespace verdant::cabinet_ops {

namespace {

// A cabinet file larger than this is damaged, not data we wrote.
constexpr std::size_t kMaxCabinetFileBytes = std::size_t{64} << 20;
constexpr std::size_t kReadBlock = 16384;

Cabinet& Live(SXCabinet handle, const char* operation) {
  return Cabinet::FromHandle(handle, operation);
}

std::string_view Key(const char* key, const char* operation) {
  if (key == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no key");
  return key;
}

SXCabinet HandleOf(Cabinet* cabinet) { return cabinet == nullptr ? nullptr : cabinet->handle(); }

void Put(SXCabinet cabinet, const char* key, CabinetValue value, const char* operation) {
  GuardHostOp(operation,
              [&] { Live(cabinet, operation).Put(Key(key, operation), std::move(value)); });
}

template <typename Value>
const Value* Get(SXCabinet cabinet, const char* key, const char* operation) {
  const CabinetValue* value = Live(cabinet, operation).Find(Key(key, operation));
  return value ? std::get_if<Value>(value) : nullptr;
}

template <typename Value>
Value GetOr(SXCabinet cabinet, const char* key, Value defaultValue, const char* operation) {
  const Value* value = Get<Value>(cabinet, key, operation);
  return value ? *value : defaultValue;
}

}  // namespace

SXCabinet NewCabinet() {
  return GuardHostOp("NewCabinet", [] { return HandleOf(new Cabinet); });
}

void DestroyCabinet(SXCabinet handle) {
  if (handle == nullptr) return;
  Cabinet& cabinet = Live(handle, "DestroyCabinet");
  if (cabinet.parent() != nullptr)
    RaiseError(kErrBadParameter, "DestroyCabinet: the cabinet belongs to another cabinet");
  delete &cabinet;
}

std::int32_t CabinetCount(SXCabinet cabinet) {
  return static_cast<std::int32_t>(Live(cabinet, "CabinetCount").size());
}

bool CabinetsEqual(SXCabinet a, SXCabinet b) {
  return Live(a, "CabinetsEqual") == Live(b, "CabinetsEqual");
}

void EnumerateCabinet(SXCabinet handle, SXCabinetEnumProc proc, void* clientData) {
  Cabinet& cabinet = Live(handle, "EnumerateCabinet");
  if (proc == nullptr) RaiseError(kErrBadParameter, "EnumerateCabinet: no procedure");
  // A snapshot of the keys lets the procedure change the cabinet.
  for (const std::string& key : cabinet.Keys()) {
    if (!Cabinet::IsLive(&cabinet)) return;
    const CabinetValue* value = cabinet.Find(key);
    if (value == nullptr) continue;
    if (!proc(handle, key.c_str(), TypeOf(*value), clientData)) return;
  }
}

void PutBool(SXCabinet c, const char* key, bool value) { Put(c, key, value, "CabinetPutBool"); }
void PutInt(SXCabinet c, const char* key, std::int32_t value) {
  Put(c, key, value, "CabinetPutInt");
}
void PutUns(SXCabinet c, const char* key, std::uint32_t value) {
  Put(c, key, value, "CabinetPutUns");
}
void PutAtom(SXCabinet c, const char* key, SXAtom value) { Put(c, key, value, "CabinetPutAtom"); }
void PutDouble(SXCabinet c, const char* key, double value) {
  Put(c, key, value, "CabinetPutDouble");
}
void PutString(SXCabinet c, const char* key, const char* value) {
  if (value == nullptr) RaiseError(kErrBadParameter, "CabinetPutString: no text");
  Put(c, key, std::string(value), "CabinetPutString");
}
void PutText(SXCabinet c, const char* key, SXText text) {
  if (text == nullptr) RaiseError(kErrBadParameter, "CabinetPutText: no text");
  Live(c, "CabinetPutText");
  Key(key, "CabinetPutText");
  Put(c, key, CabinetText(text), "CabinetPutText");
}
void PutPointer(SXCabinet c, const char* key, const char* typeName, void* pointer,
                SXCabinetPointerRelease release) {
  if (typeName == nullptr) RaiseError(kErrBadParameter, "CabinetPutPointer: no type name");
  Live(c, "CabinetPutPointer");
  Key(key, "CabinetPutPointer");
  Put(c, key, CabinetPointer(pointer, typeName, release), "CabinetPutPointer");
}
void PutCabinet(SXCabinet c, const char* key, SXCabinet value) {
  Cabinet& parent = Live(c, "CabinetPutCabinet");
  Key(key, "CabinetPutCabinet");
  Cabinet& child = Live(value, "CabinetPutCabinet");
  if (child.parent() != nullptr)
    RaiseError(kErrBadParameter, "CabinetPutCabinet: the value belongs to another cabinet");
  if (child.Contains(&parent))
    RaiseError(kErrBadParameter, "CabinetPutCabinet: a cabinet cannot hold itself");
  Put(c, key, std::unique_ptr<Cabinet>(&child), "CabinetPutCabinet");
}
void PutNull(SXCabinet c, const char* key) { Put(c, key, CabinetNull{}, "CabinetPutNull"); }

bool Remove(SXCabinet c, const char* key) {
  return Live(c, "CabinetRemove").Remove(Key(key, "CabinetRemove"));
}

bool GetBool(SXCabinet c, const char* key, bool d) { return GetOr(c, key, d, "CabinetGetBool"); }
std::int32_t GetInt(SXCabinet c, const char* key, std::int32_t d) {
  return GetOr(c, key, d, "CabinetGetInt");
}
std::uint32_t GetUns(SXCabinet c, const char* key, std::uint32_t d) {
  return GetOr(c, key, d, "CabinetGetUns");
}
SXAtom GetAtom(SXCabinet c, const char* key, SXAtom d) {
  return GetOr(c, key, d, "CabinetGetAtom");
}
double GetDouble(SXCabinet c, const char* key, double d) {
  return GetOr(c, key, d, "CabinetGetDouble");
}
const char* GetString(SXCabinet c, const char* key) {
  const auto* value = Get<std::string>(c, key, "CabinetGetString");
  return value ? value->c_str() : nullptr;
}
SXText GetText(SXCabinet c, const char* key) {
  const auto* value = Get<CabinetText>(c, key, "CabinetGetText");
  return value ? value->Duplicate() : nullptr;
}
void* GetPointer(SXCabinet c, const char* key, const char* typeName) {
  const auto* value = Get<CabinetPointer>(c, key, "CabinetGetPointer");
  if (value == nullptr || typeName == nullptr || value->typeName != typeName) return nullptr;
  return value->pointer;
}
SXCabinet GetCabinet(SXCabinet c, const char* key) {
  const auto* value = Get<std::unique_ptr<Cabinet>>(c, key, "CabinetGetCabinet");
  return value ? HandleOf(value->get()) : nullptr;
}

namespace {

/// The stream's bytes up to the size limit; `cut` tells whether more followed.
std::string ReadAll(SXStream stream, const char* operation, bool* cut) {
  if (stream == nullptr) RaiseError(kErrBadParameter, std::string(operation) + ": no stream");
  std::string text;
  char block[kReadBlock];
  while (const std::size_t count = ReadStreamItems(block, 1, sizeof block, stream)) {
    if (text.size() + count > kMaxCabinetFileBytes) {
      if (cut == nullptr)
        RaiseError(kErrBadParameter,
                   std::string(operation) + ": the cabinet is larger than any this host writes");
      *cut = true;
      text.append(block, kMaxCabinetFileBytes - text.size());
      break;
    }
    text.append(block, count);
  }
  return text;
}

}  // namespace

SXCabinet ReadCabinetSalvaging(SXStream stream, char* report, std::size_t size) {
  bool cut = false;
  std::string text = ReadAll(stream, "ReadCabinetSalvaging", &cut);
  if (report != nullptr && size > 0) report[0] = 0;
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return nullptr;
  if (cut) text.resize(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
  SalvagedCabinet salvaged = GuardHostOp("ReadCabinetSalvaging", [&] {
    try {
      return SalvageCabinet(text);
    } catch (const std::bad_alloc&) {
      RaiseError(kErrNoMemory, "ReadCabinetSalvaging: out of memory");
    }
  });
  std::string lines;
  if (cut)
    lines = "only the first " + std::to_string(kMaxCabinetFileBytes >> 20) + " MB were read\n";
  for (const std::string& problem : salvaged.problems) lines += problem + "\n";
  if (report != nullptr && size > 0) {
    const std::size_t count = std::min(lines.size(), size - 1);
    std::memcpy(report, lines.data(), count);
    report[count] = 0;
  }
  return HandleOf(salvaged.cabinet.release());
}

SXCabinet ReadCabinet(SXStream stream) {
  const std::string text = ReadAll(stream, "ReadCabinet", nullptr);
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return nullptr;
  std::unique_ptr<Cabinet> cabinet;
  try {
    cabinet = ParseCabinet(text);
  } catch (const CabinetFormatError& error) {
    RaiseError(kErrBadParameter, std::string("ReadCabinet: damaged cabinet, ") + error.what());
  } catch (const std::bad_alloc&) {
    RaiseError(kErrNoMemory, "ReadCabinet: out of memory");
  }
  return HandleOf(cabinet.release());
}

void WriteCabinet(SXCabinet cabinet, SXStream stream) {
  const Cabinet& source = Live(cabinet, "WriteCabinet");
  if (stream == nullptr) RaiseError(kErrBadParameter, "WriteCabinet: no stream");
  const std::string text = GuardHostOp("WriteCabinet", [&] { return FormatCabinet(source); });
  const std::size_t written = WriteStreamItems(text.data(), 1, text.size(), stream);
  if (written != text.size())
    RaiseError(std::int32_t{kFileErrorBase} + kFileErrIO,
               "WriteCabinet: the stream took " + std::to_string(written) + " of " +
                   std::to_string(text.size()) + " bytes");
}

}  // namespace verdant::cabinet_ops
