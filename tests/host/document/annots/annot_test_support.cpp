/*
 * Wraps the host's served model table, its notifications and the qpdf command for the annotation
 * tests. OpenDoc and NoticeRecorder undo in their destructors what they acquired or registered, so
 * a recorder hears nothing once its scope ends. Notices travel from the host through Record into
 * the recorder whose address was given at registration.
 */
#include "tests/host/document/annots/annot_test_support.h"

#include <cstdio>
#include <memory>

#include "host/document/model/model_document.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/notification_center.h"
#include "host/tables/served_tables.h"

namespace verdant::testing {

namespace {

void Record(const VerdNotice* notice, void* data) {
  static_cast<NoticeRecorder*>(data)->notices.push_back(*notice);
}

}  // namespace

const PDModelTable& Model() { return PDModelServed().table; }

OpenDoc::OpenDoc(const std::string& path) : doc_(OpenDocument(path)) {}

OpenDoc::~OpenDoc() {
  // Pages are released before their document closes. Each call of page() stored one handle, even
  // for a repeated number, so acquisitions and releases match.
  for (PDPage page : pages_) Model().ReleasePage(page);
  Model().CloseDoc(doc_);
}

PDPage OpenDoc::page(int number) {
  pages_.push_back(Model().AcquirePage(doc_, number));
  return pages_.back();
}

NoticeRecorder::NoticeRecorder(std::vector<VerdNotification> numbers)
    : numbers_(std::move(numbers)), handler_(WrapCallback(nullptr, ToVerdProc(&Record))) {
  for (const auto number : numbers_)
    RegisterNotification(number, nullptr, handler_, this, kDefaultNotifyPriority);
}

NoticeRecorder::~NoticeRecorder() {
  for (const auto number : numbers_) UnregisterNotification(number, nullptr, handler_, this);
}

std::vector<VerdNotification> NoticeRecorder::Numbers() const {
  std::vector<VerdNotification> numbers;
  for (const VerdNotice& notice : notices) numbers.push_back(notice.number);
  return numbers;
}

int QpdfCheck(const std::string& path, std::string* output) {
  const std::string command = "qpdf --check '" + path + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) *output += buffer;
  // release() takes the stream from the unique_ptr, so it is closed once, here, where the exit
  // status can be read.
  const int status = pclose(pipe.release());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

SXAtom Atom(const char* name) { return InternAtom(name); }

FixedRect Rect(int left, int bottom, int right, int top) {
  // The arguments come as left, bottom, right, top but the struct is filled left, top, right,
  // bottom: Rect(100, 200, 150, 260) stores 100, 260, 150, 200.
  return FixedRect{Fixed::FromInt(left), Fixed::FromInt(top), Fixed::FromInt(right),
                   Fixed::FromInt(bottom)};
}

}  // namespace verdant::testing
