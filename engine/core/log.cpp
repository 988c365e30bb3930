#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
LogLevel gMinLevel = LogLevel::Info;
Log::Sink gSink;
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (level < gMinLevel) return;
  if (gSink) {
    gSink(level, line);
    return;
  }
  FILE* out = level >= LogLevel::Warn ? stderr : stdout;
  std::fprintf(out, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
  // Every line goes out at once, also into a file or a pipe (where the C library would hold it
  // back until its buffer fills): a run that is killed or hangs still shows how far it came.
  std::fflush(out);
}

void Log::SetMinLevel(LogLevel level) { gMinLevel = level; }
LogLevel Log::MinLevel() { return gMinLevel; }

Log::Sink Log::SetSink(Sink sink) {
  Sink previous = std::move(gSink);
  gSink = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
    _lines.push_back({level, std::string(text)});
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(_previous)); }

int LogCapture::Count(std::string_view needle) const {
  int n = 0;
  for (const auto& line : _lines)
    if (line.text.find(needle) != std::string::npos) ++n;
  return n;
}

int LogCapture::CountLevel(LogLevel level) const {
  int n = 0;
  for (const auto& line : _lines)
    if (line.level == level) ++n;
  return n;
}

}  // namespace engine
