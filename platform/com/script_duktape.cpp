// "ScriptControl" running "JScript", over the Duktape engine. Duktape speaks ECMAScript 5.1;
// JScript's own extensions (ActiveXObject, conditional compilation) are not there.
#include <duktape.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/charset/gbk.h"
#include "platform/com/backends.h"
#include "platform/com/object.h"

namespace platform::com {
namespace {

// Where Math.random finds its engine's generator; a hidden key no script can reach.
constexpr const char* kGeneratorKey = DUK_HIDDEN_SYMBOL("generator");

// Duktape seeds its own Math.random from the clock, so two engines made in the same millisecond
// would give the same numbers; each engine draws from its own generator seeded from the
// system's entropy source instead.
duk_ret_t math_random(duk_context* context) {
  duk_push_current_function(context);
  duk_get_prop_string(context, -1, kGeneratorKey);
  auto* generator = static_cast<std::mt19937_64*>(duk_get_pointer(context, -1));
  // 53 random bits give a uniform double in [0, 1).
  duk_push_number(context, static_cast<double>((*generator)() >> 11) * 0x1p-53);
  return 1;
}

// A script value as a variant: integral numbers that fit 32 bits as integers, as the script
// engines hand them out.
Variant variant_from(duk_context* context, duk_idx_t index) {
  switch (duk_get_type(context, index)) {
    case DUK_TYPE_BOOLEAN:
      return static_cast<bool>(duk_get_boolean(context, index));
    case DUK_TYPE_NUMBER: {
      double number = duk_get_number(context, index);
      bool integral = std::trunc(number) == number && !(number == 0 && std::signbit(number));
      if (integral && number >= std::numeric_limits<int32_t>::min() &&
          number <= std::numeric_limits<int32_t>::max()) {
        return static_cast<int32_t>(number);
      }
      return number;
    }
    case DUK_TYPE_STRING: {
      duk_size_t length = 0;
      const char* text = duk_get_lstring(context, index, &length);
      return charset::gbk_from_cesu8({text, length});
    }
    default:
      // undefined, null and script objects have no variant here.
      return {};
  }
}

void push_variant(duk_context* context, const Variant& value) {
  if (const bool* flag = std::get_if<bool>(&value)) {
    duk_push_boolean(context, *flag);
  } else if (const std::string* text = std::get_if<std::string>(&value)) {
    std::string code = charset::cesu8_from_gbk(*text);
    duk_push_lstring(context, code.data(), code.size());
  } else if (std::holds_alternative<int32_t>(value) || std::holds_alternative<double>(value)) {
    duk_push_number(context, variant_number(value));
  } else {
    duk_push_undefined(context);
  }
}

class ScriptControl : public Object {
 public:
  ScriptControl()
      : generator_(seeded_generator()),
        context_(duk_create_heap(nullptr, nullptr, nullptr, nullptr, nullptr)) {
    if (!context_) return;
    duk_get_global_string(context_, "Math");
    duk_push_c_function(context_, math_random, 0);
    duk_push_pointer(context_, &generator_);
    duk_put_prop_string(context_, -2, kGeneratorKey);
    duk_put_prop_string(context_, -2, "random");
    duk_pop(context_);
  }

  ~ScriptControl() override {
    if (context_) duk_destroy_heap(context_);
  }

  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    if (!same_name(name, "Language") || !args.empty()) return false;
    result = language_;
    return true;
  }

  // Only JScript is installed.
  bool put(std::string_view name, const Variant& value) override {
    if (!same_name(name, "Language")) return false;
    std::string language = variant_text(value);
    if (!same_name(language, "JScript")) return false;
    language_ = language;
    return true;
  }

  bool call(std::string_view name, const Arguments& args, Variant& result) override {
    if (!context_ || language_.empty() || args.empty()) return false;
    if (same_name(name, "ExecuteStatement") && args.size() == 1) return execute(args[0]);
    if (same_name(name, "Eval") && args.size() == 1) return eval(args[0], result);
    if (same_name(name, "Run")) return run(args, result);
    return false;
  }

 private:
  static std::mt19937_64 seeded_generator() {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(),
                       device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }

  std::string script_code(const Variant& text) {
    return charset::cesu8_from_gbk(variant_text(text));
  }

  // Global code, as the statement's own program.
  bool execute(const Variant& statement) {
    std::string code = script_code(statement);
    bool ok = duk_pcompile_lstring(context_, 0, code.data(), code.size()) == 0 &&
              duk_pcall(context_, 0) == DUK_EXEC_SUCCESS;
    duk_pop(context_);
    return ok;
  }

  bool eval(const Variant& expression, Variant& result) {
    std::string code = script_code(expression);
    bool ok = duk_peval_lstring(context_, code.data(), code.size()) == 0;
    if (ok) result = variant_from(context_, -1);
    duk_pop(context_);
    return ok;
  }

  // Calls the global function named by the first argument with the others.
  bool run(const Arguments& args, Variant& result) {
    std::string name = script_code(args[0]);
    duk_get_global_lstring(context_, name.data(), name.size());
    if (!duk_is_function(context_, -1)) {
      duk_pop(context_);
      return false;
    }
    for (std::size_t i = 1; i < args.size(); ++i) push_variant(context_, args[i]);
    bool ok = duk_pcall(context_, static_cast<duk_idx_t>(args.size() - 1)) == DUK_EXEC_SUCCESS;
    if (ok) result = variant_from(context_, -1);
    duk_pop(context_);
    return ok;
  }

  std::mt19937_64 generator_;
  duk_context* context_;
  std::string language_;
};

}  // namespace

ObjectRef make_script_control() { return make_object<ScriptControl>(); }

}  // namespace platform::com
