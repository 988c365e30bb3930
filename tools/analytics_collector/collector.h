#pragma once
// The operator's analytics collector: a small HTTP server on a local port that takes the game's
// login, level, custom and advert-event reports, checks each against the wire format, answers
// as the publisher's endpoint does, and appends what it accepted to a file of JSON lines.
//
// It can misbehave on demand, so the game's retry and queueing paths can be exercised:
//   ok       answer at once
//   slow     accept, then answer after slowMilliseconds (past the client's time-out the answer
//            is lost although the report was taken)
//   error    HTTP 500, nothing accepted
//   refuse   {"code":1}, nothing accepted
//   garbage  HTTP 200 with a body that is not JSON, nothing accepted
// A mode can be set for the next N answers only (then it falls back to ok), or a script of
// modes given, one per answer, before the current mode applies again.
//
// Header-only so the tests can run it in-process; tools/analytics_collector/main.cpp wraps it
// in a command line.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace brassfang::collector {

using OrderedJson = nlohmann::ordered_json;

enum class Mode { Ok, Slow, Error, Refuse, Garbage };

inline std::optional<Mode> ParseMode(const std::string& text) {
  if (text == "ok") return Mode::Ok;
  if (text == "slow") return Mode::Slow;
  if (text == "error") return Mode::Error;
  if (text == "refuse") return Mode::Refuse;
  if (text == "garbage") return Mode::Garbage;
  return std::nullopt;
}

inline const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::Ok: return "ok";
    case Mode::Slow: return "slow";
    case Mode::Error: return "error";
    case Mode::Refuse: return "refuse";
    case Mode::Garbage: return "garbage";
  }
  return "ok";
}

// Wire format ------------------------------------------------------------------------------

/// What a member must hold.
enum class Kind { String, Number, Integer, Boolean, Object, Any };

struct Member {
  const char* name;
  Kind kind;
  bool required;
};

inline bool HasKind(const OrderedJson& v, Kind kind) {
  switch (kind) {
    case Kind::String: return v.is_string();
    case Kind::Number: return v.is_number();
    case Kind::Integer: return v.is_number_integer();
    case Kind::Boolean: return v.is_boolean();
    case Kind::Object: return v.is_object();
    case Kind::Any: return true;
  }
  return false;
}

inline const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::String: return "a string";
    case Kind::Number: return "a number";
    case Kind::Integer: return "an integer";
    case Kind::Boolean: return "a boolean";
    case Kind::Object: return "an object";
    case Kind::Any: return "a value";
  }
  return "?";
}

/// Checks that `object` holds only the listed members, in the listed order, each of its kind,
/// the required ones present. Problems are appended as "where: what" lines.
inline void CheckMembers(const OrderedJson& object, const std::vector<Member>& members, const std::string& where,
                         std::vector<std::string>& problems) {
  if (!object.is_object()) {
    problems.push_back(where + ": expected an object");
    return;
  }
  size_t next = 0;  // members before this index may no longer appear
  for (auto it = object.begin(); it != object.end(); ++it) {
    size_t found = members.size();
    for (size_t i = 0; i < members.size(); ++i)
      if (it.key() == members[i].name) found = i;
    if (found == members.size()) {
      problems.push_back(where + ": unexpected member \"" + it.key() + "\"");
      continue;
    }
    if (found < next) problems.push_back(where + ": member \"" + it.key() + "\" out of order");
    for (size_t i = next; i < found; ++i)
      if (members[i].required) problems.push_back(where + ": missing \"" + members[i].name + "\"");
    next = std::max(next, found + 1);
    if (!HasKind(*it, members[found].kind))
      problems.push_back(where + ": \"" + it.key() + "\" must be " + KindName(members[found].kind));
  }
  for (size_t i = next; i < members.size(); ++i)
    if (members[i].required) problems.push_back(where + ": missing \"" + members[i].name + "\"");
}

inline std::vector<Member> CommonMembers() {
  return {{"app_id", Kind::String, true},     {"sdk_version", Kind::String, true}, {"app_type", Kind::Integer, true},
          {"country", Kind::String, true},    {"uuid", Kind::String, true},        {"uid", Kind::Integer, true},
          {"is_aes", Kind::Boolean, true},    {"channel", Kind::String, false},    {"app_version", Kind::String, false},
          {"kyx_app_id", Kind::String, false}};
}

/// The fixed values of the common members.
inline void CheckCommonValues(const OrderedJson& r, std::vector<std::string>& problems) {
  if (r.value("sdk_version", OrderedJson()) != "1.0.5") problems.push_back("\"sdk_version\" must be \"1.0.5\"");
  if (r.value("app_type", OrderedJson()) != 3) problems.push_back("\"app_type\" must be 3");
  if (r.value("country", OrderedJson()) != "CN") problems.push_back("\"country\" must be \"CN\"");
  if (r.value("is_aes", OrderedJson()) != false) problems.push_back("\"is_aes\" must be false");
  if (r.value("app_id", OrderedJson()) == "") problems.push_back("\"app_id\" must not be empty");
  OrderedJson uuid = r.value("uuid", OrderedJson());
  if (uuid.is_string()) {
    const std::string& u = uuid.get_ref<const std::string&>();
    if (u.size() != 32 || u.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
      problems.push_back("\"uuid\" must be 32 hexadecimal digits");
  }
  int platformMembers = int(r.contains("channel")) + int(r.contains("app_version")) + int(r.contains("kyx_app_id"));
  if (platformMembers != 0 && platformMembers != 3)
    problems.push_back("\"channel\", \"app_version\" and \"kyx_app_id\" go together");
}

inline std::vector<Member> Join(std::vector<Member> a, const std::vector<Member>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// Problems of the request object `r` sent to `path` (empty when it is well formed).
inline std::vector<std::string> CheckRequestObject(const std::string& path, const OrderedJson& r) {
  std::vector<std::string> problems;
  if (path == "as/login/v2") {
    CheckMembers(r,
                 Join(CommonMembers(), {{"device_model", Kind::String, false},
                                        {"device_manufactory", Kind::String, false},
                                        {"screen_height", Kind::Number, false},
                                        {"screen_width", Kind::Number, false},
                                        {"language", Kind::String, false},
                                        {"os", Kind::String, false},
                                        {"os_version_release", Kind::String, false},
                                        {"benchmarkLevel", Kind::Number, false},
                                        {"wx_code", Kind::String, false}}),
                 path, problems);
  } else if (path == "ae/glevel") {
    CheckMembers(r, Join({{"level_id", Kind::Integer, true}, {"status", Kind::Integer, false}, {"time", Kind::Integer, true}},
                         CommonMembers()),
                 path, problems);
    if (r.contains("status")) {
      OrderedJson s = r["status"];
      if (!s.is_number_integer() || s.get<int64_t>() < 1 || s.get<int64_t>() > 4)
        problems.push_back("\"status\" must be 1, 2, 3 or 4");
    }
  } else if (path == "ae/event") {
    CheckMembers(r,
                 Join({{"event_key", Kind::String, true},
                       {"event_type", Kind::Integer, true},
                       {"event_value", Kind::Any, false},  // its kind follows "event_value_type"
                       {"event_value_type", Kind::Integer, true}},
                      CommonMembers()),
                 path, problems);
    if (r.value("event_type", OrderedJson()) != 2) problems.push_back("\"event_type\" must be 2");
    OrderedJson type = r.value("event_value_type", OrderedJson());
    bool has = r.contains("event_value");
    OrderedJson value = has ? r["event_value"] : OrderedJson();
    if (type == 0) {
      if (has) problems.push_back("\"event_value\" must be absent for value type 0");
    } else if (type == 1) {
      if (!value.is_number()) problems.push_back("\"event_value\" must be a number for value type 1");
    } else if (type == 2) {
      if (!value.is_string()) problems.push_back("\"event_value\" must be a string for value type 2");
    } else if (type == 3) {
      if (!value.is_string() || OrderedJson::parse(value.get<std::string>(), nullptr, false).is_discarded())
        problems.push_back("\"event_value\" must be a string of JSON text for value type 3");
    } else {
      problems.push_back("\"event_value_type\" must be 0, 1, 2 or 3");
    }
  } else if (path == "ae/ad") {
    CheckMembers(r, Join(CommonMembers(), {{"ad_data", Kind::String, true}}), path, problems);
    if (r.contains("ad_data") && r["ad_data"].is_string()) {
      OrderedJson list = OrderedJson::parse(r["ad_data"].get<std::string>(), nullptr, false);
      if (!list.is_array()) {
        problems.push_back("\"ad_data\" must hold the JSON text of an array");
      } else {
        for (size_t i = 0; i < list.size(); ++i) {
          std::string where = "ad_data[" + std::to_string(i) + "]";
          const OrderedJson& e = list[i];
          CheckMembers(e,
                       {{"ad_type", Kind::Integer, true},
                        {"ad_status", Kind::Integer, true},
                        {"ad_id", Kind::String, false},
                        {"ad_info", Kind::Object, false},
                        {"time", Kind::Integer, true}},
                       where, problems);
          if (!e.is_object()) continue;
          if (e.contains("ad_info")) {
            CheckMembers(e["ad_info"],
                         {{"adId", Kind::String, true},
                          {"code", Kind::Integer, false},
                          {"msg", Kind::String, false},
                          {"tag", Kind::String, false}},
                         where + ".ad_info", problems);
            const OrderedJson& info = e["ad_info"];
            if (info.is_object()) {
              if (info.value("code", OrderedJson()) == -999) problems.push_back(where + ".ad_info: \"code\" -999 is sent absent");
              if (info.value("msg", OrderedJson()) == "") problems.push_back(where + ".ad_info: empty \"msg\" is sent absent");
              if (info.value("tag", OrderedJson()) == "") problems.push_back(where + ".ad_info: empty \"tag\" is sent absent");
              OrderedJson adId = info.value("adId", OrderedJson());
              bool wantsId = adId.is_string() && !adId.get<std::string>().empty();
              if (wantsId != e.contains("ad_id") || (wantsId && e["ad_id"] != adId))
                problems.push_back(where + ": \"ad_id\" is the parameter's non-empty adId");
            }
          } else if (e.contains("ad_id")) {
            problems.push_back(where + ": \"ad_id\" without \"ad_info\"");
          }
        }
      }
    }
  } else {
    problems.push_back("unknown path " + path);
    return problems;
  }
  if (r.is_object()) CheckCommonValues(r, problems);
  return problems;
}

/// Problems of a whole HTTP request: a form POST with exactly one field "data" holding a JSON
/// object. `object` receives the parsed object.
inline std::vector<std::string> CheckRequest(const std::string& path, const httplib::Request& req,
                                             OrderedJson& object) {
  std::vector<std::string> problems;
  std::string type = req.get_header_value("Content-Type");
  if (type.rfind("application/x-www-form-urlencoded", 0) != 0)
    problems.push_back("body must be application/x-www-form-urlencoded");
  if (req.params.size() != 1 || !req.has_param("data")) {
    problems.push_back("the form must hold one field, \"data\"");
    if (!req.has_param("data")) return problems;
  }
  object = OrderedJson::parse(req.get_param_value("data"), nullptr, false);
  if (object.is_discarded()) {
    problems.push_back("\"data\" is not JSON text");
    return problems;
  }
  std::vector<std::string> more = CheckRequestObject(path, object);
  problems.insert(problems.end(), more.begin(), more.end());
  return problems;
}

// Server -----------------------------------------------------------------------------------

struct Options {
  std::string host = "127.0.0.1";
  /// 0 picks a free port.
  int port = 0;
  /// JSON lines of the accepted reports ("" keeps them in memory only).
  std::string outPath;
  Mode mode = Mode::Ok;
  int slowMilliseconds = 3000;
  /// The user id the login hands out.
  int64_t uid = 1001;
  /// The server configuration of the login answer ("app_data"; null: none).
  nlohmann::json appData;
};

/// One accepted report.
struct Accepted {
  std::string path;
  OrderedJson request;
  /// The answer mode it was taken under (ok or slow).
  Mode mode = Mode::Ok;
};

class Collector {
 public:
  explicit Collector(Options options) : _options(std::move(options)), _mode(_options.mode) {
    for (const char* path : {"as/login/v2", "ae/glevel", "ae/event", "ae/ad"}) {
      std::string p = path;
      _server.Post("/" + p, [this, p](const httplib::Request& req, httplib::Response& res) { Handle(p, req, res); });
    }
    // Operators switch the behaviour of a running collector: POST /collector/mode with the form
    // fields mode (ok|slow|error|refuse|garbage) and, optionally, count (that many answers).
    _server.Post("/collector/mode", [this](const httplib::Request& req, httplib::Response& res) {
      std::optional<Mode> mode = ParseMode(req.get_param_value("mode"));
      int count = -1;
      if (req.has_param("count")) {
        try {
          count = std::stoi(req.get_param_value("count"));
        } catch (...) {
          mode.reset();
        }
      }
      if (!mode) {
        res.status = 400;
        res.set_content("mode must be ok, slow, error, refuse or garbage; count a number", "text/plain");
        return;
      }
      SetMode(*mode, count);
      res.set_content("ok", "text/plain");
    });
    _server.set_keep_alive_max_count(1);  // one request per connection: stops quickly
    _server.set_payload_max_length(4u << 20);
  }

  ~Collector() { Stop(); }
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;

  /// Binds and serves on a thread. False when the address cannot be bound.
  bool Start() {
    if (_options.port == 0) {
      _port = _server.bind_to_any_port(_options.host);
    } else {
      _port = _server.bind_to_port(_options.host, _options.port) ? _options.port : -1;
    }
    if (_port <= 0) return false;
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
  }

  void Stop() {
    {
      std::lock_guard<std::mutex> lock(_mutex);
      _stopping = true;
    }
    _wake.notify_all();
    if (_thread.joinable()) {
      _server.stop();
      _thread.join();
    }
  }

  int port() const { return _port; }
  std::string BaseUrl() const { return "http://" + _options.host + ":" + std::to_string(_port) + "/"; }

  /// The answer mode from now on; `count` >= 0: for that many answers, then ok again.
  void SetMode(Mode mode, int count = -1) {
    std::lock_guard<std::mutex> lock(_mutex);
    _mode = mode;
    _modeCount = count;
  }

  /// The next `count` well-formed requests are answered (HTTP 200) with `body` and not
  /// accepted, before the script and the mode apply again.
  void SetRawAnswer(std::string body, int count = 1) {
    std::lock_guard<std::mutex> lock(_mutex);
    _rawBody = std::move(body);
    _rawCount = count;
  }

  /// The next answers, one mode each, before the current mode applies again.
  void SetScript(std::vector<Mode> modes) {
    std::lock_guard<std::mutex> lock(_mutex);
    _script.assign(modes.begin(), modes.end());
  }
  size_t scriptLeft() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _script.size();
  }

  std::vector<Accepted> accepted() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _accepted;
  }
  /// Requests turned away for their form (one line of problems each).
  std::vector<std::string> rejected() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _rejected;
  }
  int requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
  }

  /// Told every handled request (path, answer mode, problems); runs on a server thread.
  std::function<void(const std::string&, Mode, const std::vector<std::string>&)> onRequest;

 private:
  void Handle(const std::string& path, const httplib::Request& req, httplib::Response& res) {
    OrderedJson object;
    std::vector<std::string> problems = CheckRequest(path, req, object);
    Mode mode;
    std::optional<std::string> raw;
    {
      std::lock_guard<std::mutex> lock(_mutex);
      ++_requests;
      if (_rawCount > 0 && problems.empty()) {
        --_rawCount;
        raw = _rawBody;
        mode = Mode::Garbage;
      } else if (!_script.empty()) {
        mode = _script.front();
        _script.pop_front();
      } else {
        mode = _mode;
        if (_modeCount > 0 && --_modeCount == 0) {
          _mode = Mode::Ok;
          _modeCount = -1;
        }
      }
    }
    if (onRequest) onRequest(path, mode, problems);
    if (!problems.empty()) {
      std::string all;
      for (const std::string& p : problems) all += (all.empty() ? "" : "; ") + p;
      {
        std::lock_guard<std::mutex> lock(_mutex);
        _rejected.push_back(path + ": " + all);
      }
      res.status = 400;
      res.set_content(OrderedJson{{"code", 400}, {"msg", all}}.dump(), "application/json");
      return;
    }
    if (raw) {
      res.set_content(*raw, "application/json");
      return;
    }
    switch (mode) {
      case Mode::Error:
        res.status = 500;
        res.set_content("collector error", "text/plain");
        return;
      case Mode::Refuse:
        res.set_content(R"({"code":1,"msg":"refused"})", "application/json");
        return;
      case Mode::Garbage:
        res.set_content("<html>\xff\xfe not an answer", "text/html");
        return;
      case Mode::Ok:
      case Mode::Slow: break;
    }
    Accept(path, object, mode);
    OrderedJson answer = {{"code", 0}, {"msg", "ok"}};
    if (path == "as/login/v2") {
      answer["data"] = {{"uid", _options.uid}};
      if (!_options.appData.is_null()) answer["app_data"] = _options.appData;
    }
    if (mode == Mode::Slow) {
      std::unique_lock<std::mutex> lock(_mutex);
      _wake.wait_for(lock, std::chrono::milliseconds(_options.slowMilliseconds), [this] { return _stopping; });
    }
    res.set_content(answer.dump(), "application/json");
  }

  void Accept(const std::string& path, const OrderedJson& object, Mode mode) {
    std::lock_guard<std::mutex> lock(_mutex);
    _accepted.push_back({path, object, mode});
    if (_options.outPath.empty()) return;
    OrderedJson line = {{"path", path}, {"answer", ModeName(mode)}, {"request", object}};
    std::ofstream out(_options.outPath, std::ios::app | std::ios::binary);
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  }

  Options _options;
  httplib::Server _server;
  std::thread _thread;
  int _port = -1;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  bool _stopping = false;
  Mode _mode;
  int _modeCount = -1;
  std::deque<Mode> _script;
  std::string _rawBody;
  int _rawCount = 0;
  int _requests = 0;
  std::vector<Accepted> _accepted;
  std::vector<std::string> _rejected;
};

}  // namespace brassfang::collector
