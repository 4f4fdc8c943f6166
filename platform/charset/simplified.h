// The traditional-to-simplified table of single characters.
#pragma once

namespace platform::charset {

// The simplified form of `character` that the table gives first, or the character itself when the
// table holds none for it or its form is more than one character.
char32_t simplified_character(char32_t character);

}  // namespace platform::charset
