// Feeds arbitrary texts, markers and positions to the text helpers.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "fuzz/fuzz_check.h"
#include "platform/corelib/text_ops.h"
#include "text/text_helpers.h"

namespace {

using monitor::Text;

Text consume_text(FuzzedDataProvider& input) {
  return platform::corelib::bytes_as_text(input.ConsumeRandomLengthString());
}

// Mostly positions inside the text, sometimes anything at all.
int32_t consume_start(FuzzedDataProvider& input, const Text& text) {
  if (input.ConsumeBool()) return input.ConsumeIntegral<int32_t>();
  return input.ConsumeIntegralInRange<int32_t>(0, static_cast<int32_t>(text.size()) + 1);
}

bool is_prefix(const Text& part, const Text& text) {
  return text.compare(0, part.size(), part) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Text left = consume_text(input);
  Text right = consume_text(input);
  const Text find = consume_text(input);
  const Text replacement = consume_text(input);
  const bool flag = input.ConsumeBool();
  const std::optional<int32_t> count =
      input.ConsumeBool() ? std::optional<int32_t>(input.ConsumeIntegral<int32_t>()) : std::nullopt;
  const Text text = consume_text(input);
  const int32_t start = consume_start(input, text);

  // The found texts are pieces of the text itself.
  const Text between = monitor::text_between(text, left, right, start, flag);
  FUZZ_CHECK(text.find(between) != Text::npos);
  FUZZ_CHECK(is_prefix(monitor::text_before(text, find, start, flag), text));

  const Text replaced = monitor::replace_series(text, count, start, flag, find, replacement, left,
                                                right, right, left, replacement, find);
  FUZZ_CHECK(replaced.find('\0') == Text::npos);
  // Putting each occurrence back as itself, letter case respected, changes nothing.
  FUZZ_CHECK(monitor::replace_series(text, count, start, true, find, find) == text);
  return 0;
}
