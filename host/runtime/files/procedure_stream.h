#pragma once
// A read stream whose bytes a caller's procedure supplies (for example a
// script object's own "read" method).

#include <cstdint>

#include "host/runtime/files/host_stream.h"
#include "verd_support_table.h"

namespace verdant {

class ProcedureStream final : public SXStreamRec {
 public:
  ProcedureStream(VerdStreamReadProc read, VerdStreamReleaseProc release, void* clientData)
      : read_(read), release_(release), clientData_(clientData) {}
  ~ProcedureStream() override;

  /// Asks the procedure until the request is filled or it reports the end.
  std::size_t Read(void* buffer, std::size_t size) override;
  /// Only to where it stands: writers that start "from position 0" of a
  /// fresh stream read it as it comes.
  void Seek(std::int64_t position) override;
  std::int64_t Position() const override { return static_cast<std::int64_t>(delivered_); }
  std::string Describe() const override { return "procedure stream"; }

 private:
  VerdStreamReadProc read_;
  VerdStreamReleaseProc release_;
  void* clientData_;
  bool ended_ = false;
  std::size_t delivered_ = 0;
};

/// A write stream whose bytes a caller's procedure takes (for example an
/// encoding filter in front of another stream).
class ProcedureWriteStream final : public SXStreamRec {
 public:
  ProcedureWriteStream(VerdStreamWriteProc write, VerdStreamReleaseProc release, void* clientData)
      : write_(write), release_(release), clientData_(clientData) {}
  ~ProcedureWriteStream() override;

  void Write(const void* buffer, std::size_t size) override;
  std::int64_t Position() const override { return static_cast<std::int64_t>(taken_); }
  std::string Describe() const override { return "procedure write stream"; }

 private:
  VerdStreamWriteProc write_;
  VerdStreamReleaseProc release_;
  void* clientData_;
  std::size_t taken_ = 0;
};

/// VerdSupport.NewProcedureReadStream.
SXStream NewProcedureReadStream(VerdStreamReadProc read, VerdStreamReleaseProc release,
                                void* clientData);
/// VerdSupport.NewProcedureWriteStream.
SXStream NewProcedureWriteStream(VerdStreamWriteProc write, VerdStreamReleaseProc release,
                                 void* clientData);

}  // namespace verdant
