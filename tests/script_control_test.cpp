// "ScriptControl" running "JScript": statements, calls by name, results as variants, and a
// Math.random of each engine's own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "support/apartment_check.h"
#include "text/text.h"

namespace platform::com {
namespace {

using monitor::operator""_gbk;

// Checks the script engine through the same late-bound calls a program would make: properties are
// put and read by name, and methods are called with variant arguments. Each test gets a fresh
// engine, made after COM is initialised and released before COM is shut down, inside the base
// fixture's own set-up and tear-down.
class ScriptControl : public testing_support::ApartmentTest {
 protected:
  void SetUp() override {
    ApartmentTest::SetUp();
    CoInitialize(nullptr);
    engine = make_engine();
  }
  void TearDown() override {
    release(engine);
    CoUninitialize();
    ApartmentTest::TearDown();
  }

  static ObjectRef make_engine() {
    ObjectRef made = create_object("ScriptControl");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(put(made, "Language", std::string("JScript")));
    return made;
  }

  ObjectRef engine;
};

TEST_F(ScriptControl, RunsAFunctionThatAStatementDefined) {
  EXPECT_EQ(get_text(engine, "Language"), "JScript");
  EXPECT_TRUE(call(engine, "ExecuteStatement", {std::string("function add(a,b){return a+b}")}));
  Variant sum = call_variant(engine, "Run", {std::string("add"), int32_t{2}, 0.5});
  EXPECT_EQ(variant_text(sum), "2.5");
  // An integral sum must come back as int32_t; std::get throws on any other kind, which fails the
  // test.
  EXPECT_EQ(std::get<int32_t>(call_variant(engine, "Run", {std::string("add"), 2, 3})), 5);
}

TEST_F(ScriptControl, ResultsKeepTheirKindAndTextsTheirCharacters) {
  EXPECT_EQ(std::get<bool>(call_variant(engine, "Eval", {std::string("1 < 2")})), true);
  EXPECT_EQ(std::get<int32_t>(call_variant(engine, "Eval", {std::string("-7")})), -7);
  // 3000000000 is above the int32_t maximum of 2147483647, so it has to arrive as a double.
  EXPECT_EQ(std::get<double>(call_variant(engine, "Eval", {std::string("3000000000")})), 3e9);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(
      call_variant(engine, "Eval", {std::string("undefined")})));
  EXPECT_TRUE(call(engine, "ExecuteStatement", {"function twice(s){return s+s}"_gbk}));
  EXPECT_EQ(call_text(engine, "Run", {std::string("twice"), "价格"_gbk}), "价格价格"_gbk);
  // The two characters take four bytes in GBK, so a length of 2 shows that the script sees
  // characters, not bytes.
  EXPECT_EQ(call_text(engine, "Eval", {"'成交'.length"_gbk}), "2");
}

TEST_F(ScriptControl, RefusesWhatItCannotRun) {
  EXPECT_FALSE(call(engine, "ExecuteStatement", {std::string("function (")}));
  EXPECT_FALSE(call(engine, "ExecuteStatement", {std::string("throw new Error('x')")}));
  EXPECT_FALSE(call(engine, "Run", {std::string("missing")}));
  EXPECT_FALSE(put(engine, "Language", std::string("Perl")));
  // This engine never gets a language, and without one even a valid statement must be refused.
  ObjectRef unset = create_object("ScriptControl");
  EXPECT_FALSE(call(unset, "ExecuteStatement", {std::string("var a = 1")}));
}

TEST_F(ScriptControl, MathRandomGivesFractionsBelowOne) {
  for (int i = 0; i < 1000; ++i) {
    double value = std::get<double>(call_variant(engine, "Eval", {std::string("Math.random()")}));
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 1);
  }
}

TEST_F(ScriptControl, EnginesMadeAtOnceDrawDifferentNumbers) {
  std::vector<ObjectRef> engines;
  for (int i = 0; i < 8; ++i) engines.push_back(make_engine());
  std::set<std::string> firsts;
  for (ObjectRef& made : engines) {
    firsts.insert(call_text(made, "Eval", {std::string("Math.random()")}));
    release(made);
  }
  // Equal first draws would collapse into one set entry, so the sizes match only if all eight
  // differ.
  EXPECT_EQ(firsts.size(), engines.size());
}

}  // namespace
}  // namespace platform::com
