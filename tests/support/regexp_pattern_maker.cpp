// The pattern maker: alternatives of branches of items, to a depth of three groups, each item
// repeated now and then; backreferences only to groups opened before them.
#include "support/regexp_pattern_maker.h"

namespace testing_support {

std::string PatternMaker::pattern() {
  groups_ = 0;
  return alternatives(0);
}

std::string PatternMaker::subject() {
  static constexpr char kAlphabet[] = "ab1 ,\r\nAp{L}";
  std::string text;
  for (std::size_t n = pick(9); n > 0; --n) text += kAlphabet[pick(sizeof kAlphabet - 1)];
  return text;
}

std::string PatternMaker::alternatives(int depth) {
  std::string text = branch(depth);
  while (pick(4) == 0) text += "|" + branch(depth);
  return text;
}

std::string PatternMaker::branch(int depth) {
  std::string text;
  for (std::size_t n = pick(5); n > 0; --n) text += item(depth);
  return text;
}

std::string PatternMaker::item(int depth) {
  // Literals, escapes the dialect resolves (codes, control letters, unknown letters, "\p"),
  // classes, and braces and brackets that stand for themselves.
  static const char* const kAtoms[] = {
      "a",       "b",      "1",      " ",   ",",   "A",        "\\.",   ".",   "[ab]",
      "[^a]",    "[a-c1]", "[\\d,]", "\\d", "\\w", "\\s",      "\\W",   "\\D", "\\x61",
      "\\u0062", "\\r",    "\\n",    "[^]", "[]",  "[\\b]",    "[a-]",  "{",   "x{,1}",
      "]",       "\\cA",   "\\101",  "\\p", "\\y", "[\\p{L}]", "\\p{L}"};
  static const char* const kAssertions[] = {"^", "$", "\\b", "\\B"};
  static const char* const kRepeats[] = {"*",   "+",     "?",     "{0,1}", "{1,}",
                                         "{2}", "{1,2}", "{0,2}", "{2,}",  "{2,3}"};
  std::size_t kind = pick(depth < 3 ? 10 : 6);
  if (kind == 0) return kAssertions[pick(4)];
  std::string atom;
  if (kind == 1 && groups_ > 0) {
    atom = "\\" + std::to_string(1 + pick(groups_));
  } else if (kind >= 6) {
    static const char* const kOpen[] = {"(", "(?:", "(?=", "(?!"};
    std::string open = kOpen[kind < 8 ? 0 : kind == 8 ? 1 : 2 + pick(2)];
    if (open == "(") ++groups_;
    atom = open + alternatives(depth + 1) + ")";
  } else {
    atom = kAtoms[pick(sizeof kAtoms / sizeof *kAtoms)];
  }
  if (pick(3) == 0) {
    atom += kRepeats[pick(sizeof kRepeats / sizeof *kRepeats)];
    if (pick(3) == 0) atom += "?";
  }
  return atom;
}

}  // namespace testing_support
