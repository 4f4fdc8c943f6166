// Random patterns of every construct of the script engines' regular-expression dialect, and
// random subjects over a small alphabet, for differential tests of the RegExp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

namespace testing_support {

class PatternMaker {
 public:
  explicit PatternMaker(uint64_t seed) : random_(seed) {}

  std::string pattern();
  std::string subject();
  std::size_t pick(std::size_t count) { return random_() % count; }

 private:
  std::string alternatives(int depth);
  std::string branch(int depth);
  std::string item(int depth);

  std::mt19937_64 random_;
  std::size_t groups_ = 0;
};

}  // namespace testing_support
