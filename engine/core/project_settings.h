#pragma once
// Project settings (data/project.json): layers, tags, sorting layers, the layer collision
// matrix, the fixed step, gravity, the reference resolution, the one-way platform layers and
// the input's named buttons.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A named input button ("Jump") and what presses it: key names as KeyCodeFromName reads them
/// ("Space") and gamepad button names ("A", "B", "X", "Y", "LeftShoulder", "RightShoulder").
struct InputButtonBinding {
  std::string name;
  std::vector<std::string> keys;
  std::vector<std::string> gamepad;
};

struct ProjectSettings {
  static constexpr int kLayerCount = 32;

  std::array<std::string, kLayerCount> layerNames{};
  std::vector<std::string> tags{"Untagged"};
  std::vector<std::string> sortingLayers{"Default"};
  /// Bit j of collisionMatrix[i] is set when layers i and j collide (kept symmetric).
  std::array<uint32_t, kLayerCount> collisionMatrix{};
  float fixedTimestep = 0.02f;
  int maxFixedStepsPerFrame = 8;
  Vec2 gravity{0, -9.81f};
  int referenceWidth = 1920;
  int referenceHeight = 1080;
  /// Layers whose map colliders are one-way platforms (a body comes up through them from below
  /// and lands on top), by name.
  std::vector<std::string> oneWayLayers;
  /// "inputButtons": [{"name": "Jump", "keys": ["Space"], "gamepad": ["A"]}, ...]
  std::vector<InputButtonBinding> inputButtons;

  ProjectSettings();

  /// Layer number of `name`, or -1.
  int NameToLayer(const std::string& name) const;
  const std::string& LayerToName(int layer) const;
  /// Mask of the named layers (unknown names are ignored).
  uint32_t GetMask(std::initializer_list<std::string> names) const;
  int SortingLayerIndex(const std::string& name) const;  ///< 0 when unknown
  bool Collides(int layerA, int layerB) const;
  void SetCollision(int layerA, int layerB, bool collide);

  /// Reads `path`; errors name the file and the JSON path. Missing or bad values keep their
  /// defaults. Returns false when anything was wrong.
  bool LoadFile(const std::string& path, std::vector<std::string>* errors = nullptr);
};

}  // namespace engine
