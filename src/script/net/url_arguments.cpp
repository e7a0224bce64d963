/*
 * Fills a method's URL, optional second text and login record by handing the script argument
 * parser one of two tables.
 */
#include "script/net/url_arguments.h"

#include "soap/script/soap_script_support.h"

namespace vidadi {

bool ParseUrlArguments(QSHFTContext engine, const char* where, QSHFTObject args, UrlArguments& a,
                       const char* secondName) {
  // The parser writes through these handles straight into the caller's UrlArguments; the row with
  // the null name ends the table.
  QSHFTArgSpec withSecond[] = {
      {"cURL", kQSHFTString, 0, a.url.handle()},
      {secondName, kQSHFTString, 0, a.second.handle()},
      {"oAuthenticate", kQSHFTObjectType, kQSHFTOptionalArg, a.authenticate.handle()},
      {nullptr, 0, 0, nullptr}};
  QSHFTArgSpec alone[] = {
      {"cURL", kQSHFTString, 0, a.url.handle()},
      {"oAuthenticate", kQSHFTObjectType, kQSHFTOptionalArg, a.authenticate.handle()},
      {nullptr, 0, 0, nullptr}};
  return soap::ParseArgs(engine, where, args, secondName != nullptr ? withSecond : alone);
}

}  // namespace vidadi
