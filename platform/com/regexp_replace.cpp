// The script engines' replacement texts, put in for each match.
#include "platform/com/regexp_replace.h"

#include <algorithm>

namespace platform::com {
namespace {

// $1 to $99 for a group, $& for the match, $` for what precedes it, $' for what follows it, $$
// for a dollar sign; anything else is literal.
void substitute(const Found& found, std::size_t match, const std::u16string& with,
                std::u16string& out) {
  const std::u16string& subject = found.subject;
  // A group that took no part in the match has unset offsets and adds nothing to the output.
  auto piece = [&](std::size_t i) {
    auto [begin, end] = found.span(match, i);
    if (begin != PCRE2_UNSET) out.append(subject, begin, end - begin);
  };
  // Gives -1 past the end of the text too, so the two-digit test below can look at i + 2 without a
  // bounds check.
  auto digit = [&](std::size_t at) -> int {
    return at < with.size() && with[at] >= u'0' && with[at] <= u'9' ? with[at] - u'0' : -1;
  };
  // Span 0 is the whole match, so the last valid group number is one less than the count of spans.
  const std::size_t groups = found.spans - 1;
  auto [begin, end] = found.span(match, 0);
  for (std::size_t i = 0; i < with.size(); ++i) {
    char16_t c = with[i];
    char16_t next = i + 1 < with.size() ? with[i + 1] : u'\0';
    if (c != u'$' || i + 1 == with.size()) {
      out.push_back(c);
    } else if (next == u'$') {
      out.push_back(u'$');
      ++i;
    } else if (next == u'&') {
      piece(0);
      ++i;
    } else if (next == u'`') {
      out.append(subject, 0, begin);
      ++i;
    } else if (next == u'\'') {
      out.append(subject, std::max(end, begin));
      ++i;
    } else if (int one = digit(i + 1), two = digit(i + 2);
               one >= 0 && two >= 0 && one * 10 + two >= 1 &&
               static_cast<std::size_t>(one * 10 + two) <= groups) {
      // Two digits win over one when that group exists: with 12 groups $12 is group 12, with 3
      // groups it is group 1 followed by a literal 2.
      piece(static_cast<std::size_t>(one * 10 + two));
      i += 2;
    } else if (one >= 1 && static_cast<std::size_t>(one) <= groups) {
      piece(static_cast<std::size_t>(one));
      ++i;
    } else {
      // Only the dollar sign goes out here; the character after it is handled by the next turn of
      // the loop.
      out.push_back(c);
    }
  }
}

}  // namespace

std::u16string replace_matches(const Found& found, const std::u16string& with) {
  const std::u16string& subject = found.subject;
  std::u16string out;
  // Everything in the subject before this index is already in the output, either copied or
  // replaced.
  std::size_t copied = 0;
  for (std::size_t k = 0; k < found.count; ++k) {
    auto [begin, end] = found.span(k, 0);
    out.append(subject, copied, begin - copied);
    substitute(found, k, with, out);
    copied = std::max(end, begin);
  }
  out.append(subject, copied);
  return out;
}

}  // namespace platform::com
