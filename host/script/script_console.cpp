#include "host/script/script_console.h"

#include <cstdio>

namespace verdant {

namespace {

ConsoleSink& Sink() {
  static ConsoleSink sink;
  return sink;
}

}  // namespace

void ConsolePrint(std::string_view line) {
  if (Sink()) {
    Sink()(line);
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

ConsoleSink SetConsoleSink(ConsoleSink sink) {
  ConsoleSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

}  // namespace verdant
