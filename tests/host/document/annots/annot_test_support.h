#pragma once
// What the annotation tests share: the served table, a document open for a
// test, a recorder of notifications and a check of saved files.

#include <string>
#include <vector>

#include "host/runtime/core/host_errors.h"
#include "pdmodel_table.h"
#include "verd_notifications.h"

namespace verdant::testing {

const PDModelTable& Model();

/// A document opened from a file, with page handles held, closed at the end.
class OpenDoc {
 public:
  explicit OpenDoc(const std::string& path);
  ~OpenDoc();
  OpenDoc(const OpenDoc&) = delete;
  OpenDoc& operator=(const OpenDoc&) = delete;

  PDDoc doc() const { return doc_; }
  PDPage page(int number);

 private:
  PDDoc doc_;
  std::vector<PDPage> pages_;
};

/// Every notice of the given numbers while it lives.
class NoticeRecorder {
 public:
  explicit NoticeRecorder(std::vector<VerdNotification> numbers);
  ~NoticeRecorder();
  NoticeRecorder(const NoticeRecorder&) = delete;
  NoticeRecorder& operator=(const NoticeRecorder&) = delete;

  std::vector<VerdNotice> notices;
  std::vector<VerdNotification> Numbers() const;

 private:
  std::vector<VerdNotification> numbers_;
  VerdCallback handler_;
};

/// The host error a body raises (a failure when it raises none).
template <typename Body>
HostError ErrorOf(Body&& body) {
  try {
    body();
  } catch (const HostError& error) {
    return error;
  }
  return HostError(0, "no host error raised");
}

/// The output of `qpdf --check` on a file, with its exit status.
int QpdfCheck(const std::string& path, std::string* output);

SXAtom Atom(const char* name);
FixedRect Rect(int left, int bottom, int right, int top);

}  // namespace verdant::testing
