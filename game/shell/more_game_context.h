#pragma once
// The studio's two downloads, started when the zone map opens: the remote switches
// (Context::video, Context::facebook) and the cross-promotion list ("CACHED_ADS"). Both run
// across frames through the engine's HTTP client; a failed or malformed answer keeps what the
// game had.
#include <string>

namespace engine {
class Engine;
struct HttpResponse;
}  // namespace engine

namespace brassfang {

class MoreGameContext {
 public:
  /// Answers longer than this are refused: the switches file and the list are a few kilobytes.
  static constexpr size_t kMaxConfigBytes = 16u << 10;
  static constexpr size_t kMaxListBytes = 512u << 10;

  /// GETs the switches file (Config::GAME_CONFIG_URI) and sets Context::video and
  /// Context::facebook from its "video" and "facebook" members. On a transport error or an
  /// error status logs "WWW Error: " + the error text; the switches keep their values then, and
  /// also when the answer is not a JSON object (a member that is missing or not a boolean
  /// leaves its switch alone).
  static void LoadGameConfig(engine::Engine& engine);
  /// GETs Config::MORE_GAME_URI + "?type=0" and stores the answer under "CACHED_ADS". A failed
  /// request, or an answer that is not a list of applications, keeps the stored list.
  static void LoadJSON(engine::Engine& engine);
  /// Stores a list text as it is.
  static void Processjson(engine::Engine& engine, const std::string& jsonString);

  /// What LoadGameConfig does with an answer (also used by the tests).
  static void ApplyGameConfig(const engine::HttpResponse& response);
  /// What LoadJSON does with an answer; true when the list was stored.
  static bool ApplyList(engine::Engine& engine, const engine::HttpResponse& response);
};

}  // namespace brassfang
