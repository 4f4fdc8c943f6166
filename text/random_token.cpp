// The random request token, drawn from the script engine's Math.random.
#include "text/random_token.h"

#include "platform/com/com.h"
#include "platform/corelib/text_ops.h"
#include "text/com_session.h"

namespace monitor {
namespace com = platform::com;
namespace corelib = platform::corelib;

// Runs a one-line JScript function in a script control inside its own COM session, then hands the
// result's text to token_from_number_text for its leading zero.
Text random_fraction_text() {
  com_initialize();
  com::ObjectRef engine = com::create_object("ScriptControl");
  com::put(engine, "Language", Text("JScript"));
  com::call(engine, "ExecuteStatement", {Text("function time(){return Math.random()}")});
  com::Variant number = com::call_variant(engine, "Run", {Text("time")});
  Text number_text = com::variant_text(number);
  com::release(number);
  Text token = token_from_number_text(number_text);
  // The engine must be released while COM is still initialised, so this precedes com_uninitialize.
  com::release(engine);
  com_uninitialize();
  return token;
}

Text token_from_number_text(const Text& number_text) {
  if (corelib::first_bytes(number_text, 1) == "0") return number_text;
  // For example, ".25" becomes "0.25", and an empty text becomes "0".
  return "0" + number_text;
}

}  // namespace monitor
