#pragma once
// The host's "SendMail" table.

#include "host/tables/served_table.h"
#include "send_mail_table.h"

namespace verdant {

ServedTable<SendMailTable>& SendMailServed();

}  // namespace verdant
