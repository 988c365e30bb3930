#pragma once
// Reports to the publisher's analytics endpoint: the login (which also brings the server
// configuration), level starts, wins, failures and skips, advert life-cycle events and custom
// named events. It also picks the level-end advert from the configuration.
//
// Transport by build target: Android hands every report to the native SDK over the Java bridge,
// WeChat posts it to the endpoint (https, or http to a loopback address for a local collector),
// the editor sends nothing. Every request is a form POST with one field "data" holding the JSON
// text of the request object; members go out in a fixed order (ordered JSON).
//
// Advert events are never lost: the queue lives in the preferences store (one key per event),
// is put into the store on the frame after it changed and saved to disk at most every few
// seconds and whenever the application pauses or quits, is bounded (the oldest event is dropped
// past the limit, with one log line), and is uploaded in batches. A failed upload (time-out, refused, HTTP error, an answer that is not {"code":0}) is
// retried with a capped exponential back-off; a restart resumes the stored queue. Events queued
// while a batch is in flight go with the next batch.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/publisher_sdk/tq_ad_types.h"

namespace engine {
class Engine;
}

namespace brassfang {

using TqOrderedJson = nlohmann::ordered_json;

/// Status texts of level events.
struct LevelStatus {
  static constexpr const char* GameStart = "start";
  static constexpr const char* GameWin = "complete";
  static constexpr const char* GameFail = "fail";
  static constexpr const char* GameSkip = "skip";
};

/// The detail of one advert event.
struct AdEventParameter {
  /// Code meaning "not set".
  static constexpr int kNoCode = -999;

  std::string adId;
  int code = kNoCode;
  /// Empty when not set.
  std::string msg;
  /// Empty when not set.
  std::string tag;

  AdEventParameter() = default;
  explicit AdEventParameter(std::string adId_) : adId(std::move(adId_)) {}
  AdEventParameter(std::string adId_, int code_, std::string msg_)
      : adId(std::move(adId_)), code(code_), msg(std::move(msg_)) {}
  AdEventParameter(std::string adId_, int code_, std::string msg_, std::string tag_)
      : adId(std::move(adId_)), code(code_), msg(std::move(msg_)), tag(std::move(tag_)) {}
  bool operator==(const AdEventParameter&) const = default;
};

/// One advert event.
struct EventAdInfo {
  int adType = 0;    ///< an RnAdType
  int adStatus = 0;  ///< an RnAdStatus
  std::optional<AdEventParameter> adEventParameter;
  /// UTC milliseconds when the event was made.
  int64_t time = 0;
  /// Position in the stored queue (increasing; not sent).
  int64_t seq = 0;

  /// The object that goes into "ad_data": "ad_type", "ad_status", "ad_id" (non-empty adId),
  /// "ad_info" (with a parameter), "time".
  TqOrderedJson toJsonData() const;
  /// Appends the JSON text of toJsonData() (the same text, written directly).
  void AppendJsonText(std::string& out) const;
  /// The stored form and back (nullopt for a damaged entry).
  std::string ToStoredText() const;
  static std::optional<EventAdInfo> FromStoredText(const std::string& text);
  bool operator==(const EventAdInfo&) const = default;
};

/// One level event.
struct EventLevelInfo {
  int levelID = 0;
  std::string levelStatus;
  /// UTC milliseconds when the event was made.
  int64_t time = 0;

  /// "level_id", "status" (1 start, 2 complete, 3 fail, 4 skip; absent for other texts), "time".
  TqOrderedJson toJsonData() const;
};

/// The analytics part of data/settings.json ("sdk" object).
struct TqAnalyticsSettings {
  /// Base address of the endpoint ("https://host/" or, for a local collector,
  /// "http://127.0.0.1:PORT/"); the request paths are appended.
  std::string analyticsBaseUrl;
  /// Most advert events kept; past it the oldest is dropped.
  int analyticsQueueLimit = 2000;
  /// Most events in one upload.
  int analyticsBatchLimit = 200;
  /// Seconds between uploads of the queue.
  float analyticsUploadIntervalSeconds = 10;
  /// Cap of the back-off after failed uploads (the wait doubles from the interval up to this).
  float analyticsRetryMaxSeconds = 300;
  /// Shortest real time between two saves of the store for queue changes (a save syncs the
  /// file to disk; pause, quit and the SDK's stop save at once).
  float analyticsSaveIntervalSeconds = 2;

  /// Reads the members of the "sdk" object; missing members keep the defaults, bad ones are
  /// logged and keep them too.
  static TqAnalyticsSettings FromJson(const nlohmann::json& settingsDocument, const std::string& fileForErrors);
};

/// Whether `url` may be used as the endpoint's base: https to any host, or http to a loopback
/// host (127.0.0.0/8, localhost, [::1]). No user part, no spaces.
bool IsAllowedAnalyticsUrl(const std::string& url);
/// The host of an http(s) address names a loopback address.
bool IsLoopbackUrl(const std::string& url);

class TqGameAnalytics {
 public:
  using CallBack = std::function<void(bool success, const std::string& text)>;

  static constexpr const char* kLoginPath = "as/login/v2";
  static constexpr const char* kAdPath = "ae/ad";
  static constexpr const char* kEventPath = "ae/event";
  static constexpr const char* kLevelPath = "ae/glevel";
  /// Preference keys of the stored advert-event queue: the first and the next free position,
  /// and one entry per event (prefix + position).
  static constexpr const char* kQueueHeadKey = "st_key_ad_queue_head";
  static constexpr const char* kQueueTailKey = "st_key_ad_queue_tail";
  static constexpr const char* kQueueEntryPrefix = "st_key_ad_queue_";

  // State ----------------------------------------------------------------------------------
  /// Advert events not yet accepted by the endpoint, oldest first.
  static inline std::deque<EventAdInfo> eventAdList;
  /// An upload of the queue is in flight.
  static inline bool isProcessQueue = false;
  /// The level of the last GameStart.
  static inline int cur_level = 0;
  /// --analytics-url: replaces the base address of the settings (already checked).
  static inline std::string baseUrlOverride;

  /// Logs in; `callBackFunc(success, response or error text)`. Editor: success at once. A login
  /// that fails (transport, or an answer that is not {"code":0,"data":{"uid":N}}) reports
  /// failure and is tried again later in the background.
  static void login(CallBack callBackFunc);
  static void GameStart(int level);
  static void GameWin(int level);
  static void GameFail(int level);
  static void GameSkip(int level);
  static void EventAd(RnAdType adType, RnAdStatus adStatus);
  static void EventAdWithObj(RnAdType adType, RnAdStatus adStatus, const AdEventParameter& adEventParameter);
  static void EventWithName(const std::string& name);
  static void EventWithNameAndstringValue(const std::string& name, const std::string& value);
  static void EventWithNameAndIntValue(const std::string& name, float value);
  static void EventWithNameAndJsonValue(const std::string& name, const nlohmann::json& value);
  /// The level-end advert: a rewarded or interstitial video every "auto_video_interval" levels
  /// (for the level ends "auto_video_show_type" names), else the interstitial of location Over.
  static void showGameOverAd(const std::string& levelStatus, int level);
  /// Posts `data` to `url` as the form field "data".
  static void connect(const std::string& url, const TqOrderedJson& data, CallBack callBack);
  /// Whether reports go out at all on this build.
  static bool checkSwitch();
  /// The common members of every request, in order.
  static TqOrderedJson getStaticParame();

  /// What showGameOverAd picks, without requesting anything.
  enum class GameOverAd { Interstitial, InterstitialVideo, RewardVideo };
  static GameOverAd ChooseGameOverAd(const std::string& levelStatus, int level);

  /// The endpoint address of `path` ("" when no usable base address is set; logged once).
  static std::string UrlOf(const std::string& path);
  /// The request object of a level event and of the queue's first `count` events (tests and the
  /// benchmark look at them too).
  static TqOrderedJson LevelRequest(const EventLevelInfo& info);
  static TqOrderedJson AdRequest(size_t count);

  // Life ------------------------------------------------------------------------------------
  /// Called by the SDK start: reads the settings, loads the stored queue.
  static void Start(engine::Engine& engine);
  /// Ends this run's state (the SDK stops; the stored queue stays in the store).
  static void Stop();
  /// Writes the queue's changes into the preferences store and saves it at once (when the
  /// application pauses or quits, and when the SDK stops). During play the changes are written on
  /// the frame after them and saved at most once every analyticsSaveIntervalSeconds.
  static void FlushQueue();
  static const TqAnalyticsSettings& settings() { return _settings; }
  /// Replaces the settings (tests).
  static void SetSettings(const TqAnalyticsSettings& settings) { _settings = settings; }
  /// The upload task runs (after a successful login).
  static bool uploadTaskRunning() { return _uploadTaskStarted; }
  /// Failed uploads since the last accepted one, and the wait before the next try.
  static int uploadFailures() { return _uploadFailures; }
  static float NextUploadDelaySeconds();
  /// Runs one pass of the upload task now (tests, benchmark).
  static void processQueue();

 private:
  static void SendLevel(const std::string& levelStatus, int level);
  static void SendCustom(const std::string& name, const char* logLine, const TqOrderedJson& value, int valueType);
  static void Enqueue(EventAdInfo info);
  /// Drops the oldest event (its stored entry goes with the next flush).
  static void PopFront();
  static void LoginAttempt(CallBack callBackFunc);
  static void ScheduleLoginRetry();
  static void StartUploadTask();
  static void ScheduleUpload(float delaySeconds);
  static void RequestFlush();
  /// Puts the queue's changes into the store (in memory).
  static void WriteQueue();
  /// Saves the store when the save interval allows, else once it does.
  static void ScheduleSave();
  static void SaveNow();

  static inline TqAnalyticsSettings _settings;
  static inline engine::Engine* _engine = nullptr;
  static inline int64_t _nextSeq = 0;
  /// Events at positions below this are in the store.
  static inline int64_t _storedTail = 0;
  /// Stored positions that left the queue since the last flush.
  static inline std::vector<int64_t> _removedSeqs;
  static inline bool _flushPending = false;
  /// Queue entries changed in the store since its last save.
  static inline bool _saveDue = false;
  static inline bool _saveScheduled = false;
  static inline double _lastSaveRealtime = -1e9;
  static inline bool _uploadTaskStarted = false;
  static inline int _uploadTimer = -1;
  static inline int _uploadFailures = 0;
  static inline int _loginTimer = -1;
  static inline int _loginFailures = 0;
  static inline bool _loggedIn = false;
  static inline bool _badUrlLogged = false;
  /// Changes with every Start/Stop, so late answers of an ended run are ignored.
  static inline uint64_t _run = 0;
};

}  // namespace brassfang
