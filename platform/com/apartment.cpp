// Per-thread initialisation, the object count of each thread and counted object references.
#include "platform/com/object.h"

namespace platform::com {
namespace {

// Keeps one thread-local record of open initialisations and live objects. Every Object constructor
// and destructor adjusts the live count of the thread it runs on, so an object destroyed on
// another thread would upset both threads' counts.
thread_local ApartmentCounts apartment;

}  // namespace

HRESULT CoInitialize(void* reserved) {
  (void)reserved;
  return apartment.initializations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (apartment.initializations == 0) return;
  // With two objects alive, going from 1 to 0 adds 2; from 2 to 1 adds nothing.
  if (--apartment.initializations == 0) {
    apartment.objects_outliving_apartment += apartment.live_objects;
  }
}

ApartmentCounts apartment_counts() { return apartment; }

bool initialized() { return apartment.initializations > 0; }

Object::Object() { ++apartment.live_objects; }

Object::~Object() { --apartment.live_objects; }

bool Object::get(std::string_view, const Arguments&, Variant&) { return false; }

bool Object::put(std::string_view, const Variant&) { return false; }

bool Object::call(std::string_view, const Arguments&, Variant&) { return false; }

ObjectRef::ObjectRef(Object* object) : counted_(object) {
  if (counted_) ++counted_->references_;
}

}  // namespace platform::com
