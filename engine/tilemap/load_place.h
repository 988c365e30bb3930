#pragma once
// What the map reader and the map loader share to name where an error lies.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/resources.h"

namespace engine::tilemap_detail {

/// Names the place of the errors reported while it lives ("layer 3 (Ground)"); the JSON path
/// segments of the map are left out, they mean nothing to a map's author.
struct Place {
  Place(LoadContext& c, std::string place) : ctx(c), savedPlace(std::move(c.place)), savedPath(std::move(c.path)) {
    ctx.place = std::move(place);
    ctx.path.clear();
  }
  ~Place() {
    ctx.place = std::move(savedPlace);
    ctx.path = std::move(savedPath);
  }
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;
  LoadContext& ctx;
  std::string savedPlace;
  std::vector<std::string> savedPath;
};

/// "object 12 (Spawn)", or "object 12" without a name.
inline std::string Named(const char* what, int id, const std::string& name) {
  std::string s = std::string(what) + " " + std::to_string(id);
  if (!name.empty()) s += " (" + name + ")";
  return s;
}

}  // namespace engine::tilemap_detail
