// The search results of a RegExp: the subject converted and the texts of its matches, and the
// reuse of the last one's memory.
#include "platform/com/regexp_found.h"

#include "platform/charset/gbk.h"

namespace platform::com {
namespace {

// The storage of the last collection that went, kept for the next "Execute" on the thread. It
// saves only 1.5 us of a click at the sample replies' sizes, but it keeps the parse linear in
// the reply's size: the C library maps a block as large as a 10 MiB reply's subject afresh for
// each search and unmaps it after, so without it the order-book parse takes 146 ms at 10 MiB,
// 14.6 times its 1 MiB time, and with it 108 ms, 11.6 times (bench/parse_bench.cpp, medians).
// A collection released after its thread's storage has gone keeps its memory to itself.
thread_local bool storage_gone = false;
struct Storage {
  ~Storage() { storage_gone = true; }
  std::u16string subject;
  std::vector<PCRE2_SIZE> offsets;
};
thread_local Storage spare;

}  // namespace

Found::Found() : subject(std::move(spare.subject)), offsets(std::move(spare.offsets)) {
  offsets.clear();
}

Found::~Found() {
  if (storage_gone) return;
  if (subject.capacity() > spare.subject.capacity()) spare.subject = std::move(subject);
  if (offsets.capacity() > spare.offsets.capacity()) spare.offsets = std::move(offsets);
}

void Found::put_text(std::size_t match, std::size_t i, Variant& result) const {
  auto [begin, end] = span(match, i);
  if (begin == PCRE2_UNSET) {
    result = std::monostate{};
  } else {
    charset::gbk_from_utf16(std::u16string_view(subject).substr(begin, end - begin),
                            result.emplace<std::string>());
  }
}

void convert_subject(std::string_view bytes, Found& found) {
  charset::utf16_from_gbk(bytes, found.subject);
}

}  // namespace platform::com
