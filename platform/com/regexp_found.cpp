// The search results of a RegExp, and the reuse of the last one's memory.
#include "platform/com/regexp_found.h"

#include "platform/charset/gbk.h"

namespace platform::com {
namespace {

// The storage of the last collection that went, kept for the next "Execute" on the thread:
// searches come one after another, and filling memory already in use spares allocating it
// again. The eight searches of the trades and order-book parse, each subject converted, take
// 6.5 us with it and 7.5 us without at the sample replies' sizes, 5.9 ms and 6.1 ms at 1 MiB
// (bench/regexp_bench.cpp, medians). A collection released after its thread's storage has gone
// keeps its memory to itself.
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
