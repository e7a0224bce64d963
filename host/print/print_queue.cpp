/*
 * Hands a finished PDF to a CUPS queue as a single job. The printer's name is looked up as a
 * queue, whose saved options are overlaid with the printer's settings. The job is then created,
 * its one document started, written and finished, in that order. A failure after creation cancels
 * the job before the error is raised.
 */
#include "host/print/print_queue.h"

#include <cups/cups.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <memory>
#include <string>
#include <utility>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

/// A queue's name and instance, as Qt writes them: "queue" or "queue/instance".
std::pair<std::string, std::string> QueueOf(const QPrinter& printer) {
  // Splits at the first slash: "office/draft" gives "office" and "draft", while "office" gives an
  // empty instance.
  const std::string name = printer.printerName().toStdString();
  const std::size_t slash = name.find('/');
  if (slash == std::string::npos) return {name, {}};
  return {name.substr(0, slash), name.substr(slash + 1)};
}

struct DestFree {
  // cupsGetNamedDest returns an array of one destination that the caller owns, hence the count of
  // 1.
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using OwnedDest = std::unique_ptr<cups_dest_t, DestFree>;

OwnedDest FindQueue(const QPrinter& printer) {
  // A printer set to write a PDF file has no queue, whatever its name, so IsPrintQueue is false
  // for it.
  if (printer.outputFormat() != QPrinter::NativeFormat) return nullptr;
  const auto [queue, instance] = QueueOf(printer);
  if (queue.empty()) return nullptr;
  return OwnedDest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(),
                                    instance.empty() ? nullptr : instance.c_str()));
}

/// The options of one job: the queue instance's saved ones, then what the
/// print dialog chose.
class JobOptions {
 public:
  explicit JobOptions(const cups_dest_t& dest) {
    // cupsAddOption may move the array and returns the new count, so both members are updated with
    // each call.
    for (int i = 0; i < dest.num_options; ++i)
      count_ = cupsAddOption(dest.options[i].name, dest.options[i].value, count_, &options_);
  }
  ~JobOptions() { cupsFreeOptions(count_, options_); }
  // A copy would free the same option array twice.
  JobOptions(const JobOptions&) = delete;
  JobOptions& operator=(const JobOptions&) = delete;

  // Replaces an option of the same name, which is how the printer's settings win over the queue's
  // saved ones.
  void Set(const char* name, const std::string& value) {
    count_ = cupsAddOption(name, value.c_str(), count_, &options_);
  }
  int count() const { return count_; }
  cups_option_t* options() const { return options_; }

 private:
  int count_ = 0;
  cups_option_t* options_ = nullptr;
};

/// The paper by its name in the queue's list, or as a custom size in points.
/// The sheets already lie as the paper does: the queue turns them to fit.
std::string MediaOf(const QPrinter& printer) {
  const QPageSize paper = printer.pageLayout().pageSize();
  // Standard papers go by their key, such as "A4"; a custom paper of 300 by 500 points becomes
  // "Custom.300x500".
  if (paper.id() != QPageSize::Custom) return paper.key().toStdString();
  const QSize points = paper.sizePoints();
  return "Custom." + std::to_string(points.width()) + "x" + std::to_string(points.height());
}

const char* SidesOf(QPrinter::DuplexMode duplex) {
  switch (duplex) {
    case QPrinter::DuplexLongSide:
      return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
      return "two-sided-short-edge";
    case QPrinter::DuplexAuto:
      // With null the caller sets no "sides" option, so a saved one stays in force.
      return nullptr;  // the queue's own choice
    case QPrinter::DuplexNone:
      break;
  }
  return "one-sided";
}

std::string LastReason() {
  const char* reason = cupsLastErrorString();
  return reason != nullptr && *reason != '\0' ? reason : "the printing system gave no reason";
}

}  // namespace

bool IsPrintQueue(const QPrinter& printer) { return FindQueue(printer) != nullptr; }

void SendToPrintQueue(const QPrinter& printer, const std::string& pdf, const std::string& jobName) {
  const OwnedDest dest = FindQueue(printer);
  const std::string queue = QueueOf(printer).first;
  const std::string what = "printing " + jobName + " on " + queue;
  if (!dest) RaiseError(kErrGeneral, what + ": the printing system does not know the printer");
  JobOptions options(*dest);
  options.Set("media", MediaOf(printer));
  options.Set("copies", std::to_string(printer.copyCount()));
  options.Set("collate", printer.collateCopies() ? "true" : "false");
  options.Set("outputorder", printer.pageOrder() == QPrinter::LastPageFirst ? "reverse" : "normal");
  if (const char* sides = SidesOf(printer.duplex())) options.Set("sides", sides);

  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, dest->name, jobName.c_str(), options.count(),
                                options.options());
  if (job == 0) RaiseError(kErrGeneral, what + ": " + LastReason());
  const auto refuse = [&] {
    // Read before the cancel, which is a request of its own and would replace the last error.
    const std::string why = LastReason();
    cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, job, 0);  // no half job is left to print
    RaiseError(kErrGeneral, what + ": " + why);
  };
  // The final 1 marks this as the job's last document. HTTP_STATUS_CONTINUE means that the queue
  // is ready for the bytes.
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, dest->name, job, jobName.c_str(), CUPS_FORMAT_PDF, 1) !=
      HTTP_STATUS_CONTINUE)
    refuse();
  if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) != HTTP_STATUS_CONTINUE)
    refuse();
  // IPP success codes run up to IPP_STATUS_OK_CONFLICTING, so only greater values are failures.
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, dest->name) > IPP_STATUS_OK_CONFLICTING) refuse();
}

}  // namespace verdant
