/*
 * Builds the info record in host memory out of a property dictionary. Each of its three texts is
 * an allocation of its own, an empty text rather than null when the property has no value, and the
 * record owns them until CPDAnnotHandler::DeleteInfo frees them with it. A host error during the
 * copying frees the unfinished record and then goes on to the caller.
 */
#include "model/handlers/annot_info_record.h"

#include <cstring>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/dates/date_formatting.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_memory.h"
#include "core/text/text_string.h"

namespace vidadi {

namespace {

/// UTF-16 texts hold NUL bytes, so the copy is by length, with a two-byte end.
constexpr std::size_t kTerminatorBytes = 2;

char* CopyTextBytes(const char* bytes, std::size_t length) {
  auto* copy = static_cast<char*>(HostCalloc(length + kTerminatorBytes, 1));
  // The end bytes come from the zeroed allocation: a text of 4 bytes takes 6, the last two left at
  // zero. An empty text may arrive with a null pointer, which memcpy must not be given.
  if (length > 0) std::memcpy(copy, bytes, length);
  return copy;
}

char* CopyTextEntry(CAgg& props, const char* key) {
  CAgg& value = props.EntryByName(key);
  if (value.GetKind() == kAggEmpty) return CopyTextBytes(nullptr, 0);
  // The conversion happens inside the caller's dictionary, so the entry is a text there
  // afterwards.
  value.ConvertTo(kAggText);
  const TextString* text = value.AsTextString();
  if (text == nullptr || text->bytes == nullptr) return CopyTextBytes(nullptr, 0);
  return CopyTextBytes(text->bytes, static_cast<std::size_t>(text->length));
}

char* CopyDateEntry(CAgg& props) {
  CAgg& value = props.EntryByName("modDate");
  if (value.GetKind() != kAggDate) return CopyTextBytes(nullptr, 0);
  char* formatted = FormatDateTimeCText(value.AsDateTime(), DateStyle::kPDF);
  char* copy = CopyTextBytes(formatted, formatted == nullptr ? 0 : std::strlen(formatted));
  gHost.support->Free(formatted);
  return copy;
}

}  // namespace

PDAnnotInfo* NewAnnotInfoRecord(std::uint32_t flags, CAgg& props, Fixed version) {
  // Zeroed, so a text not reached before an error is still null in the clean-up below.
  auto* info = static_cast<PDAnnotInfo*>(HostCalloc(1, sizeof(PDAnnotInfo)));
  info->size = sizeof(PDAnnotInfo);
  info->flags = flags;
  info->version = version;
  // A raise below leaves earlier copies to the record's owner: free them here.
  const std::int32_t error = CatchHostError([&] {
    info->author = CopyTextEntry(props, "author");
    info->contents = CopyTextEntry(props, "contents");
    info->modDate = CopyDateEntry(props);
  });
  if (error != 0) {
    for (char* text : {info->author, info->contents, info->modDate}) gHost.support->Free(text);
    gHost.support->Free(info);
    Reraise(error);
  }
  return info;
}

}  // namespace vidadi
