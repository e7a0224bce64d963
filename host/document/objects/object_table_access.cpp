#include "host/document/objects/object_table_access.h"

#include <algorithm>

namespace verdant {

namespace {

// The library's table and flags are private members whose layout its
// header gives. Naming a member in an explicit instantiation is exempt from
// access checks, which is the one way to reach them without a patched
// library; each tag's friend function hands out one member pointer.
struct MembersTag {
  friend auto MembersOf(MembersTag);
};
struct WalkDoneTag {
  friend auto WalkDoneOf(WalkDoneTag);
};
struct CacheTag {
  friend auto CacheOf(CacheTag);
};
struct XrefTag {
  friend auto XrefOf(XrefTag);
};

struct FileTag {
  friend auto FileOf(FileTag);
};

template <auto Member>
struct MembersAccess {
  friend auto MembersOf(MembersTag) { return Member; }
};
template <auto Member>
struct WalkDoneAccess {
  friend auto WalkDoneOf(WalkDoneTag) { return Member; }
};
template <auto Member>
struct CacheAccess {
  friend auto CacheOf(CacheTag) { return Member; }
};
template <auto Member>
struct XrefAccess {
  friend auto XrefOf(XrefTag) { return Member; }
};

template <auto Member>
struct FileAccess {
  friend auto FileOf(FileTag) { return Member; }
};

template struct MembersAccess<&QPDF::m>;
template struct FileAccess<&QPDF::Members::file>;
template struct WalkDoneAccess<&QPDF::Members::fixed_dangling_refs>;
template struct CacheAccess<&QPDF::Members::obj_cache>;
template struct XrefAccess<&QPDF::Members::xref_table>;

auto& Members(QPDF& pdf) { return *(pdf.*MembersOf(MembersTag{})); }

}  // namespace

int PrimeNewObjectNumbers(QPDF& pdf) {
  auto& members = Members(pdf);
  const auto& xref = members.*XrefOf(XrefTag{});
  auto& cache = members.*CacheOf(CacheTag{});
  int highest = xref.empty() ? 0 : xref.rbegin()->first.getObj();
  QPDFObjectHandle size = pdf.getTrailer().getKey("/Size");
  if (size.isInteger()) highest = std::max(highest, size.getIntValueAsInt() - 1);
  // Asking for a number puts an unparsed placeholder for it into the table
  // (a null when the file has no such object), which is all the numbering
  // looks at.
  if (highest > 0) pdf.getObject(highest, 0);
  const int held = cache.empty() ? 0 : cache.rbegin()->first.getObj();
  // Should the table not show it, the library keeps its own walk.
  if (held >= highest) members.*WalkDoneOf(WalkDoneTag{}) = true;
  return highest + 1;
}

void ResolveEveryObject(QPDF& pdf) {
  Members(pdf).*WalkDoneOf(WalkDoneTag{}) = false;
  pdf.fixDanglingReferences();
}

std::optional<QPDFXRefEntry> FileEntryOf(QPDF& pdf, QPDFObjGen object) {
  const auto& xref = Members(pdf).*XrefOf(XrefTag{});
  const auto found = xref.find(object);
  if (found == xref.end()) return std::nullopt;
  return found->second;
}

bool ParsedFromFile(QPDF& pdf, QPDFObjGen object) {
  const auto& cache = Members(pdf).*CacheOf(CacheTag{});
  const auto found = cache.find(object);
  // As in ObjectsReadFromFile: only what was read records where it ended.
  return found != cache.end() && found->second.end_after_space > 0;
}

std::shared_ptr<InputSource> FileInputOf(QPDF& pdf) { return Members(pdf).*FileOf(FileTag{}); }

std::vector<QPDFObjGen> ObjectsReadFromFile(QPDF& pdf) {
  const auto& cache = Members(pdf).*CacheOf(CacheTag{});
  std::vector<QPDFObjGen> read;
  // An object read from the file records where it ended there; a
  // placeholder not yet read, and an object made in memory, record none.
  for (const auto& [number, entry] : cache)
    if (entry.end_after_space > 0) read.push_back(number);
  return read;
}

}  // namespace verdant
