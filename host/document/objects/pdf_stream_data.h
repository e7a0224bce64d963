#pragma once
// The data of a PDF stream object as a host stream. The data is taken out
// of the document when the stream opens, so it reads on after the object
// changes or its document closes.

#include <qpdf/Buffer.hh>

#include <memory>
#include <string>

#include "host/runtime/files/host_stream.h"

namespace verdant {

class PdfStreamData final : public SXStreamRec {
 public:
  PdfStreamData(std::shared_ptr<Buffer> data, std::string description)
      : data_(std::move(data)), description_(std::move(description)) {}

  std::size_t Read(void* buffer, std::size_t size) override;
  /// Any position from 0 on; beyond the end reads nothing.
  void Seek(std::int64_t position) override;
  std::int64_t Position() const override { return static_cast<std::int64_t>(position_); }
  std::int64_t Length() const override;
  std::string Describe() const override { return description_; }

 private:
  std::shared_ptr<Buffer> data_;
  std::string description_;
  std::size_t position_ = 0;
};

}  // namespace verdant
