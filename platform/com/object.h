// The base of every object of the COM stand-in: a reference count and dispatch by name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/com/com.h"

namespace platform::com {

// Objects belong to the thread that made them (a single-threaded apartment): they are counted
// there and must be released there. Member names are matched with letter case ignored, as
// IDispatch does for script callers.
class Object : public Counted {
 public:
  Object();
  ~Object() override;

  // Each returns false when the object has no such member or refuses the arguments.
  virtual bool get(std::string_view name, const Arguments& args, Variant& result);
  virtual bool put(std::string_view name, const Variant& value);
  virtual bool call(std::string_view name, const Arguments& args, Variant& result);
};

inline Object* ObjectRef::get() const { return static_cast<Object*>(counted_); }

template <typename T, typename... A>
ObjectRef make_object(A&&... args) {
  return ObjectRef(new T(std::forward<A>(args)...));
}

// Whether the calling thread holds an initialisation.
bool initialized();

// Member-name comparison with ASCII letter case ignored. Callers mostly write a name as it is
// declared, so a plain comparison, which the compiler does in a few words for a name known at
// compile time, settles most calls; folding is needed only where bytes differ.
inline bool same_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace platform::com
