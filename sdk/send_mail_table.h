#pragma once
// "SendMail": the host's mail sending, which tells clients before and after
// it sends a document by mail. Version 0x10000. Optional: a host without
// mail serves no such table.
//
// A mail goes over SMTP to the server of the user's mail settings; with no
// server set it is handed to the desktop's mail client. The attachment is
// read (or copied) before the call returns, so the caller may delete it at
// once. A mail that cannot go raises kErrMailNotSent, whose detail says why
// (the server's answer, a time-out, a missing mail client); nothing then
// counts as sent.
//
// Operations run on the main thread; ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"
#include "verd_types.h"

/// Called before a mail goes (false stops it) and after it went.
using SendMailProc = bool (*)();
/// Told once a mail sent in the background went (`error` 0) or failed
/// (kErrMailNotSent, `detail` saying why: UTF-8, valid during the call).
/// Runs on the main thread.
using SendMailDoneProc = void (*)(std::int32_t error, const char* detail, void* clientData);

/// The mail could not be sent; the error's detail says why.
inline constexpr std::int32_t kErrMailNotSent = 0x400B0001;
/// The user closed the message window without sending.
inline constexpr std::int32_t kErrMailCancelled = 0x400B0002;

struct SendMailTable {
  VerdTableHeader header;
  /// Adds a procedure called before each mail, with its client data.
  void (*AddWillSendProc)(SendMailProc proc, void* clientData);
  /// Adds a procedure called after each mail, with its client data.
  void (*AddDidSendProc)(SendMailProc proc, void* clientData);
  /// Removes a procedure added by either call.
  void (*RemoveProc)(SendMailProc proc);

  /// Sends the mail a cabinet describes; the cabinet stays the caller's.
  /// Keys: "to", "cc", "bcc" (addresses separated by commas or semicolons),
  /// "subject", "message" (host texts or C texts; each may be missing);
  /// "attachment" (a path, SXExtra.CabinetPutPath; may be missing);
  /// "silent" (true: sent as it is; false or missing: the user first sees
  /// the message and may change or cancel it); "report" (true: a failure is
  /// also shown to the user). Raises kErrMailNotSent, kErrMailCancelled, or
  /// kErrBadParameter for a mail with no recipient.
  void (*SendMail)(SXCabinet mail);
  /// Sends one file, as SendMail with "attachment" the file. `doc` is
  /// unused (null); `interactive` is the opposite of "silent"; the texts are
  /// UTF-8 C texts or null.
  void (*SendFile)(void* doc, bool interactive, const char* to, const char* cc, const char* bcc,
                   const char* subject, const char* message, SXFileSys fileSys, SXPath file);
  /// The name of the user's mail program as a UTF-8 C text into `buffer`
  /// (cut to size - 1 bytes): the one the mail settings name, else the
  /// desktop's mail client; "" when there is none.
  void (*ClientName)(char* buffer, std::size_t size);
  /// Sends the mail as SendMail does, but the wait for the SMTP server is
  /// on a thread of its own: the call returns once the message is composed
  /// (after the user saw it, for an interactive one) and its attachment
  /// read, and `done` runs later, from the main thread's event processing,
  /// once the server took the message or the send failed ("report" shows
  /// the failure first). A mail handed to the desktop's mail client is done
  /// at once, `done` still coming later. What fails before the transfer
  /// raises as SendMail does, and `done` never runs. The program's end
  /// waits for mails still under way, and runs their `done`.
  void (*SendMailInBackground)(SXCabinet mail, SendMailDoneProc done, void* clientData);
};

inline constexpr std::uint32_t kSendMailVersion = 0x10000;
