// The COM stand-in: per-thread initialisation, objects made by ProgID, counted object references,
// properties and methods by name, and variants.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace platform::com {

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;

// Opens one initialisation of the calling thread's apartment: S_OK for the first one, S_FALSE
// while the thread is initialised already. The argument is reserved; callers pass null.
HRESULT CoInitialize(void* reserved);
// Ends one initialisation of the calling thread; does nothing on a thread that holds none.
void CoUninitialize();

class Object;

// The reference count that every object carries, apart from the object so that references
// count inline: reading one match after another copies and releases references all the time.
class Counted {
 public:
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

 protected:
  Counted() = default;
  virtual ~Counted() = default;

 private:
  friend class ObjectRef;
  int32_t references_ = 0;
};

// An object variable: empty, or one counted reference to an object. Copying adds a reference.
class ObjectRef {
 public:
  ObjectRef() = default;
  // Adds a reference to `object`; a newly made object starts with none.
  explicit ObjectRef(Object* object);
  ObjectRef(const ObjectRef& other) : counted_(other.counted_) {
    if (counted_) ++counted_->references_;
  }
  ObjectRef(ObjectRef&& other) noexcept : counted_(std::exchange(other.counted_, nullptr)) {}
  ObjectRef& operator=(ObjectRef other) noexcept {
    std::swap(counted_, other.counted_);
    return *this;
  }
  // Variants hand object references on by moving them: an emptied one has nothing to release.
  ~ObjectRef() {
    if (counted_) reset();
  }

  // Defined with the object's class, in platform/com/object.h.
  Object* get() const;
  // Whether this is the object's only reference.
  bool unique() const { return counted_ && counted_->references_ == 1; }
  explicit operator bool() const { return counted_ != nullptr; }
  void reset() {
    Counted* counted = std::exchange(counted_, nullptr);
    if (counted && --counted->references_ == 0) delete counted;
  }

 private:
  Counted* counted_ = nullptr;
};

// A variant: empty, a flag, an integer, a double, a GBK text or an object.
using Variant = std::variant<std::monostate, bool, int32_t, double, std::string, ObjectRef>;

// The arguments of one call, lent to it for the call's duration: a view, so that passing them
// copies nothing.
class Arguments {
 public:
  Arguments() = default;
  // The braced list's values live until the end of the statement that makes the call.
  Arguments(std::initializer_list<Variant> values) : values_(values.begin(), values.size()) {}
  explicit Arguments(std::span<const Variant> values) : values_(values) {}

  std::size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  const Variant& operator[](std::size_t i) const { return values_[i]; }

 private:
  std::span<const Variant> values_;
};

// Makes a new object of the class registered under `prog_id` (letter case ignored). Empty when
// the ProgID is unknown or the calling thread has not been initialised.
ObjectRef create_object(std::string_view prog_id);
void release(ObjectRef& object);
bool is_empty(const ObjectRef& object);

// Property reads; `args` are the indexes of an indexed property such as "Item". A read that the
// object refuses, or one on an empty reference, gives the empty value.
std::string get_text(const ObjectRef& object, std::string_view name, const Arguments& args = {});
double get_number(const ObjectRef& object, std::string_view name, const Arguments& args = {});
ObjectRef get_object(const ObjectRef& object, std::string_view name, const Arguments& args = {});
Variant get_variant(const ObjectRef& object, std::string_view name, const Arguments& args = {});
// False when the object refuses the write.
bool put(const ObjectRef& object, std::string_view name, const Variant& value);

// Method calls; false or the empty value when the object refuses the call.
bool call(const ObjectRef& object, std::string_view name, const Arguments& args = {});
std::string call_text(const ObjectRef& object, std::string_view name, const Arguments& args = {});
ObjectRef call_object(const ObjectRef& object, std::string_view name, const Arguments& args = {});
Variant call_variant(const ObjectRef& object, std::string_view name, const Arguments& args = {});

// Empty: ""; flag: "-1" or "0"; numbers in plain decimal; text as it is; object: "".
std::string variant_text(const Variant& value);
// The same, moving a text out of a variant that is about to go.
std::string variant_text(Variant&& value);
// Empty and objects: 0; flag: -1 or 0; text: its leading decimal number.
double variant_number(const Variant& value);
// Flags as they are, numbers when not 0, texts "true" (any case) or a number not 0.
bool variant_flag(const Variant& value);
void release(Variant& value);

// What the calling thread holds, so a test can show that objects die before their apartment.
struct ApartmentCounts {
  int32_t initializations = 0;
  int32_t live_objects = 0;
  // Objects that were still alive when a CoUninitialize ended the thread's last initialisation,
  // summed over the thread's life.
  int32_t objects_outliving_apartment = 0;
};
ApartmentCounts apartment_counts();

}  // namespace platform::com
