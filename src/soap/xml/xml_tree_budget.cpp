/*
 * Builds localized error messages: a message template is loaded into a host text, its placeholders
 * in braces are replaced by the values given, and the result is returned as a text record.
 */
#include "soap/xml/xml_tree_budget.h"

#include <string>

#include "core/text/host_text.h"

namespace vidadi {

CTextStringPtr TreeTooLargeText(std::int64_t factor, std::int64_t allowance) {
  constexpr std::int64_t kMiB = std::int64_t{1} << 20;
  CHostText message(IDS_XML_TREE_TOO_LARGE);
  const std::string times = std::to_string(factor);
  // The division drops any remainder: an allowance of 8 << 20 bytes reads "8", and one below a
  // mebibyte would read "0".
  const std::string mebibytes = std::to_string(allowance / kMiB);
  message.ReplaceAll(CHostText("{FACTOR}", HostTextForm::kPDFText),
                     CHostText(times.c_str(), times.size(), kUnicodeUTF8));
  message.ReplaceAll(CHostText("{ALLOWANCE}", HostTextForm::kPDFText),
                     CHostText(mebibytes.c_str(), mebibytes.size(), kUnicodeUTF8));
  return CTextStringPtr(TextString::FromHostText(message.get()));
}

CTextStringPtr UnknownEncodingText(const char* encodingName) {
  CHostText message(IDS_SERVICE_UNKNOWN_ENCODING);
  const CHostText placeholder("{ENCODING}", HostTextForm::kPDFText);
  // The length of the name is measured below, which a null pointer would not survive; an empty
  // name just removes the placeholder.
  const char* name = encodingName != nullptr ? encodingName : "";
  message.ReplaceAll(placeholder,
                     CHostText(name, std::char_traits<char>::length(name), kUnicodeUTF8));
  return CTextStringPtr(TextString::FromHostText(message.get()));
}

}  // namespace vidadi
