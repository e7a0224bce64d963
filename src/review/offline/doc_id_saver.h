#pragma once
// A document's file identifier (the permanent and instance parts of the
// trailer's /ID) kept across work that must not change it, and the new
// identifiers a copy of a review document is given.

#include <string>

#include "verd_types.h"

namespace vidadi {

/// Keeps both parts when made and writes them back when it goes (nothing
/// for no document). Main thread.
class DocIdSaver {
 public:
  explicit DocIdSaver(PDDoc doc);
  ~DocIdSaver();
  DocIdSaver(const DocIdSaver&) = delete;
  DocIdSaver& operator=(const DocIdSaver&) = delete;

 private:
  PDDoc doc_;
  std::string permanent_;
  std::string instance_;
};

/// Whether a copy gets identifiers of its own: always, except for a signed
/// document that may only be appended to and is protected by the standard
/// security handler, whose signatures name its identifier.
bool ShouldRenewDocIds(PDDoc doc);
/// Gives the document two new 16-byte parts. An encrypted document keeps
/// its permanent part, from which its key is made, so that its password
/// still opens the copy; it gets a new instance part.
void RenewDocIds(PDDoc doc);

}  // namespace vidadi
