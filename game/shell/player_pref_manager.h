#pragma once
// Typed access to the coin balance ("USER_DATA_DOLLAR"). No clamping: callers check the balance
// before they spend. Every setter saves the store.
namespace engine {
class Engine;
}

namespace brassfang {

class PlayerPrefManager {
 public:
  static int GetCoin(engine::Engine& engine);
  static void SetCoin(engine::Engine& engine, int v);
  static void AddCoin(engine::Engine& engine, int v);
};

}  // namespace brassfang
