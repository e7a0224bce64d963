#pragma once
// The printing system's queues (CUPS): a printer chosen in the print dialog
// that is such a queue is handed the printed sheets as a PDF, so the paper
// gets the pages' shapes and text rather than pictures of them, and the
// queue makes the copies, collates them, orders and turns the sheets.
// Main thread only.

#include <string>

class QPrinter;

namespace verdant {

/// Whether the printer is a queue of the printing system (not a file, not
/// a printer the system does not know).
bool IsPrintQueue(const QPrinter& printer);

/// Sends `pdf` (the sheets, each the paper's size) as one job named
/// `jobName` to the printer's queue, with the printer's paper, copies,
/// collation, page order and sides over the queue's own defaults. Raises a
/// host error naming the job, the queue and the system's reason when the
/// queue refuses the job or its bytes; a job already made is then cancelled.
void SendToPrintQueue(const QPrinter& printer, const std::string& pdf, const std::string& jobName);

}  // namespace verdant
