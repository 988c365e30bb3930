#pragma once
// The live world renderers and cameras of an engine, kept as they are enabled and disabled, so a
// frame finds what to draw without walking every object. Internal to engine/render.
#include <cstdint>
#include <vector>

#include "engine/core/subsystem.h"

namespace engine {

class Renderer2D;
class Camera;

/// Entries keep their enable order; a removed entry leaves a gap that the next walk closes.
template <class T>
class RegistrationList {
 public:
  /// Adds `item`, storing its slot in `slot`.
  void Add(T* item, int& slot) {
    slot = static_cast<int>(_items.size());
    _items.push_back(item);
  }
  void Remove(T* item, int& slot) {
    if (slot >= 0 && static_cast<size_t>(slot) < _items.size() && _items[static_cast<size_t>(slot)] == item) {
      _items[static_cast<size_t>(slot)] = nullptr;
      ++_gaps;
    }
    slot = -1;
  }
  /// The live entries in enable order; `slotOf` gives each entry's slot field to renumber.
  template <class SlotOf>
  const std::vector<T*>& Compacted(SlotOf slotOf) {
    if (_gaps == 0) return _items;
    size_t out = 0;
    for (T* item : _items) {
      if (!item) continue;
      slotOf(*item) = static_cast<int>(out);
      _items[out++] = item;
    }
    _items.resize(out);
    _gaps = 0;
    return _items;
  }

 private:
  std::vector<T*> _items;
  size_t _gaps = 0;
};

struct RenderList : EngineExtension {
  RegistrationList<Renderer2D> renderers;
  RegistrationList<Camera> cameras;
  /// Grows with every enable: draw order ties go to the earlier enabled renderer.
  uint64_t nextSequence = 1;
};

}  // namespace engine
