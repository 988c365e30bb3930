#pragma once
// Process log: plain lines with a level, to stdout (Debug, Info) and stderr (Warn, Error).
// Tests may install a sink to capture lines; the sink replaces the console while set.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Writes one line at `level` (dropped below the minimum level).
  static void Write(LogLevel level, std::string_view line);
  /// Lines below `level` are dropped. Default Info.
  static void SetMinLevel(LogLevel level);
  static LogLevel MinLevel();
  /// Replaces the console with `sink` (empty restores the console). Returns the previous sink.
  static Sink SetSink(Sink sink);

  template <class... Args>
  static void Debug(const Args&... args) { Write(LogLevel::Debug, Concat(args...)); }
  template <class... Args>
  static void Info(const Args&... args) { Write(LogLevel::Info, Concat(args...)); }
  template <class... Args>
  static void Warn(const Args&... args) { Write(LogLevel::Warn, Concat(args...)); }
  template <class... Args>
  static void Error(const Args&... args) { Write(LogLevel::Error, Concat(args...)); }

  template <class... Args>
  static std::string Concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
  }
};

/// Captures log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return _lines; }
  /// Number of captured lines that contain `needle`.
  int Count(std::string_view needle) const;
  int CountLevel(LogLevel level) const;
  void Clear() { _lines.clear(); }

 private:
  std::vector<Line> _lines;
  Log::Sink _previous;
};

}  // namespace engine
