#pragma once
// Non-blocking HTTP for the game and the SDK: GET and form-encoded POST over libcurl's multi
// interface, polled once per frame from BeginFrame. Callbacks always run on the main thread,
// on a later frame than the request that started them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/subsystem.h"

namespace engine {

struct HttpResponse {
  /// Transport succeeded and status 200..299.
  bool ok = false;
  /// HTTP status, 0 when no answer.
  long status = 0;
  std::string body;
  /// Transport error text, or the status text ("404 Not Found") when !ok.
  std::string error;
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = uint64_t;

class HttpClient : public Subsystem {
 public:
  HttpClient();
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Time-out for requests that pass `timeoutSeconds` <= 0 (0 or less here: no time-out).
  float defaultTimeoutSeconds = 15;
  /// Answers with a longer body fail ("response body larger than ... bytes") instead of
  /// growing without bound.
  size_t maxBodyBytes = 32u << 20;
  /// Certificate authorities to trust instead of the system's (a PEM file; tests with a local
  /// TLS server). Empty: the system's.
  std::string caFile;

  /// Starts a GET. Only http and https URLs are accepted; others fail with an error response
  /// delivered on a later frame. `timeoutSeconds` <= 0 uses defaultTimeoutSeconds. Redirects
  /// are followed (at most 10, to http and https only; from an https address to https only);
  /// TLS certificates and host names are always verified.
  HttpRequestId Get(const std::string& url, HttpCallback done, float timeoutSeconds = -1);
  /// Starts a POST of `fields` as application/x-www-form-urlencoded (names and values encoded).
  HttpRequestId PostForm(const std::string& url,
                         const std::vector<std::pair<std::string, std::string>>& fields,
                         HttpCallback done, float timeoutSeconds = -1);
  /// Drops the request; its callback never runs. Unknown or finished ids are ignored.
  void Cancel(HttpRequestId id);
  /// Requests started and not yet delivered (or cancelled).
  size_t inFlight() const;

  /// Polls the transfers; completions found here are delivered at the NEXT BeginFrame
  /// (always on a later frame than the request), on the main thread. Exceptions thrown by
  /// callbacks are caught and logged.
  void BeginFrame(double unscaledDeltaSeconds) override;
  /// Test helper: polls until nothing is in flight or `maxSeconds` pass (sleeping between
  /// polls), delivering completions.
  void PollUntilIdle(double maxSeconds);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
