#pragma once
// The player's persistent key/value store: 32-bit ints, floats and strings under string keys.
// Writes are visible at once; they reach the disk at Save() and when the application quits.
//
// On-disk form: one JSON document {"format":1,"count":N,"entries":[{"key":..,"type":..,
// "value":..}, ...],"checksum":"<16 hex>"} where every entry records its type. The checksum
// (FNV-1a 64 over every byte before the checksum member) and the count let a load tell a
// complete file from a truncated or damaged one. Text that is not valid UTF-8 is kept as hex
// ("keyHex", "valueHex") so any byte string round-trips.
#include <map>
#include <memory>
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

  /// Atomic write (a temporary file of this writer's own, flush+fsync, rename) under the lock
  /// "<file>.lock", which every writer of the store (other game instances, prefs_tool) takes.
  /// The file on disk becomes the backup "<file>.bak" only when it is intact. A damaged store
  /// that had no good backup is first kept as "<file>.damaged-YYYYMMDD-HHMMSS" (UTC). Returns
  /// false on I/O failure (logged), never loses the last good file.
  bool Save();
  /// The same save for the middle of play, where a frame must not wait for the disk: the
  /// entries are taken and the temporary file written now, the system flushes it while the game
  /// goes on, and the frames after (BeginFrame) carry out the rest (backup, rename, the folder's
  /// flush) once the flush is done. One save is under way at a time: a save asked for meanwhile
  /// follows it, with the entries as they are then. A failed write is logged, keeps the previous
  /// file and leaves the store dirty. Save(), quitting and the store's end finish a save under
  /// way first, so saves always reach the disk in the order they were asked for.
  void SaveInBackground();
  /// Waits for the save under way, then carries out one asked for after it.
  void FinishBackgroundSave();
  /// True while a background save is under way or asked for.
  bool backgroundSaving() const { return _inFlight != nullptr || _saveAgain; }
  /// Carries a background save on when its flush is done.
  void BeginFrame(double unscaledDeltaSeconds) override;
  /// Finishes a background save, then saves when dirty.
  void OnQuit() override;
  ~Preferences() override;

  const std::string& filePath() const { return _filePath; }
  /// All entries as JSON {"key": {"type":"int","value":1}, ...} (stable, sorted key order).
  nlohmann::json ToJson() const;
  /// Keys in sorted order.
  std::vector<std::string> Keys() const;
  /// "int", "float" or "string" for a stored key; nullptr when absent.
  const char* TypeName(const std::string& key) const;

  /// True when the entries changed since the last load or save.
  bool dirty() const { return _dirty; }
  /// What was wrong when neither the file nor its backup loaded ("" when one of them did, or
  /// when there was no store yet).
  const std::string& damage() const { return _damaged; }

 private:
  using Value = std::variant<int, float, std::string>;

  /// Reads and verifies one store file. Returns false with `problem` set when the file is
  /// missing (problem empty) or damaged (problem describes it). Entries whose recorded type
  /// does not match their value are left out and named in `wrongTypes`.
  static bool ReadFile(const std::string& path, std::map<std::string, Value>& out,
                       std::string& problem, std::vector<std::string>& wrongTypes);
  /// The checksum test alone: the file is complete and unchanged since it was written.
  static bool CheckIntegrity(const std::string& text, std::string& problem);
  void Load();
  /// The file's text, written through the JSON library, with the checksum member last.
  std::string Serialize() const;

  /// A save's files and lock from the temporary file's writing to the folder's flush.
  struct SaveInFlight;
  /// Takes the lock and writes `text` to a new temporary file (not yet flushed).
  bool WriteTemporary(SaveInFlight& job, const std::string& text);
  /// After the temporary file's flush: keeps damaged files aside and the backup, then renames
  /// the temporary file over the store.
  bool ReplaceWithTemporary(SaveInFlight& job);
  /// Logs a failed step, removes the temporary file and gives false.
  bool Fail(SaveInFlight& job, const char* step, int error);
  /// Carries the background save on as far as it can go now (`wait`: to its end).
  void AdvanceBackgroundSave(bool wait);

  std::string _filePath;
  std::unique_ptr<SaveInFlight> _inFlight;
  bool _saveAgain = false;
  std::map<std::string, Value> _entries;
  bool _dirty = false;
  std::string _damaged;
  /// Damaged files to keep aside before the next save replaces them.
  std::vector<std::string> _damagedToKeep;
};

}  // namespace engine
