/*
 * Deflates whole buffers, one zlib stream per call, through a single z_stream that is set up in
 * the constructor and freed in the destructor.
 */
#include "host/document/streams/stream_compressor.h"

#include "host/runtime/core/host_errors.h"

namespace verdant {

StreamCompressor::StreamCompressor(int level) {
  if (deflateInit(&stream_, level) != Z_OK)
    RaiseError(kErrNoMemory, "cannot compress streams: the compressor could not be set up");
}

StreamCompressor::~StreamCompressor() { deflateEnd(&stream_); }

std::string StreamCompressor::Compress(std::string_view data) {
  // deflateBound gives the worst-case size, so one Z_FINISH call has room to end the stream.
  std::string out(deflateBound(&stream_, static_cast<uLong>(data.size())), '\0');
  stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream_.avail_in = static_cast<uInt>(data.size());
  stream_.next_out = reinterpret_cast<Bytef*>(out.data());
  stream_.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream_, Z_FINISH);
  const std::size_t written = out.size() - stream_.avail_out;
  // The reset comes before the check, so a call that raises also leaves the state ready for the
  // next one.
  deflateReset(&stream_);
  if (result != Z_STREAM_END) RaiseError(kErrGeneral, "cannot compress a stream: zlib failed");
  out.resize(written);
  return out;
}

}  // namespace verdant
