#pragma once
// One GET or form POST of the SDK on the engine's HTTP client, reporting the body or the error
// text through a pair of callbacks on the main thread, on a later frame than the request.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace brassfang {

/// Either callback may be empty.
struct HttpRequestCallBack {
  std::function<void(const std::string&)> onSuccess;
  std::function<void(const std::string&)> onFail;
};

using TqHttpForm = std::vector<std::pair<std::string, std::string>>;

class TqHttpRequest {
 public:
  /// Time-out of every request, seconds; below 0 the HTTP client's default (SDK settings).
  static inline float timeoutSeconds = -1;

  /// GET `url`. A transport failure or an HTTP error status (4xx, 5xx) ends in onFail with the
  /// error text ("404 Not Found" for a status).
  static void GetRequest(engine::Engine& engine, const std::string& url, HttpRequestCallBack callBack);
  /// POST `form` as application/x-www-form-urlencoded.
  static void PostRequest(engine::Engine& engine, const std::string& url, const TqHttpForm& form,
                          HttpRequestCallBack callBack);
};

}  // namespace brassfang
