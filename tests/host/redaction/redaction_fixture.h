#pragma once
// What the redaction tests share: documents opened through the host, areas
// to redact, the served table, and the independent tools' view of a file.

#include <filesystem>
#include <string>
#include <vector>

#include "coretool_table.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::testing {

const CoreToolTable& Tool();

/// An area over a rectangle of a page (user space), filled black.
RedactionArea AreaOver(int page, double left, double bottom, double right, double top);

/// A request for the areas, with an optional progress record.
RedactionApplyRequest RequestFor(const std::vector<RedactionArea>& areas,
                                 const RedactionProgress* progress = nullptr);

struct Word {
  std::string text;
  double left, bottom, right, top;  // user space
};

/// The words of a page as `pdftotext -bbox` sees them.
std::vector<Word> WordsOf(const std::string& path, int page);
/// The output of a command.
std::string Shell(const std::string& command);
/// Every stream of the file, decoded (`qpdf --qdf`).
std::string DecodedFile(const std::string& path);

/// The code of the host error a body raises (0 for none).
template <typename Body>
std::int32_t ErrorCodeOf(Body&& body) {
  try {
    body();
  } catch (const HostError& error) {
    return error.code();
  }
  return 0;
}

/// A temporary folder removed with the object.
class Scratch {
 public:
  Scratch();
  ~Scratch();
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

 private:
  std::filesystem::path folder_;
};

}  // namespace verdant::testing
