/*
 * Declares the calls by which a plug-in makes, reads, changes, compares and copies PDF objects
 * through ZilDoc and ZilObj handles, without touching the library's own types. A maker takes the
 * document and a flag: indirect gives the object its own number there, direct leaves it to be put
 * into a container. The readers raise when the object is of another kind, so callers ask
 * ObjectType first when they are not sure.
 */
#pragma once
// The operations of the "Zil" table, as the host serves them. Each one runs
// at the table boundary: failures of the PDF library become host errors.

#include <cstddef>
#include <cstdint>

#include "zil_table.h"

namespace verdant::zil {

ZilDoc NewDoc(std::uint32_t flags);
void CloseDoc(ZilDoc doc);
ZilDoc DocOfObject(ZilObj obj);

ZilObj NewNull();
ZilObj NewBool(ZilDoc doc, bool indirect, bool value);
ZilObj NewInteger(ZilDoc doc, bool indirect, std::int64_t value);
ZilObj NewReal(ZilDoc doc, bool indirect, double value);
ZilObj NewFixed(ZilDoc doc, bool indirect, Fixed value);
ZilObj NewRealArray(ZilDoc doc, bool indirect, const double* values, std::int32_t count);
ZilObj NewFixedArray(ZilDoc doc, bool indirect, const Fixed* values, std::int32_t count);
ZilObj NewName(ZilDoc doc, bool indirect, SXAtom name);
ZilObj NewString(ZilDoc doc, bool indirect, const char* bytes, std::size_t length);
ZilObj NewArray(ZilDoc doc, bool indirect, std::int32_t capacity);
ZilObj NewDict(ZilDoc doc, bool indirect, std::int32_t capacity);

std::int32_t ObjectType(ZilObj obj);
bool IsIndirect(ZilObj obj);
bool BoolValue(ZilObj obj);
std::int64_t IntegerValue(ZilObj obj);
Fixed FixedValueOf(ZilObj obj);
double RealValue(ZilObj obj);
SXAtom NameValue(ZilObj obj);
// Returns the full length even when the buffer is smaller or null, so a first call with null tells
// how much room is needed.
std::size_t StringValue(ZilObj obj, char* buffer, std::size_t capacity);
char* CopyStringBytes(ZilObj obj, std::size_t* length);

std::int32_t ElementCount(ZilObj obj);
ZilObj DictGet(ZilObj dict, SXAtom key);
bool DictHasKey(ZilObj dict, SXAtom key);
void DictPut(ZilObj dict, SXAtom key, ZilObj value);
void DictRemove(ZilObj dict, SXAtom key);
ZilObj ArrayGet(ZilObj array, std::int32_t index);
void ArrayPut(ZilObj array, std::int32_t index, ZilObj value);
bool Enumerate(ZilObj obj, ZilEnumProc proc, void* clientData);

std::int32_t CompareObjects(ZilObj a, ZilObj b);
bool ObjectsEqual(ZilObj a, ZilObj b);

ZilObj CopyObject(ZilObj obj, ZilDoc doc, bool copyIndirects);
void DestroyObject(ZilObj obj);
SXStream OpenStream(ZilObj stream, std::int32_t mode);

}  // namespace verdant::zil
