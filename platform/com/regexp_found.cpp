// The search results of a RegExp: the subject converted and the texts of its matches.
#include "platform/com/regexp_found.h"

#include "platform/charset/gbk.h"

namespace platform::com {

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
