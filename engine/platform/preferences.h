#pragma once
// The player's persistent key/value store: 32-bit ints, floats and strings under string keys.
// Writes are visible at once; they reach the disk at Save() and when the application quits.
//
// On-disk form: a JSON document {"format":1,"count":N,"entries":{...},"checksum":"<hex>"} where
// every entry records its type. The checksum (FNV-1a 64 over the serialised entries) and the
// count let a load tell a complete file from a truncated or damaged one.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/subsystem.h"

namespace engine {

class Preferences : public Subsystem {
 public:
  /// Store backed by `filePath` (loaded at construction; a damaged or truncated file is logged
  /// once and the backup "<file>.bak", or an empty store, is used).
  explicit Preferences(std::string filePath);

  /// A getter of another type than the stored one returns the default.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  /// Atomic write (temp file, flush+fsync, rename), previous good file kept as backup
  /// "<file>.bak". Returns false on I/O failure (logged), never loses the last good file.
  bool Save();
  /// Saves.
  void OnQuit() override;

  const std::string& filePath() const { return _filePath; }
  /// All entries as JSON {"key": {"type":"int","value":1}, ...} (stable, sorted key order).
  nlohmann::json ToJson() const;
  /// Keys in sorted order.
  std::vector<std::string> Keys() const;

  /// True when the entries changed since the last load or save.
  bool dirty() const { return _dirty; }

 private:
  using Value = std::variant<int, float, std::string>;

  /// Reads and validates one store file. Returns false with `problem` set when the file is
  /// missing (problem empty) or damaged (problem describes it).
  static bool ReadFile(const std::string& path, std::map<std::string, Value>& out,
                       std::string& problem);
  void Load();

  std::string _filePath;
  std::map<std::string, Value> _entries;
  bool _dirty = false;
};

}  // namespace engine
