/*
 * Creates the cell shared by weak handles on first request, nulls it on destruction, and numbers
 * type slots from 0.
 */
#include "engine/core/object.h"

#include "engine/core/subsystem.h"

namespace engine {

Object::~Object() {
  if (_token) *_token = nullptr;
}

const std::shared_ptr<Object*>& Object::Token() const {
  if (!_token) _token = std::make_shared<Object*>(const_cast<Object*>(this));
  return _token;
}

size_t TypeSlot::Next() {
  static size_t next = 0;
  return next++;
}

}  // namespace engine
