// libFuzzer target: any bytes as a preference file. The reader either refuses them or reads values that
// the writer writes back to a file the reader reads to the same values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/persist/preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::PreferenceValues values;
  std::string error;
  if (!engine::decodePreferences(text, &values, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  engine::PreferenceValues again;
  if (!engine::decodePreferences(engine::encodePreferences(values), &again) || again != values) std::abort();
  return 0;
}
