// The traditional-to-simplified table over OpenCC's character table TSCharacters.
#include <unicode/utf8.h>
#include <opencc/Config.hpp>
#include <opencc/Conversion.hpp>
#include <opencc/ConversionChain.hpp>
#include <opencc/Converter.hpp>
#include <opencc/Dict.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/Exception.hpp>

#include <string>

#include "platform/charset/simplified.h"

namespace platform::charset {
namespace {

// The character table alone, without OpenCC's phrase table: a character is mapped on its own,
// whatever stands beside it. The file is named by its absolute path in OpenCC's installed data
// folder, since OpenCC opens a bare file name in the working folder first.
std::string character_table_config() {
  const std::string dict = R"({"type": "ocd2", "file": ")" OPENCC_CHARACTER_TABLE R"("})";
  return R"({"name": "Traditional to Simplified, characters", )"
         R"("segmentation": {"type": "mmseg", "dict": )" +
         dict + R"(}, "conversion_chain": [{"dict": )" + dict + "}]}";
}

// Loaded once; the table is only read afterwards, so every thread shares it. Null when it cannot
// be loaded, and then no character changes.
opencc::DictPtr load_table() {
  try {
    opencc::Config config;
    opencc::ConverterPtr converter = config.NewFromString(character_table_config(), "");
    return converter->GetConversionChain()->GetConversions().front()->GetDict();
  } catch (const opencc::Exception&) {
    return nullptr;
  }
}

const opencc::Dict* table() {
  static const opencc::DictPtr loaded = load_table();
  return loaded.get();
}

std::string utf8_of(char32_t character) {
  char bytes[U8_MAX_LENGTH];
  int32_t n = 0;
  U8_APPEND_UNSAFE(bytes, n, static_cast<UChar32>(character));
  return std::string(bytes, static_cast<std::size_t>(n));
}

}  // namespace

char32_t simplified_character(char32_t character) {
  const opencc::Dict* dict = table();
  if (!dict) return character;
  const std::string key = utf8_of(character);
  opencc::Optional<const opencc::DictEntry*> entry = dict->Match(key);
  if (entry.IsNull()) return character;
  const std::string form = entry.Get()->GetDefault();
  const auto length = static_cast<int32_t>(form.size());
  int32_t at = 0;
  UChar32 simplified = 0;
  U8_NEXT(form.data(), at, length, simplified);
  return simplified < 0 || at != length ? character : static_cast<char32_t>(simplified);
}

}  // namespace platform::charset
