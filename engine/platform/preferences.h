#pragma once
// The player's persistent key/value store: 32-bit ints, floats and strings under string keys.
// Writes are visible at once; they reach the disk at Save() and when the application quits.
//
// On-disk form: one JSON document {"format":1,"count":N,"entries":[{"key":..,"type":..,
// "value":..}, ...],"checksum":"<16 hex>"} where every entry records its type. The checksum
// (FNV-1a 64 over every byte before the checksum member) and the count let a load tell a
// complete file from a truncated or damaged one. Text that is not valid UTF-8 is kept as hex
// ("keyHex", "valueHex") so any byte string round-trips.
#include <cstdint>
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
  /// The file on disk becomes the backup "<file>.bak" only when it is intact (read and checked,
  /// unless it is the file this store put in place last, untouched since). A damaged store
  /// that had no good backup is first kept as "<file>.damaged-YYYYMMDD-HHMMSS" (UTC). Returns
  /// false on I/O failure (logged), never loses the last good file.
  bool Save();
  /// The same save for the middle of play, where a frame must not wait for the disk: the
  /// entries are serialised now and the text handed to the store's writer thread, which does
  /// all the file work of Save() (lock, temporary file, flush, backup, rename, the folder's
  /// flush); the frames after (BeginFrame) pick up its outcome. One save is under way at a time:
  /// a save asked for meanwhile follows it, with the entries as they are then. A failed write is
  /// logged when picked up, keeps the previous file and leaves the store dirty. Save(), quitting
  /// and the store's end finish a save under way first, so saves always reach the disk in the
  /// order they were asked for. Background saves start at most every kBackgroundSaveSpacing
  /// seconds of frames: one asked for sooner waits for a frame after it (so a burst of kills
  /// writes once). The thread starts with the first background save and ends at quit (OnQuit)
  /// and with the store.
  void SaveInBackground();
  static constexpr double kBackgroundSaveSpacing = 0.5;
  /// Waits for the save under way, then carries out one asked for after it.
  void FinishBackgroundSave();
  /// True while a background save is under way or asked for (waiting for its time).
  bool backgroundSaving() const { return _handedOver || _saveAgain; }
  /// Picks up a background save's outcome, then starts one asked for meanwhile once it is due.
  void BeginFrame(double unscaledDeltaSeconds) override;
  /// Finishes a background save, saves when dirty, ends the writer thread.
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

  /// How the file this store put in place last looked on disk (device, inode, size,
  /// modification and change times): a file with the same stamp is still that file, untouched.
  struct FileStamp {
    bool known = false;
    uint64_t device = 0, inode = 0;
    int64_t size = 0, modified = 0, changed = 0;
    bool operator==(const FileStamp& other) const;
  };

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
  /// The file's text up to its checksum member, written through the JSON library.
  std::string Serialize() const;
  /// Closes `text` with the checksum member (on the writer thread for a background save: the
  /// checksum of a large store is a good part of its serialising).
  static void Seal(std::string& text);

  /// One save's text and outcome.
  struct SaveJob;
  /// Seals `job.text` and writes it over the store at `filePath` (lock, temporary file, flush, backup,
  /// rename, the folder's flush). `written` is the stamp of the file this store put in place
  /// last; it is brought up to date. Runs on the main thread (Save) or the writer thread.
  static bool WriteStore(const std::string& filePath, SaveJob& job, FileStamp& written);
  /// Save's write on the main thread, reported at once.
  bool Write(SaveJob& job);
  /// Logs what a written job has to say and takes back the damaged files still to keep aside.
  void Report(SaveJob& job);
  /// Takes the outcome of the background save handed over (waiting for it when `wait`). True
  /// when none is under way any more.
  bool PickUpBackgroundSave(bool wait);

  class Writer;
  std::string _filePath;
  FileStamp _written;
  /// Started by the first background save, ended at quit and with the store.
  std::unique_ptr<Writer> _writer;
  bool _handedOver = false;
  bool _saveAgain = false;
  /// Seconds of frames since the last background save started (none yet: as if long ago).
  double _sinceBackgroundStart = kBackgroundSaveSpacing;
  std::map<std::string, Value> _entries;
  bool _dirty = false;
  std::string _damaged;
  /// Damaged files to keep aside before the next save replaces them.
  std::vector<std::string> _damagedToKeep;
};

}  // namespace engine
