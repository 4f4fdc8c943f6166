// Conversions of UTF-8 and Big5 texts into GBK, and the character-set calls beneath them.
#include "text/charset.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/charset/code_pages.h"
#include "platform/charset/gbk.h"

namespace monitor {
namespace {

using namespace std::string_literals;

// Runs tables of named input and output texts through the four text conversions, then checks the
// UTF-16 helpers and the platform calls directly. A fixture class per conversion lets one test
// body serve its whole table, with the case name labelling each run. Expected GBK texts are
// written as readable literals with the _gbk suffix, while Big5 input is spelled out in bytes. The
// direct tests fill buffers with '!' beforehand, so that a write past the reported length shows
// up.
struct Case {
  const char* name;
  Text input;
  Text expected;
};

// GoogleTest finds this overload through the type's namespace and prints the name in place of the
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The result becomes part of the test's name, so case names must be unique within a table and hold
// only letters, digits and underscores.
std::string case_name(const testing::TestParamInfo<Case>& info) { return info.param.name; }

class Utf8ToGbk : public testing::TestWithParam<Case> {};

TEST_P(Utf8ToGbk, Converts) { EXPECT_EQ(utf8_to_gbk(GetParam().input), GetParam().expected); }

// Bad input is replaced, not dropped. In "a\xE4\xB8" "b\xFF" "c" the first two bad bytes are one
// unfinished sequence and give one question mark, and \xFF gives another. The literal is split
// because b and c would otherwise be read as further hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToGbk,
    testing::Values(Case{"Empty", "", ""},
                    Case{"AsciiUnchanged", "price=5.25&ok=1 {}[]~", "price=5.25&ok=1 {}[]~"},
                    Case{"Chinese", "最新价：12.5元", "最新价：12.5元"_gbk},
                    // Hangul is not in GBK.
                    Case{"LackedCharacterBecomesQuestionMark", "价格 한 元", "价格 ? 元"_gbk},
                    Case{"BadBytesBecomeQuestionMarks",
                         "a\xE4\xB8"
                         "b\xFF"
                         "c",
                         "a?b?c"},
                    Case{"CutSequenceAtTheEnd", "中\xE6", "中?"_gbk},
                    Case{"LoneContinuationByte", "\x80中", "?中"_gbk}),
    case_name);

class Big5ToGbk : public testing::TestWithParam<Case> {};

TEST_P(Big5ToGbk, Converts) { EXPECT_EQ(big5_to_gbk(GetParam().input), GetParam().expected); }

// Unlike the UTF-8 conversion, this one stops at the first character it cannot convert: in
// CutBeforeLackedCharacter the pair A1 45 ends the result, and the two good characters after it
// are lost too.
INSTANTIATE_TEST_SUITE_P(
    Cases, Big5ToGbk,
    testing::Values(Case{"Empty", "", ""}, Case{"AsciiUnchanged", "GET /a?b=1", "GET /a?b=1"},
                    // 中文
                    Case{"Chinese", "\xA4\xA4\xA4\xE5", "中文"_gbk},
                    // 電腦，OK: the characters stay traditional.
                    Case{"TraditionalKept", "\xB9\x71\xB8\xA3\xA1\x41OK", "電腦，OK"_gbk},
                    // 中文‧測試: GBK lacks the hyphenation point.
                    Case{"CutBeforeLackedCharacter", "\xA4\xA4\xA4\xE5\xA1\x45\xB4\xFA\xB8\xD5",
                         "中文"_gbk},
                    // a, a lead byte before a space, b: the bad pair is U+FFFD, which GBK lacks.
                    Case{"BadTrailByteCuts",
                         "a\xA4\x20"
                         "b",
                         "a"},
                    // 中 and a lone lead byte.
                    Case{"CutPairAtTheEnd", "\xA4\xA4\xA4", "中"_gbk}),
    case_name);

class ToSimplifiedChinese : public testing::TestWithParam<Case> {};

// The mapping swaps one two-byte GBK character for another, so the size must not change even where
// the text does.
TEST_P(ToSimplifiedChinese, MapsAndKeepsTheLength) {
  const Case& c = GetParam();
  const Text mapped = to_simplified_chinese(c.input);
  EXPECT_EQ(mapped, c.expected);
  EXPECT_EQ(mapped.size(), c.input.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToSimplifiedChinese,
    testing::Values(
        Case{"Empty", "", ""}, Case{"Words", "中華民國的電腦學習"_gbk, "中华民国的电脑学习"_gbk},
        Case{"Mixed", "價格：12.5元，萬歲！"_gbk, "价格：12.5元，万岁！"_gbk},
        Case{"SimplifiedUntouched", "中华人民共和国成交量"_gbk, "中华人民共和国成交量"_gbk},
        Case{"AsciiUntouched", "Price: 5.0, OK! (a|b)", "Price: 5.0, OK! (a|b)"},
        Case{"PunctuationUntouched", "，。！？《》“”【】"_gbk, "，。！？《》“”【】"_gbk},
        Case{"CornerBracketsAndAsciiUntouched", "「OK」『a, b』…——、；·"_gbk,
             "「OK」『a, b』…——、；·"_gbk},
        Case{"StandardCharactersStay", "俱跤阪姊台"_gbk, "俱跤阪姊台"_gbk},
        // Characters whose simplified form is shared with another traditional one.
        Case{"MergedFormsMapped", "韆鞦囌噁矇"_gbk, "千秋苏恶蒙"_gbk},
        // The simplified form of 儸 lies outside GBK.
        Case{"FormOutsideGbkStays", "儸頭"_gbk, "儸头"_gbk}),
    case_name);

class Big5ToSimplifiedGbk : public testing::TestWithParam<Case> {};

// Checks the two steps together: the cut at a lacked character comes from the Big5 conversion, the
// simplified forms from the mapping after it.
TEST_P(Big5ToSimplifiedGbk, Converts) {
  EXPECT_EQ(big5_to_simplified_gbk(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Big5ToSimplifiedGbk,
    testing::Values(
        Case{"Empty", "", ""}, Case{"AsciiUnchanged", "volume 300", "volume 300"},
        // 電腦學習
        Case{"Words", "\xB9\x71\xB8\xA3\xBE\xC7\xB2\xDF", "电脑学习"_gbk},
        // 臺灣，資訊
        Case{"WithPunctuation", "\xBB\x4F\xC6\x57\xA1\x41\xB8\xEA\xB0\x54", "台湾，资讯"_gbk},
        // 資訊‧測試: cut before the hyphenation point, then simplified.
        Case{"CutBeforeLackedCharacter", "\xB8\xEA\xB0\x54\xA1\x45\xB4\xFA\xB8\xD5", "资讯"_gbk},
        // 「台北」
        Case{"CornerBracketsStay", "\xA1\x75\xA5\x78\xA5\x5F\xA1\x76", "「台北」"_gbk},
        // 俱樂部: 俱 is itself the standard form.
        Case{"OnlyTheTraditionalCharacterChanges", "\xAD\xD1\xBC\xD6\xB3\xA1", "俱乐部"_gbk},
        // 摔跤, 大阪
        Case{"StandardWordsStay", "\xBA\x4C\xB8\xF8 \xA4\x6A\xA8\xC1", "摔跤 大阪"_gbk},
        // 鞦韆
        Case{"MergedFormsMapped", "\xC2\xFE\xC6\x48", "秋千"_gbk}),
    case_name);

// 中 is U+4E2D and so appears as 2D 4E, low byte first. The s suffix keeps the zero bytes inside
// the expected literals. Without a code page the input is read as UTF-8, and code page 0 gives the
// same result as 936.
TEST(MultibyteToUtf16, GivesLittleEndianUnitsAndTheZeroUnit) {
  EXPECT_EQ(multibyte_to_utf16("abc"), "a\0b\0c\0\0\0"s);
  EXPECT_EQ(multibyte_to_utf16(""), "\0\0"s);
  EXPECT_EQ(multibyte_to_utf16("中€"), "\x2D\x4E\xAC\x20\0\0"s);
  EXPECT_EQ(multibyte_to_utf16("中文"_gbk, 936), "\x2D\x4E\x87\x65\0\0"s);
  EXPECT_EQ(multibyte_to_utf16("中文"_gbk, 0), "\x2D\x4E\x87\x65\0\0"s);
  // A bad byte becomes U+FFFD here, stored as FD FF, not a question mark.
  EXPECT_EQ(multibyte_to_utf16("a\xFF"), "a\0\xFD\xFF\0\0"s);
}

TEST(MultibyteToUtf16, UnknownCodePageGivesNothing) {
  EXPECT_EQ(multibyte_to_utf16("abc", 12345), "");
  EXPECT_EQ(multibyte_to_utf16("abc", -1), "");
}

// The x after the zero unit must not appear in any result. An unknown code page gives an empty
// text, as does empty input.
TEST(Utf16ToMultibyte, ConvertsUpToTheZeroUnit) {
  const ByteString wide = "\x2D\x4E\x87\x65\0\0x\0"s;  // 中文, a zero unit, x
  EXPECT_EQ(utf16_to_multibyte(wide), "中文"_gbk);
  EXPECT_EQ(utf16_to_multibyte(wide, 936), "中文"_gbk);
  EXPECT_EQ(utf16_to_multibyte(wide, 950), "\xA4\xA4\xA4\xE5");
  EXPECT_EQ(utf16_to_multibyte(wide, 65001), "中文");
  // U+D55C has no GBK form and becomes a question mark; the second one is the input's own.
  EXPECT_EQ(utf16_to_multibyte("\x5C\xD5?\0\0\0"s, 936), "??");  // 한?
  EXPECT_EQ(utf16_to_multibyte(wide, 12345), "");
  EXPECT_EQ(utf16_to_multibyte(""), "");
}

TEST(Utf16ToMultibyte, WithoutZeroUnitStopsAtTheEnd) {
  EXPECT_EQ(utf16_to_multibyte("a\0b\0"s), "ab");
  // Three bytes make one whole unit and a half; the odd byte is dropped.
  EXPECT_EQ(utf16_to_multibyte("a\0b"s), "a");
}

TEST(RepeatedBytes, CountBelowOneGivesNothing) {
  for (int32_t n : {0, -1, -100}) {
    EXPECT_EQ(zero_bytes(n), "") << n;
    EXPECT_EQ(space_text(n), "") << n;
  }
  EXPECT_EQ(zero_bytes(3), "\0\0\0"s);
  EXPECT_EQ(space_text(3), "   ");
}

namespace cs = platform::charset;

// Sizes are counted in 16-bit units. Length -1 takes in the closing zero, giving 3 units for a, 中
// and the zero; the explicit 4 bytes give 2.
TEST(CharsetCalls, SizeThenConvertToUtf16) {
  const char* text = "a中";
  EXPECT_EQ(cs::MultiByteToWideChar(65001, 0, text, -1, nullptr, 0), 3);
  EXPECT_EQ(cs::MultiByteToWideChar(65001, 0, text, 4, nullptr, 0), 2);
  char wide[8] = {'!', '!', '!', '!', '!', '!', '!', '!'};
  EXPECT_EQ(cs::MultiByteToWideChar(65001, 0, text, 4, wide, 3), 2);
  // Two units fill four bytes, and the other four must still be '!'.
  EXPECT_EQ(std::string(wide, 8), "a\0\x2D\x4E!!!!"s);
  // Three units do not fit into room for two, so the call gives 0.
  EXPECT_EQ(cs::MultiByteToWideChar(65001, 0, text, -1, wide, 2), 0);
  EXPECT_EQ(cs::MultiByteToWideChar(65001, 0, text, 0, nullptr, 0), 0);
  EXPECT_EQ(cs::MultiByteToWideChar(437, 0, text, -1, nullptr, 0), 0);
}

TEST(CharsetCalls, ConvertFromUtf16WithDefaultCharacter) {
  const char wide[] =
      "\x2D\x4E\x5C\xD5"
      "a\0\0";  // 中한a and a zero unit
  // 中 takes 2 bytes, and the replaced 한, the a and the zero take 1 each, 5 in all. In UTF-8 below,
  // the same text needs 3 + 3 + 1 + 1 = 8.
  EXPECT_EQ(cs::WideCharToMultiByte(936, 0, wide, -1, nullptr, 0, nullptr, nullptr), 5);
  char text[8] = {'!', '!', '!', '!', '!', '!', '!', '!'};
  bool used = false;
  EXPECT_EQ(cs::WideCharToMultiByte(936, 0, wide, 3, text, 8, "*", &used), 4);
  EXPECT_EQ(std::string(text, 8), "\xD6\xD0*a!!!!");
  EXPECT_TRUE(used);
  // Converts 中 alone, so the flag left true by the previous call must be set back to false.
  EXPECT_EQ(cs::WideCharToMultiByte(936, 0, wide, 1, text, 8, nullptr, &used), 2);
  EXPECT_FALSE(used);
  EXPECT_EQ(cs::WideCharToMultiByte(936, 0, wide, 3, text, 3, nullptr, nullptr), 0);
  EXPECT_EQ(cs::WideCharToMultiByte(65001, 0, wide, -1, nullptr, 0, nullptr, nullptr), 8);
  EXPECT_EQ(cs::WideCharToMultiByte(437, 0, wide, -1, nullptr, 0, nullptr, nullptr), 0);
}

// The call's default character and best fit hold for its own conversion only, not for the GBK
// conversions after it.
TEST(CharsetCalls, DefaultCharacterAndBestFitLastOneCall) {
  const char wide[] = "\xB5\x00\x5C\xD5";  // µ한
  char text[4] = {};
  // With best fit the micro sign becomes the two-byte A6 CC and 한 becomes the given '*', 3 bytes
  // in all. The conversions below must give plain question marks for both.
  EXPECT_EQ(cs::WideCharToMultiByte(936, 0, wide, 2, text, 4, "*", nullptr), 3);
  EXPECT_EQ(std::string(text, 3), "\xA6\xCC*");
  EXPECT_EQ(cs::gbk_from_utf16(u"\u00B5\uD55C"), "??");
  EXPECT_EQ(cs::gbk_from_utf8("\u00B5\uD55C"), "??");
}

struct WideCase {
  const char* name;
  std::u16string input;
  std::string expected;
};

void PrintTo(const WideCase& c, std::ostream* os) { *os << c.name; }

class GbkFromUtf16 : public testing::TestWithParam<WideCase> {};

TEST_P(GbkFromUtf16, EachLackedCharacterIsOneQuestionMark) {
  EXPECT_EQ(cs::gbk_from_utf16(GetParam().input), GetParam().expected);
}

// Characters that Unicode calls default-ignorable are lacked characters like any other.
INSTANTIATE_TEST_SUITE_P(
    Cases, GbkFromUtf16,
    testing::Values(
        WideCase{"ZeroWidthSpace", u"a\u200Bb", "a?b"}, WideCase{"SoftHyphen", u"a\u00ADb", "a?b"},
        WideCase{"ByteOrderMarkAtTheStart", u"\uFEFFab", "?ab"},
        WideCase{"DirectionMarks", u"\u200E\u202Ax\u202C\u200F", "??x??"},
        WideCase{"HangulFiller", u"\u3164\uFFA0", "??"},
        WideCase{"VariationSelectorAfterHan", u"中\uFE0F", "\xD6\xD0?"},
        WideCase{"TagCharacterAsAPair", u"a\U000E0001b", "a?b"},
        WideCase{"EmojiAsAPair", u"a\U0001F600b", "a?b"},
        WideCase{"LoneLeadSurrogate", std::u16string(u"a") + char16_t(0xD800) + u"b", "a?b"},
        WideCase{"LoneTrailSurrogateAtTheEnd", std::u16string(u"a") + char16_t(0xDC00), "a?"},
        WideCase{"LeadSurrogateAtTheEnd", std::u16string(u"a") + char16_t(0xDB40), "a?"}),
    [](const testing::TestParamInfo<WideCase>& info) { return std::string(info.param.name); });

TEST(GbkFromOtherForms, DefaultIgnorableBecomesQuestionMark) {
  EXPECT_EQ(cs::gbk_from_utf8("a\u200Bb\uFEFF"), "a?b?");
  EXPECT_EQ(cs::gbk_from_utf8("a\U000E0001b"), "a?b");
  // CESU-8 writes a character beyond the BMP as its two surrogates.
  EXPECT_EQ(cs::gbk_from_cesu8("a\u200Bb"), "a?b");
  EXPECT_EQ(cs::gbk_from_cesu8("a\xED\xAD\x80\xED\xB0\x81"
                               "b"),
            "a?b");
  EXPECT_EQ(utf8_to_gbk("a\u200Bb\uFEFF"), "a?b?");
}

// Every character either comes back from GBK as it was or is one "?" in its place: none vanishes
// and none takes more than one substitute.
TEST(GbkFromUtf16, EveryCharacterRoundTripsOrIsOneQuestionMark) {
  int lacked = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::u16string text = u"a";
    if (c < 0x10000) {
      text += static_cast<char16_t>(c);
    } else {
      text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
    text += u"b";
    const std::string gbk = cs::gbk_from_utf16(text);
    if (gbk == "a?b" && c != '?') {
      ++lacked;
    } else {
      ASSERT_EQ(cs::utf16_from_gbk(gbk), text) << std::hex << static_cast<uint32_t>(c);
    }
  }
  // GBK holds some 22,000 characters of the 1.1 million.
  EXPECT_GT(lacked, 1'000'000);
}

TEST(CharsetCalls, SimplifiedMappingSizesAndRefusesOtherLocales) {
  const Text text = "國語"_gbk;
  char mapped[5] = {'!', '!', '!', '!', '!'};
  // Two characters of 2 bytes each and the closing zero make 5. With the explicit length 4 no zero
  // is written, so the last '!' survives.
  EXPECT_EQ(cs::LCMapStringA(0x0804, 0x02000000, text.c_str(), -1, nullptr, 0), 5);
  EXPECT_EQ(cs::LCMapStringA(0x0804, 0x02000000, text.c_str(), 4, mapped, 3), 0);
  EXPECT_EQ(cs::LCMapStringA(0x0804, 0x02000000, text.c_str(), 4, mapped, 5), 4);
  EXPECT_EQ(std::string(mapped, 5), "国语"_gbk + "!");
  // Another locale, or the same one without the mapping flag, gives 0.
  EXPECT_EQ(cs::LCMapStringA(0x0404, 0x02000000, text.c_str(), 4, mapped, 5), 0);
  EXPECT_EQ(cs::LCMapStringA(0x0804, 0, text.c_str(), 4, mapped, 5), 0);
}

}  // namespace
}  // namespace monitor
