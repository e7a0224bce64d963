#pragma once
// The callbacks the host's mail sending calls before and after a mail goes,
// registered only when the host serves "SendMail".

namespace vidadi {

/// Counts the mail as in progress; a document in a review workflow would
/// warn here first. True lets the mail go.
bool MailWillSend();
/// Counts the mail as sent. True.
bool MailDidSend();

/// Init steps: each registers its callback when the table is served.
bool RegisterMailWillSend();
bool RegisterMailDidSend();
/// Term step: removes both, the second first, when the table is served.
bool RemoveMailCallbacks();

}  // namespace vidadi
