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
  /// `level` is zlib's: Z_DEFAULT_COMPRESSION, or Z_BEST_SPEED where many
  /// bytes are written at once and the time counts more than a few percent.
  explicit StreamCompressor(int level = Z_DEFAULT_COMPRESSION);
  ~StreamCompressor();
  StreamCompressor(const StreamCompressor&) = delete;
  StreamCompressor& operator=(const StreamCompressor&) = delete;

  /// `data` deflated (zlib format); raises a host error when the library fails.
  std::string Compress(std::string_view data);

 private:
  z_stream stream_{};
};

}  // namespace verdant
