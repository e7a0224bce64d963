#pragma once
// "SendMail": the host's mail sending, which tells clients before and after
// it sends a document by mail. Version 0x10000. Optional: a host without
// mail serves no such table.
//
// Operations run on the main thread; ones that fail raise a host error.

#include "verd_table.h"

/// Called before a mail goes (false stops it) and after it went.
using SendMailProc = bool (*)();

struct SendMailTable {
  VerdTableHeader header;
  /// Adds a procedure called before each mail, with its client data.
  void (*AddWillSendProc)(SendMailProc proc, void* clientData);
  /// Adds a procedure called after each mail, with its client data.
  void (*AddDidSendProc)(SendMailProc proc, void* clientData);
  /// Removes a procedure added by either call.
  void (*RemoveProc)(SendMailProc proc);
};
