#pragma once
// The cabinet operations of the host's "SXExtra" table.

#include <cstddef>
#include <cstdint>

#include "verd_cabinet.h"
#include "verd_types.h"

namespace verdant::cabinet_ops {

SXCabinet NewCabinet();
void DestroyCabinet(SXCabinet cabinet);
std::int32_t CabinetCount(SXCabinet cabinet);
bool CabinetsEqual(SXCabinet a, SXCabinet b);
void EnumerateCabinet(SXCabinet cabinet, SXCabinetEnumProc proc, void* clientData);

void PutBool(SXCabinet cabinet, const char* key, bool value);
void PutInt(SXCabinet cabinet, const char* key, std::int32_t value);
void PutUns(SXCabinet cabinet, const char* key, std::uint32_t value);
void PutAtom(SXCabinet cabinet, const char* key, SXAtom value);
void PutDouble(SXCabinet cabinet, const char* key, double value);
void PutString(SXCabinet cabinet, const char* key, const char* value);
void PutText(SXCabinet cabinet, const char* key, SXText text);
void PutPointer(SXCabinet cabinet, const char* key, const char* typeName, void* pointer,
                SXCabinetPointerRelease release);
void PutCabinet(SXCabinet cabinet, const char* key, SXCabinet value);
void PutNull(SXCabinet cabinet, const char* key);
bool Remove(SXCabinet cabinet, const char* key);

bool GetBool(SXCabinet cabinet, const char* key, bool defaultValue);
std::int32_t GetInt(SXCabinet cabinet, const char* key, std::int32_t defaultValue);
std::uint32_t GetUns(SXCabinet cabinet, const char* key, std::uint32_t defaultValue);
SXAtom GetAtom(SXCabinet cabinet, const char* key, SXAtom defaultValue);
double GetDouble(SXCabinet cabinet, const char* key, double defaultValue);
const char* GetString(SXCabinet cabinet, const char* key);
SXText GetText(SXCabinet cabinet, const char* key);
void* GetPointer(SXCabinet cabinet, const char* key, const char* typeName);
SXCabinet GetCabinet(SXCabinet cabinet, const char* key);

SXCabinet ReadCabinet(SXStream stream);
void WriteCabinet(SXCabinet cabinet, SXStream stream);
SXCabinet ReadCabinetSalvaging(SXStream stream, char* report, std::size_t size);

}  // namespace verdant::cabinet_ops
