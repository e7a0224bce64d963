// Replays a fuzz target's saved inputs: every file of the folders given on the command line,
// once each, in name order. The ordinary test run uses it, so an input that once found a fault
// keeps being tried without libFuzzer or clang. No input at all fails: a corpus that went
// missing must not pass quietly.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
/// A target that started something for its inputs ends it here, while the program still runs
/// whole (thread-locals included).
extern "C" __attribute__((weak)) void VidadiFuzzShutDown();

namespace {

std::vector<std::filesystem::path> InputsIn(int count, char** folders) {
  std::vector<std::filesystem::path> inputs;
  for (int index = 0; index < count; ++index) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folders[index], error))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  const std::vector<std::filesystem::path> inputs = InputsIn(argc - 1, argv + 1);
  if (inputs.empty()) {
    std::fprintf(stderr, "no inputs found in the folders given\n");
    return 1;
  }
  for (const auto& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof()) {
      std::fprintf(stderr, "%s: cannot be read\n", input.c_str());
      return 1;
    }
    // An empty buffer still gets a valid pointer, as libFuzzer gives one.
    static const std::uint8_t kNothing = 0;
    LLVMFuzzerTestOneInput(
        bytes.empty() ? &kNothing : reinterpret_cast<const std::uint8_t*>(bytes.data()),
        bytes.size());
  }
  if (VidadiFuzzShutDown != nullptr) VidadiFuzzShutDown();
  std::printf("%zu inputs replayed, none failed\n", inputs.size());
  return 0;
}
