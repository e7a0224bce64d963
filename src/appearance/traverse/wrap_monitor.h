#pragma once
// An observer of line wrapping, told of each line as it is produced.

#include <cstdint>

namespace vidadi {

/// Positions are character indices into the wrapped text; ends are exclusive.
class WrapMonitor {
 public:
  virtual ~WrapMonitor() = default;
  /// A line was found; answering false stops the wrapping after it.
  virtual bool LineFound(std::int32_t start, std::int32_t end, std::int32_t index) {
    (void)start, (void)end, (void)index;
    return true;
  }
  virtual void LineDone(std::int32_t start, std::int32_t end, std::int32_t index) {
    (void)start, (void)end, (void)index;
  }
  /// All lines were produced.
  virtual void Finished(std::int32_t count) { (void)count; }
  /// LineFound stopped the wrapping; `position` is where the rest begins.
  virtual void Stopped(std::int32_t position, std::int32_t index) { (void)position, (void)index; }
};

}  // namespace vidadi
