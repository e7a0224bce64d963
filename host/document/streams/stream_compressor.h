#pragma once
// Deflating many small streams through one compressor state: setting one up
// costs more than compressing a comment's appearance, so it is reset between
// streams and never made anew.

#include <zlib.h>

#include <string>
#include <string_view>

namespace verdant {

class StreamCompressor {
 public:
  StreamCompressor();
  ~StreamCompressor();
  StreamCompressor(const StreamCompressor&) = delete;
  StreamCompressor& operator=(const StreamCompressor&) = delete;

  /// `data` deflated (zlib format); raises a host error when the library fails.
  std::string Compress(std::string_view data);

 private:
  z_stream stream_{};
};

}  // namespace verdant
