/*
 * Hands out a list of content items as one continuous run of bytes. Fill works as a small state
 * machine: separator bytes first, then the open stream, and when both are used up the next item.
 * Progress lives in the object, so a read may stop anywhere and the next one goes on from there.
 */
#include "appearance/pageform/content_list_source.h"

#include <algorithm>
#include <cstring>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

ContentListSource::~ContentListSource() { CloseData(); }

void ContentListSource::CloseData() {
  // The member is cleared before the close, so the destructor can't close the same stream again.
  if (data_ != nullptr) gHost.support->CloseStream(std::exchange(data_, nullptr));
}

std::int32_t ContentListSource::Read(void* buffer, std::int32_t count, void* source) {
  auto& self = *static_cast<ContentListSource*>(source);
  // The host calls this inside its own stream reading; a failure answers a failed read, not thrown
  // through.
  return Guarded(std::int32_t{-1}, WarnOnError("read a page's content for its form", ""),
                 [&] { return self.Fill(static_cast<std::uint8_t*>(buffer), count); });
}

std::int32_t ContentListSource::Fill(std::uint8_t* buffer, std::int32_t count) {
  std::int32_t done = 0;
  while (done < count) {
    if (!pending_.empty()) {
      const auto n = std::min<std::size_t>(pending_.size(), static_cast<std::size_t>(count - done));
      std::memcpy(buffer + done, pending_.data(), n);
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
      done += static_cast<std::int32_t>(n);
      last_ = buffer[done - 1];
      continue;
    }
    if (data_ != nullptr) {
      const std::size_t got =
          gHost.support->ReadFile(buffer + done, 1, static_cast<std::size_t>(count - done), data_);
      if (got > 0) {
        done += static_cast<std::int32_t>(got);
        last_ = buffer[done - 1];
        continue;
      }
      CloseData();
      // Keeps the last token of one stream from merging with the first of the next. last_ is still
      // 0 after an empty stream, which gets no separator.
      if (last_ != 0 && last_ != '\n') pending_.push_back('\n');
      continue;
    }
    // Without an error, a result below count means the end of the list.
    if (next_ == items_.size()) break;
    const ZilObj item = items_[next_++];
    // Items that are neither stream nor null add nothing. Null, A, null, B gives "q", A, "Q", B.
    if (gHost.zil->ObjectType(item) == kZilStream) {
      data_ = gHost.zil->OpenStream(item, kZilStreamDecoded);
      last_ = 0;
    } else if (gHost.zil->ObjectType(item) == kZilNull) {
      const char* marker = restore_ ? "Q\n" : "q\n";
      pending_.assign(marker, marker + 2);
      restore_ = !restore_;
    }
  }
  return done;
}

}  // namespace vidadi
