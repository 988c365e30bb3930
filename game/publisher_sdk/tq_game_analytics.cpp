/*
 * Reports logins, level results, custom events and advert events to the publisher's server, or
 * passes some of them to the Java bridge on Android. State is static and belongs to one run: Start
 * loads settings and restores the stored queue, Stop flushes and resets it, and late callbacks
 * compare a run number so they cannot touch a newer run. Level and custom events are posted at
 * once, with no retry. Advert events wait in a list mirrored in the preferences store, and an
 * accepted login starts the timer that uploads them in batches. A batch leaves the list only after
 * the server answers with code 0, so failed batches are sent again with growing delays.
 */
#include "game/publisher_sdk/tq_game_analytics.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "game/publisher_sdk/android_java_class_helper.h"
#include "game/publisher_sdk/tq_ad_manager.h"
#include "game/publisher_sdk/tq_config.h"
#include "game/publisher_sdk/tq_local_storage.h"
#include "game/publisher_sdk/tq_timer.h"
#include "game/publisher_sdk/tq_utils.h"

namespace brassfang {

namespace {

constexpr const char* kPrefix = "[RnAnalytics] --- ";
// Player names, error texts and device strings may hold broken UTF-8. With the default handler a
// dump would throw on them, so the text goes out slightly altered instead of being lost.
constexpr auto kReplace = nlohmann::json::error_handler_t::replace;

void Log(const std::string& line) { TqUtils::showLog(kPrefix + line); }
void LogPlain(const std::string& line) { TqUtils::showLog(line); }
void LogError(const std::string& line) { TqUtils::showLog(kPrefix + line, TqLogType::Error); }

/// JSON text that never throws (bytes that are not UTF-8 become U+FFFD).
template <class J>
std::string Text(const J& j) {
  return j.dump(-1, ' ', false, kReplace);
}

/// An answer for a log line: long bodies are cut (at a character boundary) with their size noted.
std::string Clip(const std::string& body) {
  constexpr size_t kMost = 300;
  if (body.size() <= kMost) return body;
  // Steps back while the first byte left out is a UTF-8 continuation byte. If a three-byte
  // character starts at byte 299, byte 300 is a continuation, so the cut moves to 299 and the
  // whole character is dropped.
  size_t end = kMost;
  while (end > 0 && (static_cast<unsigned char>(body[end]) & 0xC0) == 0x80) --end;
  return body.substr(0, end) + "...(" + std::to_string(body.size()) + " bytes)";
}

/// The shortest decimal text of a float ("0.1", "3", "-2.5").
std::string FloatText(float value) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  // Without a precision to_chars writes the shortest text that reads back to the same float, at
  // most about 15 characters, so 32 bytes suffice. It adds no terminator, hence the string is
  // built from res.ptr.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

/// The float as the JSON number of its shortest text (0.1f goes out as 0.1, not 0.100000001).
TqOrderedJson FloatNumber(float value) {
  // JSON has no NaN or infinity, so those become null. For the rest, parsing "0.1" as a double
  // gives the double nearest 0.1, which dumps as 0.1 again; widening the float directly would keep
  // its rounding error.
  if (!std::isfinite(value)) return nullptr;
  return std::stod(FloatText(value));
}

/// "code" of an answer that is a JSON object with a numeric code; nullopt for anything else.
std::optional<double> AnswerCode(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  auto it = answer.find("code");
  // Both 0 and 0.0 count as numeric codes, while the text "0" does not. Callers treat nullopt as
  // an answer that is not from the expected service, such as an HTML page.
  if (it == answer.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

/// The user id of a login answer's "data": an integer number or a text of digits that fits.
std::optional<int> AnswerUid(const nlohmann::json& answer) {
  auto data = answer.find("data");
  if (data == answer.end() || !data->is_object()) return std::nullopt;
  auto uid = data->find("uid");
  if (uid == data->end()) return std::nullopt;
  int64_t v = 0;
  if (uid->is_number_integer()) {
    v = uid->get<int64_t>();
  } else if (uid->is_string()) {
    const std::string& s = uid->get_ref<const std::string&>();
    // from_chars stops at the first character it cannot use, so the end pointer is compared with
    // the end of the text: "12" gives 12, while "12a", " 12" and "+12" are rejected. A leading
    // minus is accepted.
    auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // The id is kept through setIntItem, so a value outside int is refused here rather than cut down
  // to a different user's id.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(v);
}

/// Stored positions beyond this are numbered again at start.
constexpr int64_t kRenumberAbove = int64_t{1} << 30;

std::string QueueKey(int64_t seq) { return TqGameAnalytics::kQueueEntryPrefix + std::to_string(seq); }

engine::Preferences* Store() { return TQLocalStorage::store(); }

/// Members of the "sdk" settings object.
template <class T>
void ReadNumber(const nlohmann::json& sdk, const char* key, T& out, const std::string& file, T minimum) {
  auto it = sdk.find(key);
  if (it == sdk.end()) return;
  // A missing, non-numeric or too small value leaves out untouched, so the setting's default stays
  // in force. The type test comes first because get<double> throws on a string or an object.
  if (!it->is_number() || it->get<double>() < static_cast<double>(minimum)) {
    engine::Log::Error(file, ": $.sdk.", key, ": expected a number of at least ", minimum);
    return;
  }
  out = it->get<T>();
}

}  // namespace

// Records -------------------------------------------------------------------------------------

TqOrderedJson EventAdInfo::toJsonData() const {
  // Ordered JSON keeps insertion order, and AppendJsonText writes the same members by hand. A
  // member added, moved or made conditional here must be changed there too, or the two texts will
  // differ.
  TqOrderedJson j = TqOrderedJson::object();
  j["ad_type"] = adType;
  j["ad_status"] = adStatus;
  if (adEventParameter) {
    const AdEventParameter& p = *adEventParameter;
    // An empty advert id leaves out the top-level ad_id, while ad_info still carries adId as an
    // empty string. The code, msg and tag members appear only when they are set.
    if (!p.adId.empty()) j["ad_id"] = p.adId;
    TqOrderedJson info = TqOrderedJson::object();
    info["adId"] = p.adId;
    if (p.code != AdEventParameter::kNoCode) info["code"] = p.code;
    if (!p.msg.empty()) info["msg"] = p.msg;
    if (!p.tag.empty()) info["tag"] = p.tag;
    j["ad_info"] = std::move(info);
  }
  j["time"] = time;
  return j;
}

namespace {

/// A JSON string as dumping it writes it: text that needs no escaping is copied straight.
void AppendJsonString(std::string& out, const std::string& value) {
  bool plain = true;
  for (char c : value) {
    unsigned char u = static_cast<unsigned char>(c);
    // Control characters, quotes and backslashes need escaping, and bytes from 0x80 up need the
    // UTF-8 check that Text makes. Other ASCII dumps unchanged, so copying it gives the same
    // result without building a JSON value.
    if (u < 0x20 || u >= 0x80 || c == '"' || c == '\\') {
      plain = false;
      break;
    }
  }
  if (plain) {
    out += '"';
    out += value;
    out += '"';
  } else {
    out += Text(nlohmann::json(value));
  }
}

}  // namespace

// Writes the text that dumping toJsonData would give, appending to a buffer shared by the whole
// batch. No blanks are added, since Text dumps without indentation.
void EventAdInfo::AppendJsonText(std::string& out) const {
  out += "{\"ad_type\":";
  out += std::to_string(adType);
  out += ",\"ad_status\":";
  out += std::to_string(adStatus);
  if (adEventParameter) {
    const AdEventParameter& p = *adEventParameter;
    if (!p.adId.empty()) {
      out += ",\"ad_id\":";
      AppendJsonString(out, p.adId);
    }
    out += ",\"ad_info\":{\"adId\":";
    AppendJsonString(out, p.adId);
    if (p.code != AdEventParameter::kNoCode) {
      out += ",\"code\":";
      out += std::to_string(p.code);
    }
    if (!p.msg.empty()) {
      out += ",\"msg\":";
      AppendJsonString(out, p.msg);
    }
    if (!p.tag.empty()) {
      out += ",\"tag\":";
      AppendJsonString(out, p.tag);
    }
    out += '}';
  }
  out += ",\"time\":";
  out += std::to_string(time);
  out += '}';
}

// The stored form has its own short keys and is separate from the upload format, so changing one
// does not affect the other. The position seq is left out because it is part of the store key. "p"
// is present only when the event has a parameter, which lets reading tell none from an empty one.
std::string EventAdInfo::ToStoredText() const {
  nlohmann::json j = {{"t", adType}, {"s", adStatus}, {"time", time}};
  if (adEventParameter) {
    const AdEventParameter& p = *adEventParameter;
    j["p"] = {{"id", p.adId}, {"c", p.code}, {"m", p.msg}, {"g", p.tag}};
  }
  return Text(j);
}

std::optional<EventAdInfo> EventAdInfo::FromStoredText(const std::string& text) {
  // With exceptions turned off, text that does not parse yields a discarded value, which is not an
  // object, so the next test covers damaged text as well as other JSON types.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto t = j.find("t"), s = j.find("s"), tm = j.find("time");
  if (t == j.end() || s == j.end() || tm == j.end() || !t->is_number_integer() || !s->is_number_integer() ||
      !tm->is_number_integer())
    return std::nullopt;
  EventAdInfo e;
  e.adType = t->get<int>();
  e.adStatus = s->get<int>();
  e.time = tm->get<int64_t>();
  if (auto p = j.find("p"); p != j.end()) {
    if (!p->is_object()) return std::nullopt;
    // A parameter must have all four members with the right types. A partly readable event is
    // refused as a whole, and Start then deletes its entry instead of uploading guessed values.
    auto id = p->find("id"), c = p->find("c"), m = p->find("m"), g = p->find("g");
    if (id == p->end() || c == p->end() || m == p->end() || g == p->end() || !id->is_string() ||
        !c->is_number_integer() || !m->is_string() || !g->is_string())
      return std::nullopt;
    e.adEventParameter = AdEventParameter(id->get<std::string>(), c->get<int>(), m->get<std::string>(),
                                          g->get<std::string>());
  }
  return e;
}

TqOrderedJson EventLevelInfo::toJsonData() const {
  TqOrderedJson j = TqOrderedJson::object();
  j["level_id"] = levelID;
  // The status texts are mapped to the numbers 1 to 4 for the server. A text that matches none of
  // them leaves "status" out of the record.
  if (levelStatus == LevelStatus::GameStart) j["status"] = 1;
  else if (levelStatus == LevelStatus::GameWin) j["status"] = 2;
  else if (levelStatus == LevelStatus::GameFail) j["status"] = 3;
  else if (levelStatus == LevelStatus::GameSkip) j["status"] = 4;
  j["time"] = time;
  return j;
}

// Settings and addresses ----------------------------------------------------------------------

TqAnalyticsSettings TqAnalyticsSettings::FromJson(const nlohmann::json& doc, const std::string& file) {
  TqAnalyticsSettings s;
  // A document that failed to parse arrives as a discarded value and also ends here, so a broken
  // settings file gives the defaults. Each setting is then read independently, and one bad value
  // does not spoil the others.
  if (!doc.is_object()) return s;
  auto sdk = doc.find("sdk");
  if (sdk == doc.end() || !sdk->is_object()) return s;
  if (auto it = sdk->find("analyticsBaseUrl"); it != sdk->end()) {
    if (it->is_string()) {
      s.analyticsBaseUrl = it->get<std::string>();
    } else {
      engine::Log::Error(file, ": $.sdk.analyticsBaseUrl: expected a string");
    }
  }
  ReadNumber(*sdk, "analyticsQueueLimit", s.analyticsQueueLimit, file, 1);
  ReadNumber(*sdk, "analyticsBatchLimit", s.analyticsBatchLimit, file, 1);
  ReadNumber(*sdk, "analyticsUploadIntervalSeconds", s.analyticsUploadIntervalSeconds, file, 0.1f);
  ReadNumber(*sdk, "analyticsRetryMaxSeconds", s.analyticsRetryMaxSeconds, file, 0.1f);
  ReadNumber(*sdk, "analyticsSaveIntervalSeconds", s.analyticsSaveIntervalSeconds, file, 0.0f);
  return s;
}

namespace {

/// Splits "scheme://host[:port][/...]" into scheme and host (brackets kept for IPv6). False for
/// anything else, and for addresses with a user part or blanks.
bool SplitUrl(const std::string& url, std::string& scheme, std::string& host) {
  size_t sep = url.find("://");
  if (sep == std::string::npos || sep == 0) return false;
  // Blanks, control characters and backslashes are refused anywhere in the address, because URL
  // readers differ in how they treat them and the host found here must be the host that is
  // contacted.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == '\\') return false;
  scheme = url.substr(0, sep);
  scheme = engine::AsciiLower(scheme);
  size_t start = sep + 3;
  size_t end = url.find_first_of("/?#", start);
  std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  // An IPv6 address contains colons itself, so its end is found by the closing bracket; only a
  // port may follow it. "[::1]:8080" gives the host "[::1]".
  if (authority[0] == '[') {
    size_t close = authority.find(']');
    if (close == std::string::npos) return false;
    host = authority.substr(0, close + 1);
    std::string rest = authority.substr(close + 1);
    if (!rest.empty() && rest[0] != ':') return false;
  } else {
    size_t colon = authority.find(':');
    host = authority.substr(0, colon);
  }
  host = engine::AsciiLower(host);
  return !host.empty();
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  // Dotted quad 127.a.b.c, each part a decimal 0..255.
  int parts = 0;
  size_t i = 0;
  int first = -1;
  while (i <= host.size()) {
    size_t dot = host.find('.', i);
    std::string part = host.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
    // At most three digits are let through, so stoi can neither throw nor overflow.
    if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    int v = std::stoi(part);
    if (v > 255) return false;
    if (parts == 0) first = v;
    ++parts;
    if (dot == std::string::npos) break;
    i = dot + 1;
  }
  return parts == 4 && first == 127;
}

}  // namespace

bool IsLoopbackUrl(const std::string& url) {
  std::string scheme, host;
  return SplitUrl(url, scheme, host) && (scheme == "http" || scheme == "https") && IsLoopbackHost(host);
}

// Plain http is accepted only for this machine, where the traffic does not cross a network. UrlOf
// applies this to the base address before a path is added.
bool IsAllowedAnalyticsUrl(const std::string& url) {
  std::string scheme, host;
  if (!SplitUrl(url, scheme, host)) return false;
  if (scheme == "https") return true;
  return scheme == "http" && IsLoopbackHost(host);
}

// The result is an empty string when the base address is not acceptable; connect and processQueue
// treat that as having no endpoint. The override, when set, takes the place of the configured
// address but passes through the same test.
std::string TqGameAnalytics::UrlOf(const std::string& path) {
  std::string base = baseUrlOverride.empty() ? _settings.analyticsBaseUrl : baseUrlOverride;
  if (!IsAllowedAnalyticsUrl(base)) {
    // Level and custom events ask for an address each time, so the complaint is logged once per
    // run; Stop resets the flag.
    if (!_badUrlLogged) {
      _badUrlLogged = true;
      LogError("上报地址未配置或不安全（只允许https，或本机地址的http），不进行上报！ #url=" + base);
    }
    return {};
  }
  // The base cannot be empty here, since an empty address fails the check above, so back() is
  // valid. The slash is added only when missing.
  if (base.back() != '/') base += '/';
  return base + path;
}

// Switch, envelope, transport -----------------------------------------------------------------

bool TqGameAnalytics::checkSwitch() {
  switch (TqUtils::target()) {
    case TqBuildTarget::Editor: Log("测试模式下，不进行服务器上报！"); return false;
    case TqBuildTarget::Android: return true;
    case TqBuildTarget::Wechat: break;
  }
  if (TqUtils::config.otherConfig.rn_app_id.empty()) {
    Log("rn_app_id 未配置，不进行上报！");
    return false;
  }
  return true;
}

// Builds the members shared by the login, level, custom and advert requests. It reads the stored
// ids on each call, so requests made after a login carry the new uid; before that uid is -1.
TqOrderedJson TqGameAnalytics::getStaticParame() {
  TqOrderedJson j = TqOrderedJson::object();
  j["app_id"] = TqUtils::config.otherConfig.rn_app_id;
  j["sdk_version"] = TqUtils::version;
  j["app_type"] = 3;
  j["country"] = "CN";
  std::string uuid = TQLocalStorage::getStringItem(TqConstant::ST_KEY_UUID, "");
  if (uuid.empty()) {
    // Kept, so the publisher sees one device rather than a new one with every request.
    uuid = TqUtils::agenerteUUID();
    if (Store()) TQLocalStorage::setStringItem(TqConstant::ST_KEY_UUID, uuid);
  }
  j["uuid"] = uuid;
  j["uid"] = TQLocalStorage::getIntItem(TqConstant::ST_KEY_UID, -1);
  j["is_aes"] = false;
  switch (TqUtils::target()) {
    case TqBuildTarget::Wechat: {
      TqWechatConfig wechat = TqUtils::config.wechatConfig.value_or(TqWechatConfig{});
      j["channel"] = "wechat";
      j["app_version"] = wechat.version;
      j["kyx_app_id"] = wechat.appId;
      break;
    }
    case TqBuildTarget::Editor:
      j["channel"] = "test";
      j["app_version"] = "1.0.0";
      j["kyx_app_id"] = "test";
      break;
    case TqBuildTarget::Android: break;
  }
  return j;
}

// Sends the dumped JSON as one form field named "data". The callback's flag tells only whether the
// transport worked; callers that need the server's verdict must read the code in the body.
void TqGameAnalytics::connect(const std::string& url, const TqOrderedJson& data, CallBack callBack) {
  std::string text = Text(data);
  Log("connect: #url" + url + " #paramer:" + text);
  if (url.empty()) {
    // No usable endpoint: a failure on a later frame, like a refused connection.
    if (_engine) {
      _engine->routines().InvokeLater(nullptr, [callBack] { if (callBack) callBack(false, "no analytics address"); }, 0, true);
    }
    return;
  }
  // Exactly one of the two handlers should report the outcome, but both need the callback, so they
  // share one copy. An empty callback is allowed and checked before the call.
  auto shared = std::make_shared<CallBack>(std::move(callBack));
  HttpRequestCallBack cb;
  cb.onSuccess = [shared](const std::string& body) { if (*shared) (*shared)(true, body); };
  cb.onFail = [shared](const std::string& error) { if (*shared) (*shared)(false, error); };
  TqUtils::sendPostRequest(url, {{"data", text}}, std::move(cb));
}

// Login ---------------------------------------------------------------------------------------

void TqGameAnalytics::login(CallBack callBackFunc) {
  Log("调用登录接口");
  if (TqUtils::target() == TqBuildTarget::Editor) {
    if (callBackFunc) callBackFunc(true, "");
    return;
  }
  LoginAttempt(std::move(callBackFunc));
}

void TqGameAnalytics::LoginAttempt(CallBack callBackFunc) {
  // The run number is captured before any waiting starts. If Stop or a new Start happens before
  // the device data or the server's answer arrives, the numbers differ and the callback leaves the
  // new run's state alone.
  uint64_t run = _run;
  // The request and the device object are held by shared pointers captured in the callback, since
  // the device data may be filled in after this function has returned.
  auto request = std::make_shared<TqOrderedJson>(getStaticParame());
  if (!TqUtils::tqTool) {
    Log("获取设备信息失败");
    return;
  }
  // The tool fills a plain object (it may answer on a later frame); its members are then put
  // after the common ones in their documented order.
  auto device = std::make_shared<nlohmann::json>(nlohmann::json::object());
  TqUtils::tqTool->getDeviceInfo(*device, [run, request, device, callBackFunc](bool ok, const std::string& text) {
    if (run != _run) return;
    if (!ok) {
      Log(text);
      return;
    }
    Log("获取设备信息完成！");
    static const char* const kOrder[] = {"device_model", "device_manufactory", "screen_height", "screen_width",
                                         "language",     "os",                 "os_version_release",
                                         "benchmarkLevel", "wx_code"};
    for (const char* key : kOrder)
      if (auto it = device->find(key); it != device->end()) (*request)[key] = *it;
    // Members outside the known order are appended afterwards, and the contains test keeps them
    // from replacing a common member such as app_id or uid.
    for (auto it = device->begin(); it != device->end(); ++it)
      if (!request->contains(it.key())) (*request)[it.key()] = it.value();

    std::string url = UrlOf(kLoginPath);
    // With no usable address another attempt would meet the same settings and fail the same way,
    // so a retry is planned only when there was an address.
    connect(url, *request, [run, callBackFunc, retry = !url.empty()](bool transportOk, const std::string& body) {
      if (run != _run) return;
      bool accepted = false;
      if (transportOk) {
        nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
        std::optional<double> code = AnswerCode(answer);
        // A login counts only with code 0 and a readable uid. Code 0 without one falls through to
        // the branch for unexpected answers and is retried like a failure.
        std::optional<int> uid = code && *code == 0 ? AnswerUid(answer) : std::nullopt;
        if (uid) {
          accepted = true;
          Log("登录成功! >>result:" + body + " #uid=" + std::to_string(*uid));
          // The uid is stored before the upload timer starts, so that advert batches built later
          // by getStaticParame carry it.
          TQLocalStorage::setIntItem(TqConstant::ST_KEY_UID, *uid);
          auto appData = answer.find("app_data");
          if (appData != answer.end() && appData->is_object()) {
            // The server's keys win; keys only the local configuration has stay.
            if (!TqUtils::configJsonData.is_object()) TqUtils::configJsonData = nlohmann::json::object();
            for (auto it = appData->begin(); it != appData->end(); ++it) TqUtils::configJsonData[it.key()] = it.value();
            TqUtils::show_log_to_console = TqUtils::getConfigBooleanValue("show_log_to_console", false);
          }
          _loggedIn = true;
          _loginFailures = 0;
          StartUploadTask();
        } else if (code && *code != 0) {
          Log("登录被服务器拒绝 #result:" + Clip(body));
        } else {
          LogError("登录应答不是预期的JSON #result:" + Clip(body));
        }
      } else {
        Log("登录失败!");
      }
      // The retry is arranged before the caller's callback runs. Later attempts are made with a
      // null callback, so the caller hears about this attempt only.
      if (!accepted && retry) ScheduleLoginRetry();
      if (callBackFunc) callBackFunc(accepted, body);
    });
  });
}

void TqGameAnalytics::ScheduleLoginRetry() {
  // At most one login timer exists at a time, with -1 meaning none. Several failing attempts
  // therefore cannot build up parallel chains of retries.
  if (_loggedIn || _loginTimer != -1 || !_engine) return;
  _loginFailures += 1;
  // The wait doubles with each failure up to the maximum. With an interval of 10 and a maximum of
  // 60 seconds the waits are 20, 40, 60 and then 60 again.
  float delay = std::min(_settings.analyticsUploadIntervalSeconds * std::pow(2.0f, static_cast<float>(_loginFailures)),
                         _settings.analyticsRetryMaxSeconds);
  Log("登录将在" + FloatText(delay) + "秒后重试");
  uint64_t run = _run;
  _loginTimer = TqTimer::SetTimeout(delay, [run] {
    if (run != _run) return;
    _loginTimer = -1;
    if (!_loggedIn) LoginAttempt(nullptr);
  });
}

// Level events ----------------------------------------------------------------------------------

void TqGameAnalytics::SendLevel(const std::string& levelStatus, int level) {
  if (TqUtils::target() == TqBuildTarget::Android) {
    AndroidJavaClassHelper::CallStatic("eventLevel", {level, levelStatus});
    return;
  }
  EventLevelInfo info{level, levelStatus, TqUtils::ConvertDateTimeToLong()};
  connect(UrlOf(kLevelPath), LevelRequest(info), [](bool ok, const std::string& text) {
    Log(std::string(ok ? "上报关卡事件成功:" : "上报关卡事件失败:") + text);
  });
}

TqOrderedJson TqGameAnalytics::LevelRequest(const EventLevelInfo& info) {
  // If building the event's members throws, the request still goes out with the common members
  // alone. Those are written last and would win if a name occurred in both.
  TqOrderedJson j;
  try {
    j = info.toJsonData();
  } catch (const std::exception& e) {
    LogError(std::string("EventLevelInfo toJsonData erro msg =") + e.what());
    j = TqOrderedJson::object();
  }
  TqOrderedJson common = getStaticParame();
  for (auto& [key, value] : common.items()) j[key] = value;
  return j;
}

void TqGameAnalytics::GameStart(int level) {
  cur_level = level;
  LogPlain("GameStart #level=" + std::to_string(level));
  if (!checkSwitch()) return;
  SendLevel(LevelStatus::GameStart, level);
}

void TqGameAnalytics::GameWin(int level) {
  LogPlain("GameWin #level=" + std::to_string(level));
  // The advert is chosen and shown whether or not reporting is switched on, so a build that
  // reports nothing still shows it. GameFail works the same way, while GameSkip reports without an
  // advert.
  showGameOverAd(LevelStatus::GameWin, level);
  if (TqUtils::target() == TqBuildTarget::Android || checkSwitch()) SendLevel(LevelStatus::GameWin, level);
}

void TqGameAnalytics::GameFail(int level) {
  LogPlain("GameFail #level=" + std::to_string(level));
  showGameOverAd(LevelStatus::GameFail, level);
  if (TqUtils::target() == TqBuildTarget::Android || checkSwitch()) SendLevel(LevelStatus::GameFail, level);
}

void TqGameAnalytics::GameSkip(int level) {
  LogPlain("GameSkip #level=" + std::to_string(level));
  if (checkSwitch()) SendLevel(LevelStatus::GameSkip, level);
}

// Level-end advert ------------------------------------------------------------------------------

TqGameAnalytics::GameOverAd TqGameAnalytics::ChooseGameOverAd(const std::string& levelStatus, int level) {
  int n = TqUtils::getConfigIntValue("auto_video_interval", -1);
  std::string when = TqUtils::getConfigStrValue("auto_video_show_type", "all");
  std::string kind = TqUtils::getConfigStrValue("auto_video_type", "full_video");
  // The test n >= 1 must come before the remainder, which would otherwise divide by zero. With n =
  // 3 levels 3, 6 and 9 qualify, and so does 0; the default of -1 turns videos off. An unknown
  // show type also leads to the plain interstitial.
  bool video = n >= 1 && level % n == 0 &&
               (when == "all" || (when == "success" && levelStatus == LevelStatus::GameWin) ||
                (when == "fail" && levelStatus == LevelStatus::GameFail));
  if (!video) return GameOverAd::Interstitial;
  // Only "reward_video" selects the rewarded advert; any other text gives the interstitial video.
  return kind == "reward_video" ? GameOverAd::RewardVideo : GameOverAd::InterstitialVideo;
}

void TqGameAnalytics::showGameOverAd(const std::string& levelStatus, int level) {
  switch (ChooseGameOverAd(levelStatus, level)) {
    case GameOverAd::RewardVideo:
      LogPlain("结算显示激励视频广告！");
      if (TqUtils::adManager) TqUtils::adManager->showReardVideoAd(std::nullopt);
      break;
    case GameOverAd::InterstitialVideo:
      LogPlain("结算显示插屏视频广告！");
      if (TqUtils::adManager) TqUtils::adManager->showIntersitialVideoAd();
      break;
    case GameOverAd::Interstitial:
      LogPlain("结算显示插屏广告！");
      if (TqUtils::adManager) TqUtils::adManager->showIntersititialAd(TqAdLocation::Over);
      break;
  }
}

// Custom events -------------------------------------------------------------------------------

void TqGameAnalytics::SendCustom(const std::string& name, const char* bridgeCall, const TqOrderedJson& value,
                                 int valueType) {
  if (TqUtils::target() == TqBuildTarget::Android) {
    // valueType decides how value is read: 0 has no value, 1 is a number, 2 is a string and 3 is
    // JSON carried as a string. The value must match, because get throws on another JSON type.
    std::vector<TqJavaArg> args{name};
    if (valueType == 1) args.emplace_back(static_cast<float>(value.get<double>()));
    else if (valueType >= 2) args.emplace_back(value.get<std::string>());
    AndroidJavaClassHelper::CallStatic(bridgeCall, args);
    return;
  }
  TqOrderedJson j = TqOrderedJson::object();
  j["event_key"] = name;
  j["event_type"] = 2;
  // For type 0 the event_value member is left out entirely rather than sent as null, while
  // event_value_type is still sent.
  if (valueType != 0) j["event_value"] = value;
  j["event_value_type"] = valueType;
  TqOrderedJson common = getStaticParame();
  for (auto& [key, v] : common.items()) j[key] = v;
  connect(UrlOf(kEventPath), j, [](bool ok, const std::string& text) {
    Log(std::string(ok ? "上报自定义事件成功:" : "上报自定义事件失败:") + text);
  });
}

void TqGameAnalytics::EventWithName(const std::string& name) {
  LogPlain("上报自定义事件:" + name);
  if (!checkSwitch()) return;
  SendCustom(name, "eventWithName", nullptr, 0);
}

void TqGameAnalytics::EventWithNameAndstringValue(const std::string& name, const std::string& value) {
  if (!checkSwitch()) return;
  Log("上报带字符串参数自定义事件:#name=" + name + " #value=" + value);
  SendCustom(name, "eventWithNameAndstringValue", value, 2);
}

void TqGameAnalytics::EventWithNameAndIntValue(const std::string& name, float value) {
  if (!checkSwitch()) return;
  Log("上报带数字参数自定义事件:#name=" + name + " #value=" + FloatText(value));
  // Hands the float straight to the bridge. Going through SendCustom would turn NaN or infinity
  // into null, which cannot be read back as a number.
  if (TqUtils::target() == TqBuildTarget::Android) {
    AndroidJavaClassHelper::CallStatic("eventWithNameAndIntValue", {name, value});
    return;
  }
  SendCustom(name, "eventWithNameAndIntValue", FloatNumber(value), 1);
}

void TqGameAnalytics::EventWithNameAndJsonValue(const std::string& name, const nlohmann::json& value) {
  if (!checkSwitch()) return;
  // The object travels as text inside a string member, so {"a":1} is sent as the string
  // "{\"a\":1}" and has to be parsed a second time by the receiver.
  std::string text = Text(value);
  Log("上报带JSON对象参数自定义事件:#name=" + name + " #value=" + text);
  SendCustom(name, "eventWithNameAndJsonValue", text, 3);
}

// Advert-event queue --------------------------------------------------------------------------

void TqGameAnalytics::EventAd(RnAdType adType, RnAdStatus adStatus) {
  if (!checkSwitch()) return;
  EventAdInfo e;
  e.adType = static_cast<int>(adType);
  e.adStatus = static_cast<int>(adStatus);
  e.time = TqUtils::ConvertDateTimeToLong();
  Enqueue(std::move(e));
}

void TqGameAnalytics::EventAdWithObj(RnAdType adType, RnAdStatus adStatus, const AdEventParameter& parameter) {
  if (!checkSwitch()) return;
  EventAdInfo e;
  e.adType = static_cast<int>(adType);
  e.adStatus = static_cast<int>(adStatus);
  e.adEventParameter = parameter;
  e.time = TqUtils::ConvertDateTimeToLong();
  Enqueue(std::move(e));
}

void TqGameAnalytics::Enqueue(EventAdInfo info) {
  if (TqUtils::target() == TqBuildTarget::Android) {
    // The native SDK shows the adverts and reports their events itself; nothing uploads a queue
    // on this build, so none is kept.
    return;
  }
  // Positions rise by one per event and the list stays sorted by them. They name the stored entry
  // and mark the end of a batch, so they must not be reused while a batch is in flight.
  info.seq = _nextSeq++;
  eventAdList.push_back(std::move(info));
  while (eventAdList.size() > static_cast<size_t>(_settings.analyticsQueueLimit)) {
    // This refers to the element PopFront is about to destroy, so the log line has to be written
    // first.
    const EventAdInfo& old = eventAdList.front();
    TqUtils::showLog(std::string(kPrefix) + "广告事件队列已满(" + std::to_string(_settings.analyticsQueueLimit) +
                         ")，丢弃最早的事件 #ad_type=" + std::to_string(old.adType) +
                         " #ad_status=" + std::to_string(old.adStatus) + " #time=" + std::to_string(old.time),
                     TqLogType::Warn);
    PopFront();
  }
  RequestFlush();
}

void TqGameAnalytics::RequestFlush() {
  // Several events in one frame share a single flush. The flag is cleared by WriteQueue itself, so
  // a direct FlushQueue also lets the next event request a new one.
  if (_flushPending || !_engine) return;
  _flushPending = true;
  uint64_t run = _run;
  _engine->routines().InvokeLater(nullptr, [run] {
    if (run != _run) return;
    WriteQueue();
    ScheduleSave();
  }, 0, true);
}

void TqGameAnalytics::PopFront() {
  // Entries below _storedTail were already written and need their keys deleted at the next flush.
  // An event dropped before it was ever written has no key to remove.
  if (eventAdList.front().seq < _storedTail) _removedSeqs.push_back(eventAdList.front().seq);
  eventAdList.pop_front();
}

// Brings the store in line with the list without saving it to disk. Positions restart only when no
// batch is in flight: a new event numbered 0 would otherwise fall below the old batch's end and be
// removed as if it had been uploaded.
void TqGameAnalytics::WriteQueue() {
  _flushPending = false;
  engine::Preferences* store = Store();
  if (!store) return;
  // Only what changed is touched: entries that left the front, entries added at the back.
  bool changed = !_removedSeqs.empty();
  // Deletions come before writes. After Start renumbers the events a new position can equal an old
  // one, and deleting afterwards would remove the entry just written.
  for (int64_t s : _removedSeqs) store->DeleteKey(QueueKey(s));
  _removedSeqs.clear();
  // Walks from the back because the unwritten entries are exactly those at or above _storedTail,
  // and stops at the first one already stored.
  for (auto it = eventAdList.rbegin(); it != eventAdList.rend() && it->seq >= _storedTail; ++it) {
    store->SetString(QueueKey(it->seq), it->ToStoredText());
    changed = true;
  }
  // Nothing waits and nothing is in flight: positions start again from 0 (they are stored as
  // 32-bit numbers).
  if (eventAdList.empty() && !isProcessQueue) _nextSeq = 0;
  int64_t head = eventAdList.empty() ? _nextSeq : eventAdList.front().seq;
  // The default of -1 can never equal a real position, so missing range keys are also written.
  // When nothing differs the store stays untouched and no save becomes due.
  if (changed || store->GetInt(kQueueHeadKey, -1) != head || store->GetInt(kQueueTailKey, -1) != _nextSeq) {
    store->SetInt(kQueueHeadKey, static_cast<int>(head));
    store->SetInt(kQueueTailKey, static_cast<int>(_nextSeq));
    _saveDue = true;
  }
  _storedTail = _nextSeq;
}

void TqGameAnalytics::ScheduleSave() {
  if (!_saveDue || _saveScheduled || !_engine) return;
  // A save writes and syncs the whole store; it is spread out so a burst of advert events
  // costs one save, not one per frame.
  double now = _engine->time().realtimeSinceStartup;
  // With the last save at 100, an interval of 5 and the time now 102, the wait is 3 seconds; once
  // the interval has passed it is 0. Stop sets the last save far in the past, so a run's first
  // save need not wait.
  float wait = static_cast<float>(std::max(0.0, _lastSaveRealtime + _settings.analyticsSaveIntervalSeconds - now));
  _saveScheduled = true;
  uint64_t run = _run;
  _engine->routines().InvokeLater(nullptr, [run] {
    if (run != _run) return;
    _saveScheduled = false;
    SaveNow();
  }, wait, true);
}

void TqGameAnalytics::SaveNow() {
  engine::Preferences* store = Store();
  if (!_saveDue || !store) return;
  _saveDue = false;
  store->Save();
  if (_engine) _lastSaveRealtime = _engine->time().realtimeSinceStartup;
}

// Writes and saves at once, without the spacing ScheduleSave applies. Used when the stored form
// must be right immediately: after repairs in Start and before the state is cleared in Stop.
void TqGameAnalytics::FlushQueue() {
  WriteQueue();
  SaveNow();
}

TqOrderedJson TqGameAnalytics::AdRequest(size_t count) {
  TqOrderedJson j = getStaticParame();
  TqOrderedJson list = TqOrderedJson::array();
  count = std::min(count, eventAdList.size());
  // The array's text is written directly (the same text as dumping toJsonData() of each event):
  // a full batch is built on the frame its upload starts.
  std::string text = "[";
  text.reserve(count * 96 + 2);
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += ',';
    // Remembers where this event's text begins, so that a half-written one can be cut off and
    // replaced by {} and the array stays valid JSON.
    size_t mark = text.size();
    try {
      eventAdList[i].AppendJsonText(text);
    } catch (const std::exception& e) {
      LogError(std::string("EventAdInfo toJsonData erro msg =") + e.what());
      text.resize(mark);
      text += "{}";
    }
  }
  text += ']';
  // The array goes in as a string, not as a nested JSON array, so the quotes inside it are escaped
  // when the request is dumped.
  j["ad_data"] = std::move(text);
  return j;
}

float TqGameAnalytics::NextUploadDelaySeconds() {
  float interval = _settings.analyticsUploadIntervalSeconds;
  if (_uploadFailures == 0) return interval;
  // The exponent is capped at 30 to keep the power finite. With an interval of 10 and a maximum of
  // 300 seconds, failures wait 20, 40, 80, 160 and then 300.
  float wait = interval * std::pow(2.0f, static_cast<float>(std::min(_uploadFailures, 30)));
  // The cap is never below the normal interval, so a small retry maximum cannot make failing
  // uploads more frequent than successful ones.
  return std::min(wait, std::max(interval, _settings.analyticsRetryMaxSeconds));
}

void TqGameAnalytics::StartUploadTask() {
  // A run has one upload loop. A second accepted login leaves the timer already running as it is.
  if (_uploadTaskStarted) return;
  _uploadTaskStarted = true;
  ScheduleUpload(_settings.analyticsUploadIntervalSeconds);
}

void TqGameAnalytics::ScheduleUpload(float delaySeconds) {
  if (!_engine) return;
  // Replacing a pending timer keeps a single chain of passes. The callback resets the id before
  // processQueue, which may schedule the next timer itself.
  if (_uploadTimer != -1) TqTimer::ClearTimer(_uploadTimer);
  uint64_t run = _run;
  _uploadTimer = TqTimer::SetTimeout(delaySeconds, [run] {
    if (run != _run) return;
    _uploadTimer = -1;
    processQueue();
  });
}

void TqGameAnalytics::processQueue() {
  Log("处理广告事件队列：#length=" + std::to_string(eventAdList.size()) +
      " #isProcessQueue=" + (isProcessQueue ? "True" : "False"));
  if (isProcessQueue) return;  // the answer of the batch in flight schedules the next pass
  // An empty list and an unusable address both end in an empty url; the pass then only schedules
  // the next one, and the events stay queued.
  std::string url = eventAdList.empty() ? std::string() : UrlOf(kAdPath);
  if (url.empty()) {
    ScheduleUpload(_settings.analyticsUploadIntervalSeconds);
    return;
  }
  isProcessQueue = true;
  size_t n = std::min(eventAdList.size(), static_cast<size_t>(_settings.analyticsBatchLimit));
  // The batch is identified by the position just past its last event, not by a count. The events
  // stay in the list while the request is out, so a run that ends before the answer sends them
  // again after the next start.
  int64_t batchEnd = eventAdList[n - 1].seq + 1;
  uint64_t run = _run;
  connect(url, AdRequest(n), [run, batchEnd](bool ok, const std::string& body) {
    if (run != _run) return;
    isProcessQueue = false;
    std::optional<double> code;
    if (ok) code = AnswerCode(nlohmann::json::parse(body, nullptr, false));
    if (code && *code == 0) {
      // Only this batch goes: events queued meanwhile wait for the next one.
      while (!eventAdList.empty() && eventAdList.front().seq < batchEnd) PopFront();
      Log("上报广告事件队列成功!");
      _uploadFailures = 0;
      WriteQueue();
      ScheduleSave();
    } else {
      _uploadFailures += 1;
      std::string why = !ok ? body : code ? "code=" + Text(nlohmann::json(*code)) : "应答不是预期的JSON:" + Clip(body);
      Log("上报广告事件队列失败！");
      Log("上报广告事件失败原因:" + why + " #retryIn=" + FloatText(NextUploadDelaySeconds()));
    }
    // Both outcomes continue the loop. After a success the failure count is 0, so the normal
    // interval applies; after a failure the longer wait does.
    ScheduleUpload(NextUploadDelaySeconds());
  });
}

// Life ------------------------------------------------------------------------------------------

void TqGameAnalytics::Start(engine::Engine& engine) {
  // Ends any earlier run first, so that its unsaved events are in the store before the queue is
  // read back below.
  Stop();
  _engine = &engine;
  const engine::Resources& resources = engine.resources();
  if (std::optional<std::string> text = resources.ReadDataFile("settings.json")) {
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    _settings = TqAnalyticsSettings::FromJson(doc, resources.DataPath("settings.json"));
  } else {
    _settings = TqAnalyticsSettings{};
  }

  engine::Preferences* store = Store();
  if (!store) return;
  int head = store->GetInt(kQueueHeadKey, 0);
  int tail = store->GetInt(kQueueTailKey, 0);
  // A negative head or a tail below it cannot describe a queue. Setting head to 0 widens the
  // range, so that entries still stored below tail are kept.
  if (head < 0 || tail < head) {
    LogError("广告事件队列的存储位置异常 #head=" + std::to_string(head) + " #tail=" + std::to_string(tail));
    head = 0;
    tail = std::max(tail, 0);
  }
  // The entries are found among the stored keys (not by counting from head to tail), so a
  // damaged or edited range costs no more than the store's size. Entries outside the range are
  // leftovers and go.
  const std::string prefix = kQueueEntryPrefix;
  std::vector<std::pair<int64_t, std::string>> found;
  bool changed = false;
  for (const std::string& key : store->Keys()) {
    if (key.compare(0, prefix.size(), prefix) != 0) continue;
    std::string digits = key.substr(prefix.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    int64_t s = 0;
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), s);
    // The range is half open: head itself belongs to the queue, tail is the next free position.
    // Digits too long for 64 bits are treated as a stray entry too.
    if (res.ec != std::errc() || s < head || s >= tail) {
      store->DeleteKey(key);
      changed = true;
      continue;
    }
    found.emplace_back(s, key);
  }
  // Sorts by number, which text order would not give, since "10" comes before "9". The rest of the
  // code relies on the list rising by position.
  std::sort(found.begin(), found.end());
  for (const auto& [s, key] : found) {
    std::optional<EventAdInfo> e = EventAdInfo::FromStoredText(store->GetString(key));
    if (!e) {
      LogError("丢弃无法读取的广告事件 #key=" + key + " #text=" + store->GetString(key));
      store->DeleteKey(key);
      changed = true;
      continue;
    }
    e->seq = s;
    eventAdList.push_back(std::move(*e));
  }
  _nextSeq = tail;
  // Set before the overflow loop so that PopFront sees these events as stored and records their
  // keys for deletion.
  _storedTail = tail;
  while (eventAdList.size() > static_cast<size_t>(_settings.analyticsQueueLimit)) {
    TqUtils::showLog(std::string(kPrefix) + "广告事件队列已满(" + std::to_string(_settings.analyticsQueueLimit) +
                         ")，丢弃最早的事件 #time=" + std::to_string(eventAdList.front().time),
                     TqLogType::Warn);
    PopFront();
    changed = true;
  }
  if (tail > kRenumberAbove) {
    // A range this far along was damaged or edited: number the kept events again from 0, so
    // the positions stay well inside the stored 32-bit numbers.
    for (EventAdInfo& e : eventAdList) _removedSeqs.push_back(e.seq);
    // Kept events at 2000000005 and 2000000009 become 0 and 1, with 2 as the next position.
    // Setting _storedTail to 0 makes every one count as unwritten, so the flush stores them under
    // their new keys.
    int64_t s = 0;
    for (EventAdInfo& e : eventAdList) e.seq = s++;
    _nextSeq = s;
    _storedTail = 0;
    changed = true;
  }
  if (!eventAdList.empty()) Log("恢复未上报的广告事件 #length=" + std::to_string(eventAdList.size()));
  // Keep the stored form in step with what was read (damaged, stray or dropped entries gone).
  int64_t firstKept = eventAdList.empty() ? _nextSeq : eventAdList.front().seq;
  if (changed || head != firstKept) FlushQueue();
}

void TqGameAnalytics::Stop() {
  // Changes not yet saved reach the disk before the run ends.
  if ((_flushPending || _saveDue || !_removedSeqs.empty()) && Store()) FlushQueue();
  // Timers and requests still pending are not cancelled; raising the number makes their callbacks
  // return without effect.
  ++_run;
  eventAdList.clear();
  isProcessQueue = false;
  cur_level = 0;
  _engine = nullptr;
  _nextSeq = 0;
  _storedTail = 0;
  _removedSeqs.clear();
  _flushPending = false;
  _saveDue = false;
  _saveScheduled = false;
  _lastSaveRealtime = -1e9;
  _uploadTaskStarted = false;
  _uploadTimer = -1;
  _uploadFailures = 0;
  _loginTimer = -1;
  _loginFailures = 0;
  _loggedIn = false;
  _badUrlLogged = false;
}

}  // namespace brassfang
