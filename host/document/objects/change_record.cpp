#include "host/document/objects/change_record.h"

#include <algorithm>

#include "host/document/objects/object_table_access.h"

namespace verdant {

namespace {

bool IsLayoutStream(QPDFObjectHandle object) {
  if (!object.isStream()) return false;
  QPDFObjectHandle type = object.getDict().getKey("/Type");
  return type.isName() && (type.getName() == "/XRef" || type.getName() == "/ObjStm");
}

/// Whether a direct object inside `top` (not entering other numbered
/// objects) is one of `loose`.
bool HoldsAny(QPDFObjectHandle top,
              const std::unordered_map<const void*, QPDFObjectHandle>& loose) {
  std::vector<QPDFObjectHandle> pending{top.isStream() ? top.getDict() : top};
  if (top.isStream() && loose.contains(pending.back().getObjectPtr())) return true;
  const auto enter = [&](QPDFObjectHandle item) {
    if (item.isIndirect()) return false;
    if (loose.contains(item.getObjectPtr())) return true;
    if (item.isArray() || item.isDictionary()) pending.push_back(item);
    return false;
  };
  while (!pending.empty()) {
    QPDFObjectHandle next = pending.back();
    pending.pop_back();
    if (next.isArray()) {
      for (QPDFObjectHandle item : next.aitems())
        if (enter(item)) return true;
    } else {
      for (auto& [key, item] : next.ditems())
        if (enter(item)) return true;
    }
  }
  return false;
}

}  // namespace

void ChangeRecord::MarkLoose(const QPDFObjectHandle& object) {
  // One made in memory (a value being built) is in no object of the file
  // unless it was stored there, and storing it marked the holder, and told
  // its handles who holds it. Only one read from the file needs the search.
  QPDFObjectHandle plain = object;
  if (plain.getParsedOffset() < 0) return;
  loose_.emplace(object.getObjectPtr(), object);
}

std::vector<QPDFObjGen> ChangeRecord::HeldFileObjects(QPDF& pdf) const {
  std::vector<QPDFObjGen> held;
  for (const QPDFObjGen number : ObjectsReadFromFile(pdf))
    if (InFile(number)) held.push_back(number);
  for (const int number : writtenNew_) held.emplace_back(number, 0);
  return held;
}

void ChangeRecord::AddHoldersOfLoose(QPDF& pdf, std::set<QPDFObjGen>& out) const {
  if (loose_.empty()) return;
  // Only a parsed or made object can hold a direct object someone changed.
  for (const QPDFObjGen number : HeldFileObjects(pdf)) {
    if (out.contains(number)) continue;
    QPDFObjectHandle object = pdf.getObject(number);
    if ((object.isArray() || object.isDictionary() || object.isStream()) &&
        HoldsAny(object, loose_))
      out.insert(number);
  }
}

std::vector<QPDFObjGen> ChangeRecord::ChangedFileObjects(QPDF& pdf) const {
  std::set<QPDFObjGen> changed;
  for (const QPDFObjGen number : objects_)
    if (InFile(number)) changed.insert(number);
  AddHoldersOfLoose(pdf, changed);
  if (unnamed_) {
    for (const QPDFObjGen number : HeldFileObjects(pdf)) {
      QPDFObjectHandle object = pdf.getObject(number);
      // What is null in memory is absent from the file, or one of the
      // object streams an earlier update wrote; neither is written again.
      if (!object.isNull() && !IsLayoutStream(object)) changed.insert(number);
    }
  }
  return {changed.begin(), changed.end()};
}

bool ChangeRecord::InFile(QPDFObjGen object) const {
  return object.getObj() < openSize_ || writtenNew_.contains(object.getObj());
}

void ChangeRecord::Saved(const std::vector<int>& written, int size) {
  for (const int number : written)
    if (number >= openSize_) writtenNew_.insert(number);
  size_ = std::max(size_, size);
  objects_.clear();
  loose_.clear();
  trailer_ = false;
  unnamed_ = false;
}

}  // namespace verdant
