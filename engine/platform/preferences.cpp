#include "engine/platform/preferences.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;
// The file ends with this member; the checksum covers every byte before it.
constexpr std::string_view kChecksumMarker = ",\"checksum\":\"";

uint64_t Fnv1a64(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::string Hex64(uint64_t value) {
  std::string out(16, '0');
  static const char* digits = "0123456789abcdef";
  for (int i = 15; i >= 0; --i) {
    out[i] = digits[value & 15];
    value >>= 4;
  }
  return out;
}

bool Unhex(const std::string& text, std::string& out) {
  if (text.size() % 2 != 0) return false;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  out.clear();
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return true;
}

// Text the JSON writer takes as it is (valid UTF-8); other byte strings are stored as hex.
bool IsValidUtf8(const std::string& s) {
  // ASCII is UTF-8 as it stands; only text with other bytes needs the writer's check.
  if (std::all_of(s.begin(), s.end(), [](unsigned char c) { return c < 0x80; })) return true;
  try {
    (void)nlohmann::json(s).dump();
    return true;
  } catch (const nlohmann::json::type_error&) {
    return false;
  }
}

// Reads `field`, or its hex form `fieldHex` (text that is not UTF-8 is stored as hex).
bool GetText(const nlohmann::json& object, const char* field, std::string& out) {
  auto plain = object.find(field);
  if (plain != object.end()) {
    if (!plain->is_string()) return false;
    out = plain->get<std::string>();
    return true;
  }
  auto hex = object.find(std::string(field) + "Hex");
  if (hex != object.end() && hex->is_string()) return Unhex(hex->get<std::string>(), out);
  return false;
}

bool NarrowToFloat(double d, float& out);

// Display form of a string for ToJson: invalid UTF-8 bytes become U+FFFD.
std::string Displayable(const std::string& text) {
  if (IsValidUtf8(text)) return text;
  std::string quoted =
      nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return nlohmann::json::parse(quoted).get<std::string>();
}

// A float as JSON, for the file and the state dump: the double nearest the float's shortest
// decimal, so 0.1f is written 0.1 rather than 0.10000000149011612 and still reads back (through
// a double, as JSON readers do) as the same float; non-finite values are the strings "nan",
// "inf", "-inf".
template <class JsonType>
JsonType FloatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  double shortest = 0;
  float narrowed = 0;
  std::from_chars(buffer, result.ptr, shortest);
  if (NarrowToFloat(shortest, narrowed) && narrowed == value) return shortest;
  return static_cast<double>(value);
}

// Narrows a decimal read as a double to the float it names. Doubles just past the largest
// float still round to it (the shortest text of FLT_MAX is "3.4028235e+38"); beyond that the
// value is no float at all.
bool NarrowToFloat(double d, float& out) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  constexpr double kRoundsToLargest = 3.4028235677973366e38;  // FLT_MAX + half an ulp
  if (std::isfinite(d) && std::fabs(d) > kLargest) {
    if (std::fabs(d) >= kRoundsToLargest) return false;
    out = d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    return true;
  }
  out = static_cast<float>(d);
  return true;
}

bool FloatFromJson(const nlohmann::json& value, float& out) {
  if (value.is_number()) return NarrowToFloat(value.get<double>(), out);
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  return false;
}

bool ReadWholeFile(const std::string& path, std::string& out, int& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  out.clear();
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string FolderOf(const std::string& filePath) {
  std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

void SyncFolder(const std::string& filePath) {
  int fd = ::open(FolderOf(filePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

Preferences::Preferences(std::string filePath) : _filePath(std::move(filePath)) { Load(); }

bool Preferences::CheckIntegrity(const std::string& text, std::string& problem) {
  if (text.empty()) {
    problem = "empty";
    return false;
  }
  // The checksum member must close the file and match the bytes before it.
  size_t marker = text.rfind(kChecksumMarker);
  size_t end = text.find_last_not_of(" \t\r\n");
  if (marker == std::string::npos || end == std::string::npos ||
      end + 1 != marker + kChecksumMarker.size() + 16 + 2 || text.compare(end - 1, 2, "\"}") != 0) {
    problem = "truncated or not a preferences file";
    return false;
  }
  std::string_view stored(text.data() + marker + kChecksumMarker.size(), 16);
  if (Hex64(Fnv1a64(std::string_view(text.data(), marker))) != stored) {
    problem = "checksum mismatch";
    return false;
  }
  return true;
}

bool Preferences::ReadFile(const std::string& path, std::map<std::string, Value>& out,
                           std::string& problem, std::vector<std::string>& wrongTypes) {
  out.clear();
  wrongTypes.clear();
  problem.clear();
  std::string text;
  int error = 0;
  if (!ReadWholeFile(path, text, error)) {
    if (error != ENOENT) problem = std::string("unreadable (") + std::strerror(error) + ")";
    return false;
  }
  if (!CheckIntegrity(text, problem)) return false;
  nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    problem = "not valid JSON";
    return false;
  }
  auto format = document.find("format");
  if (format == document.end() || !format->is_number_integer() ||
      format->get<int64_t>() != kFormatVersion) {
    problem = "unknown format version";
    return false;
  }
  auto entries = document.find("entries");
  auto count = document.find("count");
  if (entries == document.end() || !entries->is_array() || count == document.end() ||
      !count->is_number_unsigned() || count->get<uint64_t>() != entries->size()) {
    problem = "entry list missing or incomplete";
    return false;
  }
  for (size_t index = 0; index < entries->size(); ++index) {
    const nlohmann::json& entry = (*entries)[index];
    std::string key;
    if (!entry.is_object() || !GetText(entry, "key", key)) {
      wrongTypes.push_back("#" + std::to_string(index));
      continue;
    }
    auto type = entry.find("type");
    auto value = entry.find("value");
    std::string typeName = (type != entry.end() && type->is_string()) ? type->get<std::string>() : "";
    bool good = false;
    if (typeName == "int" && value != entry.end() && value->is_number_integer()) {
      int64_t v = value->get<int64_t>();
      if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
        out[key] = static_cast<int>(v);
        good = true;
      }
    } else if (typeName == "float" && value != entry.end()) {
      float f;
      if (FloatFromJson(*value, f)) {
        out[key] = f;
        good = true;
      }
    } else if (typeName == "string") {
      std::string s;
      if (GetText(entry, "value", s)) {
        out[key] = std::move(s);
        good = true;
      }
    }
    if (!good) wrongTypes.push_back(key);
  }
  return true;
}

void Preferences::Load() {
  _entries.clear();
  _dirty = false;
  _damaged.clear();
  _damagedToKeep.clear();
  std::string problem;
  std::vector<std::string> wrongTypes;
  if (ReadFile(_filePath, _entries, problem, wrongTypes)) {
    if (!wrongTypes.empty()) {
      std::string list;
      for (const auto& key : wrongTypes) list += (list.empty() ? "" : ", ") + Displayable(key);
      Log::Warn("Preferences: dropped ", wrongTypes.size(), " entr",
                wrongTypes.size() == 1 ? "y" : "ies", " with a wrong type in ", _filePath, ": ",
                list);
      _dirty = true;  // the next save writes the cleaned store
    }
    return;
  }
  bool mainMissing = problem.empty();
  std::string backupPath = _filePath + ".bak";
  std::string backupProblem;
  std::vector<std::string> backupWrong;
  bool backupLoaded = ReadFile(backupPath, _entries, backupProblem, backupWrong);
  if (mainMissing && !backupLoaded && backupProblem.empty()) return;  // first run: no store yet
  std::string what = mainMissing ? _filePath + " is missing" : _filePath + " is damaged (" + problem + ")";
  if (backupLoaded) {
    std::string dropped;
    if (!backupWrong.empty())
      dropped = " (" + std::to_string(backupWrong.size()) + " entries with a wrong type dropped)";
    Log::Error("Preferences: ", what, "; using the backup ", backupPath, dropped);
  } else {
    _entries.clear();
    std::string why = backupProblem.empty() ? "no backup" : "the backup is damaged too (" + backupProblem + ")";
    Log::Error("Preferences: ", what, "; ", why, "; starting with an empty store");
    _damaged = what + "; " + why;
    // Nothing good was loaded: the damaged files are kept aside at the next save.
    if (!mainMissing) _damagedToKeep.push_back(_filePath);
    if (!backupProblem.empty()) _damagedToKeep.push_back(backupPath);
  }
  _dirty = true;  // the next save repairs the main file
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
  auto it = _entries.find(key);
  if (it == _entries.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
  auto it = _entries.find(key);
  if (it == _entries.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _entries.find(key);
  if (it == _entries.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) {
  _entries[key] = value;
  _dirty = true;
}

void Preferences::SetFloat(const std::string& key, float value) {
  _entries[key] = value;
  _dirty = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  _entries[key] = value;
  _dirty = true;
}

bool Preferences::HasKey(const std::string& key) const { return _entries.count(key) != 0; }

void Preferences::DeleteKey(const std::string& key) {
  if (_entries.erase(key) != 0) _dirty = true;
}

void Preferences::DeleteAll() {
  if (!_entries.empty()) _dirty = true;
  _entries.clear();
}

std::string Preferences::Serialize() const {
  // The text is the library's compact dump of {"format", "count", "entries": [{"key", "type",
  // "value"}, ...]} (strings and numbers written by the library), put together member by member:
  // a tree of three hundred small objects only to dump it costs more than the save's own work.
  std::string text;
  text.reserve(64 + _entries.size() * 64 + kChecksumMarker.size() + 20);
  auto member = [&text](const char* name, const std::string& value) {
    // Printable ASCII without quotes or backslashes is what the writer copies as it is, so it
    // is put in directly; anything else goes through the writer (or hex) as before.
    bool plain = std::all_of(value.begin(), value.end(),
                             [](unsigned char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (plain) {
      text += '"';
      text += name;
      text += "\":\"";
      text += value;
      text += '"';
    } else if (IsValidUtf8(value)) {
      text += '"';
      text += name;
      text += "\":";
      text += nlohmann::json(value).dump();
    } else {
      text += '"';
      text += name;
      text += "Hex\":\"";
      text += Hex(value);
      text += '"';
    }
  };
  text += "{\"format\":";
  text += std::to_string(kFormatVersion);
  text += ",\"count\":";
  text += std::to_string(_entries.size());
  text += ",\"entries\":[";
  bool first = true;
  for (const auto& [key, value] : _entries) {
    if (!first) text += ',';
    first = false;
    text += '{';
    member("key", key);
    if (const int* i = std::get_if<int>(&value)) {
      text += ",\"type\":\"int\",\"value\":";
      text += std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
      text += ",\"type\":\"float\",\"value\":";
      text += FloatToJson<nlohmann::json>(*f).dump();
    } else {
      text += ",\"type\":\"string\",";
      member("value", std::get<std::string>(value));
    }
    text += '}';
  }
  text += ']';
  return text;
}

void Preferences::Seal(std::string& text) {
  // The checksum member closes the document and covers every byte before it.
  uint64_t checksum = Fnv1a64(text);
  text += kChecksumMarker;
  text += Hex64(checksum);
  text += "\"}\n";
}

namespace {

// Takes the store's lock file (<file>.lock, never removed) exclusively: every writer of the
// store, in any process, holds it around the steps of a save. Gives the descriptor (closing it
// releases the lock) or -1.
int TakeStoreLock(const std::string& filePath) {
  int fd = ::open((filePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(fd);
      return -1;
    }
  }
  return fd;
}

// "<file>.damaged-20261223-164501" (UTC), with a counter when that name is taken.
std::string AsideName(const std::string& filePath) {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string base = filePath + ".damaged-" + stamp;
  std::string name = base;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

struct Preferences::SaveJob {
  /// In: the file's text, and damaged files to keep aside first. Out: the ones still to keep.
  std::string text;
  std::vector<std::string> damagedToKeep;
  /// Out: whether the text replaced the store, and the lines to log (the writer thread does not
  /// log: the game's log and its sinks belong to the main thread).
  bool saved = false;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;
};

namespace {

// What a file looks like to the system: a file replaced (new inode), rewritten, truncated,
// linked or renamed since (size, modification or change time) looks different.
Preferences::FileStamp StampOf(const struct stat& st) {
  Preferences::FileStamp stamp;
  stamp.known = true;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.inode = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<int64_t>(st.st_size);
  stamp.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  stamp.changed = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return stamp;
}

}  // namespace

bool Preferences::FileStamp::operator==(const FileStamp& other) const {
  return known && other.known && device == other.device && inode == other.inode &&
         size == other.size && modified == other.modified && changed == other.changed;
}

bool Preferences::WriteStore(const std::string& filePath, SaveJob& job, FileStamp& written) {
  Seal(job.text);
  int lockFd = -1, fd = -1;
  std::string tempPath;
  auto fail = [&](const char* step, int error) {
    job.errors.push_back("Preferences: could not save " + filePath + " (" + step + ": " +
                         std::strerror(error) + "); the previous file is kept");
    if (fd >= 0) ::close(fd);
    if (!tempPath.empty()) ::unlink(tempPath.c_str());
    if (lockFd >= 0) ::close(lockFd);
    written = FileStamp{};
    return false;
  };

  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);

  // Another game instance or the preferences tool may save the same store: each writer takes
  // the lock and writes a temporary file of its own, so no writer renames another's half file.
  lockFd = TakeStoreLock(filePath);
  if (lockFd < 0) return fail("lock", errno);

  std::string pattern = filePath + ".tmp.XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd = ::mkstemp(name.data());
  if (fd < 0) return fail("create temporary file", errno);
  tempPath = name.data();
  ::fchmod(fd, 0644);
  if (!WriteAll(fd, job.text)) return fail("write", errno);
  if (::fsync(fd) != 0) return fail("flush", errno);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail("close", errno);

  // A damaged store that had no good backup is kept aside before anything replaces it (its
  // entries may still be recovered by hand).
  while (!job.damagedToKeep.empty()) {
    const std::string& damaged = job.damagedToKeep.back();
    std::string aside = AsideName(damaged);
    if (::rename(damaged.c_str(), aside.c_str()) == 0)
      job.warnings.push_back("Preferences: the damaged " + damaged + " is kept as " + aside);
    else if (errno != ENOENT)
      return fail("keep the damaged file", errno);
    job.damagedToKeep.pop_back();
  }

  // Keep the current main file as the backup, but only when it loads clean now: another writer
  // may have replaced it since this store was loaded, and a damaged file must never push a good
  // backup out. The file this store put in place itself, untouched since (the same stamp), was
  // checked when it was written and is not read again. A hard link swaps the backup in
  // atomically while the main file stays in place; where links are not possible the main file
  // is renamed, and a load that finds no main file falls back to the backup.
  std::string backupPath = filePath + ".bak";
  struct stat current {};
  bool intact = false;
  if (::stat(filePath.c_str(), &current) == 0) {
    intact = StampOf(current) == written;
    std::string text, problem;
    int readError = 0;
    if (!intact) intact = ReadWholeFile(filePath, text, readError) && CheckIntegrity(text, problem);
  }
  if (intact) {
    std::string linkPath = filePath + ".bak.tmp";
    ::unlink(linkPath.c_str());
    if (::link(filePath.c_str(), linkPath.c_str()) == 0) {
      if (::rename(linkPath.c_str(), backupPath.c_str()) != 0) {
        int error = errno;
        ::unlink(linkPath.c_str());
        return fail("keep backup", error);
      }
    } else if (errno != ENOENT) {
      if (::rename(filePath.c_str(), backupPath.c_str()) != 0 && errno != ENOENT)
        return fail("keep backup", errno);
    }
  }
  if (::rename(tempPath.c_str(), filePath.c_str()) != 0) return fail("replace", errno);
  tempPath.clear();
  // Stamped after the rename (which touches the file's change time), still under the lock.
  struct stat placed {};
  written = ::stat(filePath.c_str(), &placed) == 0 ? StampOf(placed) : FileStamp{};
  // The rename reaches the disk with the folder's flush (its failure is not the file's).
  SyncFolder(filePath);
  ::close(lockFd);
  job.saved = true;
  return true;
}

// The store's writer thread: takes one save at a time from the main thread, writes it to the
// end and leaves the outcome for the main thread to pick up.
class Preferences::Writer {
 public:
  Writer(const std::string& filePath, FileStamp& written)
      : _filePath(filePath), _written(written), _thread([this] { Run(); }) {
    ::pthread_setname_np(_thread.native_handle(), "prefs-writer");  // so a debugger or top tells it
  }

  ~Writer() {
    {
      std::lock_guard<std::mutex> hold(_mutex);
      _stop = true;
    }
    _wake.notify_all();
    _thread.join();  // a save under way is written to its end first
  }

  /// Hands over a save; the writer must be idle (nothing handed over and not yet taken).
  void Start(std::unique_ptr<SaveJob> job) {
    {
      std::lock_guard<std::mutex> hold(_mutex);
      _job = std::move(job);
      _working = true;
    }
    _wake.notify_all();
  }

  /// The save handed over, once written (waiting for it when `wait`); nullptr while under way.
  std::unique_ptr<SaveJob> Take(bool wait) {
    std::unique_lock<std::mutex> hold(_mutex);
    if (wait) _done.wait(hold, [this] { return !_working; });
    if (_working) return nullptr;
    return std::move(_job);
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> hold(_mutex);
    for (;;) {
      _wake.wait(hold, [this] { return _working || _stop; });
      if (!_working) return;  // stopped with nothing to write
      SaveJob* job = _job.get();
      hold.unlock();
      WriteStore(_filePath, *job, _written);
      hold.lock();
      _working = false;
      _done.notify_all();
    }
  }

  const std::string& _filePath;
  FileStamp& _written;
  std::mutex _mutex;
  std::condition_variable _wake, _done;
  std::unique_ptr<SaveJob> _job;
  bool _working = false;
  bool _stop = false;
  std::thread _thread;  // last: it starts once the members above are ready
};

bool Preferences::Write(SaveJob& job) {
  bool saved = WriteStore(_filePath, job, _written);
  Report(job);
  return saved;
}

void Preferences::Report(SaveJob& job) {
  for (const auto& line : job.warnings) Log::Warn(line);
  for (const auto& line : job.errors) Log::Error(line);
  _damagedToKeep = std::move(job.damagedToKeep);
}

bool Preferences::PickUpBackgroundSave(bool wait) {
  if (!_handedOver) return true;
  std::unique_ptr<SaveJob> job = _writer->Take(wait);
  if (!job) return false;
  _handedOver = false;
  Report(*job);
  if (!job->saved) _dirty = true;  // the entries given to it are not on the disk
  return true;
}

bool Preferences::Save() {
  // A background save under way lands first; this save covers one asked for after it.
  PickUpBackgroundSave(true);
  _saveAgain = false;
  SaveJob job;
  job.text = Serialize();
  job.damagedToKeep = std::move(_damagedToKeep);
  if (!Write(job)) return false;
  _dirty = false;
  return true;
}

void Preferences::SaveInBackground() {
  if (_handedOver || _sinceBackgroundStart < kBackgroundSaveSpacing) {
    _saveAgain = true;  // a frame starts it once the save under way is done and the time is up
    return;
  }
  _sinceBackgroundStart = 0;
  _saveAgain = false;
  auto job = std::make_unique<SaveJob>();
  job->text = Serialize();
  job->damagedToKeep = std::move(_damagedToKeep);
  _dirty = false;  // a change from now on makes it dirty again; a failed write too
  if (!_writer) _writer = std::make_unique<Writer>(_filePath, _written);
  _writer->Start(std::move(job));
  _handedOver = true;
}

void Preferences::FinishBackgroundSave() {
  PickUpBackgroundSave(true);
  if (_saveAgain) Save();
}

void Preferences::BeginFrame(double unscaledDeltaSeconds) {
  _sinceBackgroundStart += unscaledDeltaSeconds;
  if (!PickUpBackgroundSave(false)) return;
  if (_saveAgain && _sinceBackgroundStart >= kBackgroundSaveSpacing) SaveInBackground();
}

void Preferences::OnQuit() {
  FinishBackgroundSave();
  if (_dirty) Save();
  _writer.reset();  // nothing is left to write: the thread ends with the game
}

Preferences::~Preferences() {
  FinishBackgroundSave();
  _writer.reset();
}

nlohmann::json Preferences::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : _entries) {
    nlohmann::json entry = nlohmann::json::object();
    if (const int* i = std::get_if<int>(&value)) {
      entry["type"] = "int";
      entry["value"] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      entry["type"] = "float";
      entry["value"] = FloatToJson<nlohmann::json>(*f);
    } else {
      entry["type"] = "string";
      entry["value"] = Displayable(std::get<std::string>(value));
    }
    out[Displayable(key)] = std::move(entry);
  }
  return out;
}

const char* Preferences::TypeName(const std::string& key) const {
  auto it = _entries.find(key);
  if (it == _entries.end()) return nullptr;
  if (std::holds_alternative<int>(it->second)) return "int";
  if (std::holds_alternative<float>(it->second)) return "float";
  return "string";
}

std::vector<std::string> Preferences::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_entries.size());
  for (const auto& entry : _entries) keys.push_back(entry.first);
  return keys;
}

}  // namespace engine
