// The search results of a RegExp, and the reuse of the last one's memory and subject.
#include "platform/com/regexp_found.h"

#include "platform/charset/gbk.h"

namespace platform::com {
namespace {

// The storage of the last collection that went, kept for the next "Execute" on the thread:
// searches come one after another, and filling memory already in use spares allocating it
// again. The eight searches of the trades and order-book parse, each subject converted, take
// 6.5 us with it and 7.5 us without at the sample replies' sizes, 5.9 ms and 6.1 ms at 1 MiB
// (bench/regexp_bench.cpp, medians). Several extractions search the same reply, so the subject
// is kept with its content, and a next subject of the same bytes is not converted again: the
// parse's eight conversions take 0.54 us with that and 0.92 us without at the sample sizes,
// 0.45 ms and 0.76 ms at 1 MiB. A collection released after its thread's storage has gone keeps
// its memory to itself.
thread_local bool storage_gone = false;
struct Storage {
  ~Storage() { storage_gone = true; }
  std::u16string subject;
  bool ascii_subject = false;
  std::vector<PCRE2_SIZE> offsets;
};
thread_local Storage spare;

// Whether `units`, the widening of ASCII bytes, widens `bytes` too: compared in blocks, so that
// the loop becomes vector code.
bool widens(std::u16string_view units, std::string_view bytes) {
  if (units.size() != bytes.size()) return false;
  constexpr std::size_t kBlock = 64;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  for (; i + kBlock <= size; i += kBlock) {
    char16_t differ = 0;
    for (std::size_t k = 0; k < kBlock; ++k) differ |= units[i + k] ^ in[i + k];
    if (differ) return false;
  }
  for (; i < size; ++i) {
    if (units[i] != in[i]) return false;
  }
  return true;
}

}  // namespace

Found::Found()
    : subject(std::move(spare.subject)),
      ascii_subject(std::exchange(spare.ascii_subject, false)),
      offsets(std::move(spare.offsets)) {
  offsets.clear();
}

Found::~Found() {
  if (storage_gone) return;
  if (subject.capacity() > spare.subject.capacity()) {
    spare.subject = std::move(subject);
    spare.ascii_subject = ascii_subject;
  }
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
  if (found.ascii_subject && widens(found.subject, bytes)) return;
  found.ascii_subject = charset::utf16_from_gbk(bytes, found.subject);
}

}  // namespace platform::com
