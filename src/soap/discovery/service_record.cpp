/*
 * Walks a TXT text pair by pair, shrinking the view as it goes.
 */
#include "soap/discovery/service_record.h"

namespace vidadi::discovery {

void AddTxtPairs(std::string_view text, std::string_view separators, ServiceRecord& record) {
  while (!text.empty()) {
    const std::size_t end = text.find_first_of(separators);
    const std::string_view pair = text.substr(0, end);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && equals > 0 && equals + 1 < pair.size())
      record[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
    // At npos, end + 1 would wrap to 0, remove nothing and loop forever.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

}  // namespace vidadi::discovery
