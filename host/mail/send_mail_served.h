#pragma once
// The host's "SendMail" table.

#include "send_mail_table.h"
#include "served_table.h"

namespace verdant {

ServedTable<SendMailTable>& SendMailServed();

}  // namespace verdant
