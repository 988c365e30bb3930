// analytics_collector: a local stand-in for the publisher's analytics endpoint.
//   analytics_collector [--host ADDR] [--port N] [--out FILE] [--mode MODE] [--slow-ms N]
//                       [--uid N] [--app-data FILE]
// Serves POST as/login/v2, ae/glevel, ae/event and ae/ad on ADDR:N (default 127.0.0.1, a free
// port), checks every request against the wire format (400 with the problems when it is
// wrong), and appends each accepted report to FILE as one JSON line
// {"path":..., "answer":"ok"|"slow", "request":{...}}. MODE is ok, slow, error, refuse or
// garbage (see collector.h); POST /collector/mode (form: mode, count) changes it while running.
// The login answers with user id N and, with --app-data, that file's JSON object as the server
// configuration.
// Prints "listening on http://ADDR:PORT/" once it serves; runs until interrupted.
// Point a build at it with "sdk.analyticsBaseUrl" in data/settings.json or --analytics-url.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#include "tools/analytics_collector/collector.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void OnSignal(int) { gStop = 1; }

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "analytics_collector: " << problem << "\n";
  std::cerr << "usage: analytics_collector [--host ADDR] [--port N] [--out FILE] [--mode ok|slow|error|refuse|garbage]\n"
               "                           [--slow-ms N] [--uid N] [--app-data FILE]\n";
  return 2;
}

bool ParseNumber(const std::string& text, long long minimum, long long maximum, long long& out) {
  try {
    size_t used = 0;
    long long v = std::stoll(text, &used);
    if (used != text.size() || v < minimum || v > maximum) return false;
    out = v;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace brassfang::collector;
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) return Usage("missing value after " + a);
    std::string v = argv[++i];
    long long n = 0;
    if (a == "--host") {
      options.host = v;
    } else if (a == "--port") {
      if (!ParseNumber(v, 0, 65535, n)) return Usage("--port expects 0 to 65535");
      options.port = static_cast<int>(n);
    } else if (a == "--out") {
      options.outPath = v;
    } else if (a == "--mode") {
      std::optional<Mode> mode = ParseMode(v);
      if (!mode) return Usage("unknown mode " + v);
      options.mode = *mode;
    } else if (a == "--slow-ms") {
      if (!ParseNumber(v, 0, 600000, n)) return Usage("--slow-ms expects 0 to 600000");
      options.slowMilliseconds = static_cast<int>(n);
    } else if (a == "--uid") {
      if (!ParseNumber(v, 1, 2147483647, n)) return Usage("--uid expects a positive 32-bit number");
      options.uid = n;
    } else if (a == "--app-data") {
      std::ifstream in(v, std::ios::binary);
      if (!in) return Usage("cannot read " + v);
      nlohmann::json doc = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
      if (!doc.is_object()) return Usage(v + " must hold one JSON object");
      options.appData = std::move(doc);
    } else {
      return Usage("unknown option " + a);
    }
  }

  Collector collector(options);
  collector.onRequest = [](const std::string& path, Mode mode, const std::vector<std::string>& problems) {
    std::string line = "POST /" + path + " answer=" + ModeName(mode);
    for (const std::string& p : problems) line += "\n  rejected: " + p;
    std::cerr << line << std::endl;
  };
  if (!collector.Start()) {
    std::cerr << "analytics_collector: cannot listen on " << options.host << ":" << options.port << "\n";
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::cout << "listening on " << collector.BaseUrl() << std::endl;
  while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  collector.Stop();
  return 0;
}
