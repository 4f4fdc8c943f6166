// The operations on object references and variants that the program's code uses.
#include <utility>

#include "platform/com/backends.h"
#include "platform/com/object.h"
#include "platform/corelib/text_ops.h"

namespace platform::com {
namespace {

// Finds a class by ProgID in a fixed table and runs reads, writes and calls by name on the objects
// made. Reads, and calls whose result is wanted, go through one of two helpers that turn an empty
// reference or a refusal into the empty variant, which the typed forms then convert to text,
// number or object. A refused read therefore looks the same as a property that is empty; only put
// and call report a refusal. Creation needs an initialised thread, while the later operations do
// not check for one.
struct ProgId {
  std::string_view name;
  ObjectRef (*make)();
};

constexpr ProgId kClasses[] = {
    {"VBScript.RegExp", make_regexp},
    {"ScriptControl", make_script_control},
};

// One result variable on every path, so that it is returned without a move.
Variant read(const ObjectRef& object, std::string_view name, const Arguments& args) {
  Variant result;
  // An object may have written to the result before it refused, so the reset keeps a partial value
  // from reaching the caller.
  if (object && !object.get()->get(name, args, result)) result = std::monostate{};
  return result;
}

Variant invoke(const ObjectRef& object, std::string_view name, const Arguments& args) {
  Variant result;
  if (object && !object.get()->call(name, args, result)) result = std::monostate{};
  return result;
}

ObjectRef as_object(Variant&& value) {
  // Any other kind of value gives an empty reference. The move hands the counted reference over
  // without changing the count.
  ObjectRef* object = std::get_if<ObjectRef>(&value);
  return object ? std::move(*object) : ObjectRef();
}

}  // namespace

ObjectRef create_object(std::string_view prog_id) {
  if (!initialized()) return {};
  for (const ProgId& entry : kClasses) {
    if (same_name(entry.name, prog_id)) return entry.make();
  }
  return {};
}

void release(ObjectRef& object) { object.reset(); }

bool is_empty(const ObjectRef& object) { return !object; }

std::string get_text(const ObjectRef& object, std::string_view name, const Arguments& args) {
  return variant_text(read(object, name, args));
}

double get_number(const ObjectRef& object, std::string_view name, const Arguments& args) {
  return variant_number(read(object, name, args));
}

ObjectRef get_object(const ObjectRef& object, std::string_view name, const Arguments& args) {
  return as_object(read(object, name, args));
}

Variant get_variant(const ObjectRef& object, std::string_view name, const Arguments& args) {
  return read(object, name, args);
}

bool put(const ObjectRef& object, std::string_view name, const Variant& value) {
  return object && object.get()->put(name, value);
}

bool call(const ObjectRef& object, std::string_view name, const Arguments& args) {
  // The result is dropped on return; an object held in it loses that reference then.
  Variant result;
  return object && object.get()->call(name, args, result);
}

std::string call_text(const ObjectRef& object, std::string_view name, const Arguments& args) {
  return variant_text(invoke(object, name, args));
}

ObjectRef call_object(const ObjectRef& object, std::string_view name, const Arguments& args) {
  return as_object(invoke(object, name, args));
}

Variant call_variant(const ObjectRef& object, std::string_view name, const Arguments& args) {
  return invoke(object, name, args);
}

std::string variant_text(const Variant& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool flag) const { return flag ? "-1" : "0"; }
    std::string operator()(int32_t number) const { return corelib::to_text(int64_t{number}); }
    std::string operator()(double number) const { return corelib::to_text(number); }
    std::string operator()(const std::string& text) const { return text; }
    std::string operator()(const ObjectRef&) const { return {}; }
  };
  return std::visit(Visitor{}, value);
}

// What read and invoke return is a temporary, so get_text and call_text choose this overload and a
// long text is moved, not copied.
std::string variant_text(Variant&& value) {
  if (std::string* text = std::get_if<std::string>(&value)) return std::move(*text);
  return variant_text(std::as_const(value));
}

double variant_number(const Variant& value) {
  struct Visitor {
    double operator()(std::monostate) const { return 0; }
    double operator()(bool flag) const { return flag ? -1 : 0; }
    double operator()(int32_t number) const { return number; }
    double operator()(double number) const { return number; }
    double operator()(const std::string& text) const { return corelib::to_number(text); }
    double operator()(const ObjectRef&) const { return 0; }
  };
  return std::visit(Visitor{}, value);
}

bool variant_flag(const Variant& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag;
  if (const std::string* text = std::get_if<std::string>(&value)) {
    // The word is tested before the number because it has no leading digits: "TRUE" is settled
    // here, while "2" goes on to the test against 0.
    if (same_name(*text, "true")) return true;
  }
  return variant_number(value) != 0;
}

// Overwriting the value destroys what it held, so an object whose last reference was here is
// deleted at once.
void release(Variant& value) { value = std::monostate{}; }

}  // namespace platform::com
