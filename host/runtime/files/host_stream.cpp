/*
 * Keeps the open streams in one registry and moves whole items through them. AdoptStream puts a
 * record in, StreamOf finds it again for the transfers, and CloseStream takes it out. The item
 * functions turn item counts into bytes, call the record's virtual Read or Write, and turn the
 * result back into items.
 */
#include "host/runtime/files/host_stream.h"

#include <limits>

#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/handle_registry.h"

namespace verdant {
namespace {

HandleRegistry<SXStreamRec>& OpenStreams() {
  static HandleRegistry<SXStreamRec> streams;
  return streams;
}

[[noreturn]] void RaiseCannot(const SXStreamRec& stream, const char* what) {
  RaiseBadArgument(stream.Describe() + " cannot " + what);
}

// The byte count of `count` items, refused when it does not fit a size_t.
std::size_t ItemBytes(std::size_t itemSize, std::size_t count) {
  // Dividing avoids the overflow that multiplying first would hide; an item size of 0 skips the
  // division.
  if (itemSize != 0 && count > std::numeric_limits<std::size_t>::max() / itemSize)
    RaiseBadArgument("stream transfer of " + std::to_string(count) + " items of " +
                     std::to_string(itemSize) + " bytes is too large");
  return itemSize * count;
}

}  // namespace
}  // namespace verdant

std::size_t SXStreamRec::Read(void*, std::size_t) { verdant::RaiseCannot(*this, "be read"); }
void SXStreamRec::Write(const void*, std::size_t) { verdant::RaiseCannot(*this, "be written"); }
void SXStreamRec::Seek(std::int64_t) { verdant::RaiseCannot(*this, "seek"); }

namespace verdant {

SXStream AdoptStream(std::unique_ptr<SXStreamRec> stream) {
  return OpenStreams().Adopt(std::move(stream));
}

SXStreamRec& StreamOf(SXStream stream) {
  if (stream == nullptr) RaiseBadArgument("no stream given");
  SXStreamRec* record = OpenStreams().Find(stream);
  if (record == nullptr) RaiseBadArgument("the stream handle is not open");
  return *record;
}

void CloseStream(SXStream stream) {
  if (stream == nullptr) return;
  // Release hands back ownership as a temporary, so the record is destroyed within this statement.
  if (OpenStreams().Release(stream) == nullptr) RaiseBadArgument("the stream handle is not open");
}

std::size_t OpenStreamCount() { return OpenStreams().size(); }

std::size_t ReadStreamItems(void* buffer, std::size_t itemSize, std::size_t count,
                            SXStream stream) {
  // The handle is looked up before the size is considered, so even an empty transfer on a closed
  // stream raises.
  SXStreamRec& record = StreamOf(stream);
  const std::size_t wanted = ItemBytes(itemSize, count);
  // This also keeps an item size of 0 away from the division below.
  if (wanted == 0) return 0;
  if (buffer == nullptr) RaiseBadArgument("no buffer to read " + record.Describe() + " into");
  const std::size_t got = record.Read(buffer, wanted);
  // For 4-byte items and 10 bytes read, the rest is 2: the position goes back by 2 and the answer
  // is 2 items.
  const std::size_t rest = got % itemSize;
  // A partial item at the end stays unread when the stream can step back.
  if (rest != 0 && record.Position() >= 0)
    record.Seek(record.Position() - static_cast<std::int64_t>(rest));
  return got / itemSize;
}

std::size_t WriteStreamItems(const void* buffer, std::size_t itemSize, std::size_t count,
                             SXStream stream) {
  SXStreamRec& record = StreamOf(stream);
  const std::size_t size = ItemBytes(itemSize, count);
  if (size == 0) return 0;
  if (buffer == nullptr) RaiseBadArgument("no bytes to write to " + record.Describe());
  record.Write(buffer, size);
  return count;
}

}  // namespace verdant
