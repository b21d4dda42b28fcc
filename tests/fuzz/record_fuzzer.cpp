// libFuzzer's entry: the checks of the seeded mutation test, on the inputs libFuzzer makes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/record_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const RecordCheckResult result =
      CheckRecordInput(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!result.failure.empty()) {
    std::fprintf(stderr, "record check failed: %s\n", result.failure.c_str());
    std::abort();
  }
  return 0;
}
