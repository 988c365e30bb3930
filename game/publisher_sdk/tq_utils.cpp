/*
 * Runs the process-wide life of the publisher SDK and answers requests for its configuration, log,
 * web calls and identifiers. The first component to wake binds the engine's services, loads and
 * validates the configuration, and only then builds the advert manager and the platform tool.
 * Callbacks registered from that point wait in a queue until emitServerInit marks the SDK ready
 * and runs them. The getters read the shared JSON document, which is a null value until a
 * configuration is loaded. StopSdk returns the shared state to empty, so a later component can
 * start again.
 */
#include "game/publisher_sdk/tq_utils.h"

#include <cstdio>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "game/publisher_sdk/android_java_class_helper.h"
#include "game/publisher_sdk/tq_ad_manager.h"
#include "game/publisher_sdk/tq_aes_utils.h"
#include "game/publisher_sdk/tq_game_analytics.h"
#include "game/publisher_sdk/tq_local_storage.h"
#include "game/publisher_sdk/tq_sdk_settings.h"
#include "game/publisher_sdk/tq_timer.h"

namespace brassfang {

namespace {

constexpr const char* kPrefix = "[TqCommon]:";

// These two own the objects; TqUtils::adManager and TqUtils::tqTool are plain pointers to them and
// must be cleared whenever the owners are reset.
std::unique_ptr<TqAdManager> gAdManager;
std::unique_ptr<TqTool> gTool;
engine::Engine* gEngine = nullptr;

/// The engine's clock, or the system clock when the engine has none.
const engine::Clock& ClockOf(engine::Engine* e) {
  // Static because the function returns a reference, which has to outlive the call.
  static const engine::Clock systemClock;
  if (e) {
    if (auto* c = e->Get<engine::Clock>()) return *c;
  }
  return systemClock;
}

/// The present value of `key`, or nullptr (absent or null).
const nlohmann::json* Find(const std::string& key) {
  if (!TqUtils::configJsonData.is_object()) return nullptr;
  auto it = TqUtils::configJsonData.find(key);
  if (it == TqUtils::configJsonData.end() || it->is_null()) return nullptr;
  // Points into configJsonData, so it must be used before a start or stop replaces the document.
  return &*it;
}

// Written at Info level, so a release build normally stays quiet about an absent key, while
// BadValue writes an error that is always logged.
void Missing(const std::string& key) { TqUtils::showLog("配置中没有" + key + "参数！"); }

void BadValue(const std::string& key, const nlohmann::json& value, const char* type) {
  TqUtils::showLog("配置参数" + key + "的值无法解析为" + type + "，使用默认值 #value=" + TqTextForm(value),
                   TqLogType::Error);
}

// An exception from a callback is logged and swallowed here, so one failing callback cannot keep
// the ones after it in the queue from running. An empty function is skipped.
void RunSafely(const std::function<void()>& fn, const char* what) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    TqUtils::showLog(std::string(what) + "异常 #msg=" + e.what(), TqLogType::Error);
  } catch (...) {
    TqUtils::showLog(std::string(what) + "异常", TqLogType::Error);
  }
}

}  // namespace

void TqUtils::DeclareFields(engine::Fields<TqUtils>& f) {
  f.Add("moreGamesWidgetPrefab", &TqUtils::moreGamesWidgetPrefab)
      .Add("privacyWidgetPrefab", &TqUtils::privacyWidgetPrefab)
      .Add("nativeBannerPrefab", &TqUtils::nativeBannerPrefab)
      .Add("nativeIntersitialPrefab", &TqUtils::nativeIntersitialPrefab)
      .Add("nativeIconPrefab", &TqUtils::nativeIconPrefab);
}

// A platformProvider, when installed, replaces both values in Awake.
void TqUtils::SetTarget(TqBuildTarget target, bool debugBuild) {
  _target = target;
  _debugBuild = debugBuild;
}

engine::Engine* TqUtils::sdkEngine() { return gEngine; }

// Start -------------------------------------------------------------------------------------

void TqUtils::Awake() {
  // Read before the start work, so luanch_time does not include the time spent loading.
  int64_t now = ClockOf(&engine()).NowUtcMilliseconds();
  if (instance) return;  // one SDK per process
  luanch_time = now;
  // Has to come before StartSdk: the target selects the configuration source and the platform
  // tool, and the debug flag decides which of the start's log lines are written.
  if (platformProvider) {
    auto [target, debugBuild] = platformProvider();
    SetTarget(target, debugBuild);
  }
  StartSdk();
}

TqUtils::~TqUtils() {
  // The SDK object goes only with its engine: the SDK of this process ends with it.
  if (instance == this) StopSdk();
}

void TqUtils::StartSdk() {
  showLog(std::string("Tq广告组件， 版本：") + version + " init");
  instance = this;
  gEngine = &engine();
  TqTimer::Bind(engine());
  TQLocalStorage::Bind(engine().Get<engine::Preferences>());
  // Without readable settings the start goes on; the cipher is not configured and the HTTP
  // time-out keeps its present value.
  if (auto settings = TqSdkSettings::Load(engine().resources())) {
    TqAESUtils::Configure(*settings);
    TqHttpRequest::timeoutSeconds = settings->httpTimeoutSeconds;
  }
  TqGameAnalytics::Start(engine());
  // A handler installed earlier is kept. The default one passes on only the success flag and drops
  // the text that comes with it.
  if (!loginHandler) {
    loginHandler = [](std::function<void(bool)> done) {
      TqGameAnalytics::login([done = std::move(done)](bool success, const std::string&) { done(success); });
    };
  }

  // Cleared before LoadConfig, which hands config.otherConfig to the loader for targets other than
  // Android.
  config = TqCommonConfig{};
  std::optional<nlohmann::json> loaded = LoadConfig();
  configJsonData = loaded ? *loaded : nlohmann::json();
  std::vector<std::string> errors;
  bool valid = loaded && ValidateTqConfig(configJsonData, _target, config, errors);
  for (const std::string& line : errors) engine::Log::Error(line);
  // Stopping here leaves adManager and tqTool null, so registerServerInitEvent turns callbacks
  // away and the platform forwards do nothing.
  if (!valid) {
    showLog("本地配置验证失败，请先检查本地配置！", TqLogType::Error);
    return;
  }
  // The raw document is checked for the key too, so a configuration without a channel announces
  // none.
  if (config.androidConfig && configJsonData.contains("channel") && nativeChannelChanged)
    nativeChannelChanged(config.androidConfig->channel);

  showLog("本地配置文件：" + configJsonData.dump());
  gAdManager = std::make_unique<TqAdManager>(_target);
  adManager = gAdManager.get();
  switch (_target) {
    case TqBuildTarget::Android: showLog("当前平台为：Android"); break;
    case TqBuildTarget::Wechat: showLog("当前平台为：微信小游戏"); break;
    case TqBuildTarget::Editor: showLog("当前平台为：编辑器"); break;
  }
  gTool = CreateTqTool(_target);
  tqTool = gTool.get();

  // Registered after tqTool is set, because earlier registrations are dropped, and before init, so
  // that it is queued ahead of callbacks registered later and the advert configuration is ready
  // when they run.
  registerServerInitEvent([] {
    show_log_to_console = getConfigBooleanValue("show_log_to_console", false);
    showLog("组件配置初始化完成，执行广告配置初始化！");
    if (adManager) adManager->initAdConfig();
  });
  tqTool->init(configJsonData);

  // The SDK object lives for the whole run (the start scene keeps its root persistent too).
  engine::GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  // The topmost ancestor is made persistent, which keeps the whole parent chain; an object already
  // in a persistent scene is left alone.
  if (root->scene() && !root->scene()->isPersistent()) engine().DontDestroyOnLoad(root);
}

// Android asks the native side for its configuration text; the other targets read a bundled
// resource. Errors found by the loader are logged even when it still returns a configuration.
std::optional<nlohmann::json> TqUtils::LoadConfig() {
  TqConfigSource source;
  if (_target == TqBuildTarget::Android) {
    std::string text = AndroidJavaClassHelper::CallStaticString("getLocalConfig");
    showLog("获取到原生端服务器配置:" + text);
    source = LoadNativeConfigText(text);
  } else {
    std::optional<std::string> text = engine().resources().LoadText("TqConfig/configs");
    if (!text) {
      engine::Log::Error("TqConfig/configs 不存在！");
      return std::nullopt;
    }
    source = LoadLocalConfigText(*text, _target, config.otherConfig);
  }
  for (const std::string& line : source.errors) engine::Log::Error(line);
  return source.config;
}

void TqUtils::emitServerInit() {
  showLog("组件初始化成功！");
  commonIsInit = true;
  // Callbacks registered while these run go straight through (the SDK is ready now).
  std::vector<std::function<void()>> events;
  // The swap empties the shared list, so a second call does not run the same callbacks again, and
  // nothing a callback does to serverInitEvents disturbs this loop.
  events.swap(serverInitEvents);
  for (const auto& fn : events) RunSafely(fn, "初始化回调");
}

// The outcome depends on the stage: before the platform tool exists the action is dropped, not
// kept; until readiness it is queued; afterwards it runs at once, inside this call.
void TqUtils::registerServerInitEvent(std::function<void()> action) {
  if (!tqTool) {
    showLog("组件未完成基础初始化，不执行回调监听");
    return;
  }
  if (commonIsInit) {
    RunSafely(action, "初始化回调");
    return;
  }
  serverInitEvents.push_back(std::move(action));
}

bool TqUtils::checkCommonIsInit() {
  if (!commonIsInit) showLog("组件未初始化成功！");
  return commonIsInit;
}

// Configuration getters ---------------------------------------------------------------------

std::string TqUtils::getConfigStrValue(const std::string& key, const std::string& defaultValue) {
  // Unlike the typed getters, this one gives the default without logging the absent key.
  const nlohmann::json* v = Find(key);
  return v ? TqTextForm(*v) : defaultValue;
}

int TqUtils::getConfigIntValue(const std::string& key, int defaultValue) {
  const nlohmann::json* v = Find(key);
  if (!v) {
    Missing(key);
    return defaultValue;
  }
  // Parsing goes through the text form, so the JSON number 5 and the JSON string "5" take the same
  // path.
  std::optional<int> parsed = TqParseInt(TqTextForm(*v));
  if (!parsed) {
    BadValue(key, *v, "整数");
    return defaultValue;
  }
  return *parsed;
}

float TqUtils::getConfigFloatValue(const std::string& key, float defaultValue) {
  const nlohmann::json* v = Find(key);
  if (!v) {
    Missing(key);
    return defaultValue;
  }
  std::optional<float> parsed = TqParseFloat(TqTextForm(*v));
  if (!parsed) {
    BadValue(key, *v, "小数");
    return defaultValue;
  }
  return *parsed;
}

bool TqUtils::getConfigBooleanValue(const std::string& key, bool defaultValue) {
  const nlohmann::json* v = Find(key);
  if (!v) {
    Missing(key);
    return defaultValue;
  }
  std::optional<bool> parsed = TqParseBool(TqTextForm(*v));
  if (!parsed) {
    BadValue(key, *v, "布尔值");
    return defaultValue;
  }
  return *parsed;
}

// Returns a copy of whatever type is stored, not only arrays; changing it leaves the configuration
// as it was.
nlohmann::json TqUtils::getConfigJsonArryValue(const std::string& key) {
  const nlohmann::json* v = Find(key);
  if (!v) {
    Missing(key);
    return nlohmann::json();
  }
  return *v;
}

// A key whose value is null counts as present here, while the getters treat it as absent.
bool TqUtils::checkConfigHashKey(const std::string& key) {
  return configJsonData.is_object() && configJsonData.contains(key);
}

// Log -----------------------------------------------------------------------------------------

void TqUtils::showLog(const std::string& message, TqLogType logType) {
  // Errors are always written. Other lines need a debug build, or both readiness and the console
  // switch, so a release build drops the Info lines of its own start.
  bool write = _debugBuild || logType == TqLogType::Error || (commonIsInit && show_log_to_console);
  if (!write) return;
  std::string line = kPrefix + message;
  switch (logType) {
    case TqLogType::Info: engine::Log::Info(line); break;
    case TqLogType::Warn: engine::Log::Warn(line); break;
    case TqLogType::Error: engine::Log::Error(line); break;
  }
}

// Platform forwards -------------------------------------------------------------------------

void TqUtils::vibrate(VibrateType vibrateType) {
  if (tqTool) tqTool->vibrate(vibrateType);
}

void TqUtils::exitGame() {
  if (tqTool) tqTool->exitGame();
}

void TqUtils::sendGetRequest(const std::string& url, HttpRequestCallBack callBack) {
  if (!gEngine) {
    showLog("组件未初始化，无法发送请求 #url=" + url, TqLogType::Error);
    // The failure callback runs before this function returns, which is why capturing callBack by
    // reference is enough.
    if (callBack.onFail) RunSafely([&] { callBack.onFail("SDK not started"); }, "请求回调");
    return;
  }
  TqHttpRequest::GetRequest(*gEngine, url, std::move(callBack));
}

void TqUtils::sendPostRequest(const std::string& url, const TqHttpForm& form, HttpRequestCallBack callBack) {
  if (!gEngine) {
    showLog("组件未初始化，无法发送请求 #url=" + url, TqLogType::Error);
    if (callBack.onFail) RunSafely([&] { callBack.onFail("SDK not started"); }, "请求回调");
    return;
  }
  TqHttpRequest::PostRequest(*gEngine, url, form, std::move(callBack));
}

int64_t TqUtils::ConvertDateTimeToLong() { return ClockOf(gEngine).NowUtcMilliseconds(); }

std::string TqUtils::agenerteUUID() {
  // Version 4 UUID from the OS random source through the AES service's library.
  unsigned char bytes[16];
  TqBytes random = TqAESUtils::RandomBytes(sizeof bytes);
  for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = random[i];
  // Bits 4 to 7 of byte 6 carry the version: 0xAB becomes 0x4B.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  // The top two bits of byte 8 carry the variant: 0xFF becomes 0xBF, so this digit is 8, 9, a or
  // b.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  // 32 digits and the terminator. Each snprintf writes two digits and a terminator that the next
  // one overwrites; the last starts at offset 30 and ends at 32.
  char out[33];
  for (size_t i = 0; i < sizeof bytes; ++i) std::snprintf(out + 2 * i, 3, "%02x", bytes[i]);
  return std::string(out, 32);
}

// Native SDK entry points ---------------------------------------------------------------------

void TqUtils::rewardVideoAdCallBack(const std::string& result) {
  showLog("rewardVideoAdCallBack result：" + result);
  if (adManager) adManager->rewardVideoAdCallBack(result);
}

void TqUtils::OnApplicationPause(bool paused) {
  // The instance check keeps a second, idle component from flushing the queue as well.
  if (paused && instance == this) TqGameAnalytics::FlushQueue();
}

void TqUtils::OnApplicationQuit() {
  if (instance == this) TqGameAnalytics::FlushQueue();
}

void TqUtils::ResetForTests() { StopSdk(); }

// The target, the debug flag and the installed handlers are not reset, so they carry over to the
// next start.
void TqUtils::StopSdk() {
  TqGameAnalytics::Stop();
  TqAESUtils::Forget();  // the password and the derived key are wiped with the settings
  // The plain pointers go first, so code reached from the destructors below finds null instead of
  // a half-destroyed object.
  adManager = nullptr;
  tqTool = nullptr;
  gAdManager.reset();
  gTool.reset();
  instance = nullptr;
  gEngine = nullptr;
  configJsonData = nlohmann::json();
  show_log_to_console = false;
  luanch_time = 0;
  commonIsInit = false;
  config = TqCommonConfig{};
  moreGamesWidget.Reset();
  privacyWidget.Reset();
  serverInitEvents.clear();
  lastToast.clear();
  TqTimer::ResetForTests();
  // The bound preferences belong to the engine, which may be about to go away.
  TQLocalStorage::Bind(nullptr);
}

}  // namespace brassfang
