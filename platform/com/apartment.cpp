// Per-thread initialisation, the object count of each thread and counted object references.
#include <utility>

#include "platform/com/object.h"

namespace platform::com {
namespace {

thread_local ApartmentCounts apartment;

}  // namespace

HRESULT CoInitialize(void* reserved) {
  (void)reserved;
  return apartment.initializations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
  if (apartment.initializations == 0) return;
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

ObjectRef::ObjectRef(Object* object) : object_(object) {
  if (object_) ++object_->references_;
}

ObjectRef::ObjectRef(const ObjectRef& other) : ObjectRef(other.object_) {}

ObjectRef& ObjectRef::operator=(ObjectRef other) noexcept {
  std::swap(object_, other.object_);
  return *this;
}

bool ObjectRef::unique() const { return object_ && object_->references_ == 1; }

void ObjectRef::reset() {
  Object* object = std::exchange(object_, nullptr);
  if (object && --object->references_ == 0) delete object;
}

}  // namespace platform::com
