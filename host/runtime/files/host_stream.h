#pragma once
// The host's byte streams. An SXStream handle points at an SXStreamRec: a
// record with read, write and seek that files, memory and PDF stream objects
// implement. Host code makes a stream with AdoptStream and reaches the record
// of a handle with StreamOf; VerdSupport.CloseStream ends it.
//
// To add a kind of stream (a PDF object's data, a filter), derive from
// SXStreamRec, override what the kind can do and Describe, and hand an
// instance to AdoptStream.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "verd_types.h"

struct SXStreamRec {
  SXStreamRec() = default;
  SXStreamRec(const SXStreamRec&) = delete;
  SXStreamRec& operator=(const SXStreamRec&) = delete;
  virtual ~SXStreamRec() = default;

  /// Reads up to `size` bytes, as many as there are: fewer only at the end.
  /// Answers the count, 0 at the end. A failure raises a host error. The
  /// default raises kErrBadParameter: the stream cannot be read.
  virtual std::size_t Read(void* buffer, std::size_t size);
  /// Writes all `size` bytes or raises. The default raises: read only.
  virtual void Write(const void* buffer, std::size_t size);
  /// Moves to a byte position from the start. The default raises.
  virtual void Seek(std::int64_t position);
  /// The position from the start; -1 when the stream cannot tell.
  virtual std::int64_t Position() const { return -1; }
  /// The length in bytes; -1 when the stream cannot tell.
  virtual std::int64_t Length() const { return -1; }
  /// Names the stream in error messages, for example "memory stream" or
  /// "stream of file /tmp/x.pdf".
  virtual std::string Describe() const = 0;
};

namespace verdant {

/// Makes a stream handle that owns the record until CloseStream.
SXStream AdoptStream(std::unique_ptr<SXStreamRec> stream);

/// The record of a live handle; raises kErrBadParameter for null or for a
/// handle that is not (or no longer) open.
SXStreamRec& StreamOf(SXStream stream);

/// Ends a stream: its record is destroyed. Null is ignored; a handle that
/// is not open raises kErrBadParameter.
void CloseStream(SXStream stream);

/// The number of open streams (for tests of clean-up).
std::size_t OpenStreamCount();

/// VerdSupport.ReadFile and WriteFile: whole items of a stream.
std::size_t ReadStreamItems(void* buffer, std::size_t itemSize, std::size_t count, SXStream stream);
std::size_t WriteStreamItems(const void* buffer, std::size_t itemSize, std::size_t count,
                             SXStream stream);

}  // namespace verdant
