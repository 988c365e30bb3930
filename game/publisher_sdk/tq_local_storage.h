#pragma once
// Typed access to the player's preferences store for the SDK; every set saves the store at once.
#include <string>

namespace engine {
class Preferences;
}

namespace brassfang {

class TQLocalStorage {
 public:
  /// The store used from now on (the SDK start binds the engine's store); nullptr unbinds.
  static void Bind(engine::Preferences* store) { _store = store; }
  static engine::Preferences* store() { return _store; }

  static void setIntItem(const std::string& key, int value);
  static void setStringItem(const std::string& key, const std::string& value);
  static void setFloatItem(const std::string& key, float value);
  /// The stored value, or `default_value` when absent, of another type, or no store is bound.
  static int getIntItem(const std::string& key, int default_value = 0);
  static std::string getStringItem(const std::string& key, const std::string& default_value = "");
  static float getFloatItem(const std::string& key, float default_value = 0);

 private:
  static inline engine::Preferences* _store = nullptr;
};

}  // namespace brassfang
