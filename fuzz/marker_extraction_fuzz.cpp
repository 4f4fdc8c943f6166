// Feeds arbitrary texts, markers and options to extract_all_between.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "platform/corelib/text_ops.h"
#include "text/marker_extraction.h"

namespace {

using monitor::Text;
using monitor::TextList;

// Splits one fuzz input into markers, decorations, options and a text, then runs
// extract_all_between twice on the same text and markers. The plain first run sets the baseline
// for the second, which adds a length limit and decorations.
Text consume_text(FuzzedDataProvider& input) {
  return platform::corelib::bytes_as_text(input.ConsumeRandomLengthString());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const Text left = consume_text(input);
  const Text right = consume_text(input);
  const Text prefix = consume_text(input);
  const Text suffix = consume_text(input);
  const bool add_left = input.ConsumeBool();
  const bool add_right = input.ConsumeBool();
  // One branch tries the full 32-bit range, negative limits included; the other stays within 0 to
  // 8, where short values meet the limit.
  const int32_t max_length =
      input.ConsumeBool() ? input.ConsumeIntegral<int32_t>() : input.ConsumeIntegralInRange(0, 8);
  const Text text = consume_text(input);

  // Whatever the list held before is gone; each bare value is a piece of the text.
  TextList values(3, "left over");
  const int32_t count = monitor::extract_all_between(text, left, right, values);
  FUZZ_CHECK(count >= 0 && static_cast<std::size_t>(count) == values.size());
  // A text of n bytes may give n + 1 values, so even an empty text may give one.
  FUZZ_CHECK(values.size() <= text.size() + 1);
  for (const Text& value : values) FUZZ_CHECK(value.size() <= text.size());

  TextList decorated;
  const int32_t kept = monitor::extract_all_between(text, left, right, decorated, max_length,
                                                    prefix, suffix, add_left, add_right);
  FUZZ_CHECK(kept >= 0 && static_cast<std::size_t>(kept) == decorated.size());
  FUZZ_CHECK(decorated.size() <= values.size());
  // A negative limit must keep nothing, while 0 means no limit and must keep as many values as the
  // plain run.
  if (max_length < 0) FUZZ_CHECK(decorated.empty());
  if (max_length == 0) FUZZ_CHECK(decorated.size() == values.size());
  // The most that decoration can add to one value: a 2-byte prefix, no suffix and an added 3-byte
  // left marker make 5.
  const std::size_t around =
      prefix.size() + suffix.size() + (add_left ? left.size() : 0) + (add_right ? right.size() : 0);
  for (const Text& value : decorated) {
    FUZZ_CHECK(value.size() <= text.size() + around);
    // The limit counts the bare value, so a limit of 4 with 5 bytes around it allows 9.
    if (max_length > 0) FUZZ_CHECK(value.size() <= static_cast<std::size_t>(max_length) + around);
  }

  FUZZ_CHECK(monitor::escape_regex_chars(left).size() >= left.size());
  return 0;
}
