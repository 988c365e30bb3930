/*
 * Sends the SDK's GET and form POST requests and turns each HttpResponse into a call of onSuccess
 * with the body or of onFail with an error text. Both requests wrap the caller's pair through
 * Finish before they look for the engine's HTTP client. The wrapped callback then goes to the
 * client, or to FailLater when the engine has none, so both routes log and report alike.
 */
#include "game/publisher_sdk/tq_http_request.h"

#include <exception>
#include <memory>

#include "engine/core/engine.h"
#include "engine/platform/http_client.h"
#include "game/publisher_sdk/tq_utils.h"

namespace brassfang {

namespace {

// An empty function is skipped. Whatever the callback throws is logged here, so it does not travel
// up into the code that delivered the response.
void Call(const std::function<void(const std::string&)>& fn, const std::string& text) {
  if (!fn) return;
  try {
    fn(text);
  } catch (const std::exception& e) {
    TqUtils::showLog(std::string("请求回调异常 #msg=") + e.what(), TqLogType::Error);
  } catch (...) {
    TqUtils::showLog("请求回调异常", TqLogType::Error);
  }
}

// The returned function keeps its own copies of kind and url and owns the callbacks, because it
// runs after the request call has returned.
engine::HttpCallback Finish(const std::string& kind, const std::string& url, HttpRequestCallBack callBack) {
  return [kind, url, callBack = std::move(callBack)](const engine::HttpResponse& response) {
    if (response.ok) {
      TqUtils::showLog(kind + " success result:" + response.body);
      Call(callBack.onSuccess, response.body);
    } else {
      // A response without an error text falls back to its status: status 503 with an empty error
      // gives "HTTP 503".
      std::string error = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
      TqUtils::showLog(kind + " #url=" + url + " #erro:" + error);
      Call(callBack.onFail, error);
    }
  };
}

/// Without an HTTP client the request fails on a later frame, like a transport failure.
void FailLater(engine::Engine& engine, engine::HttpCallback done) {
  engine.routines().InvokeLater(nullptr, [done = std::move(done)] {
    engine::HttpResponse r;
    r.error = "no HTTP client";
    done(r);
  }, 1e-6f, true);  // a later frame, never inside the request call
}

}  // namespace

void TqHttpRequest::GetRequest(engine::Engine& engine, const std::string& url, HttpRequestCallBack callBack) {
  TqUtils::showLog("GetRequest #url=" + url);
  engine::HttpCallback done = Finish("GetRequest", url, std::move(callBack));
  if (auto* http = engine.Get<engine::HttpClient>()) {
    http->Get(url, std::move(done), timeoutSeconds);
  } else {
    FailLater(engine, std::move(done));
  }
}

void TqHttpRequest::PostRequest(engine::Engine& engine, const std::string& url, const TqHttpForm& form,
                                HttpRequestCallBack callBack) {
  engine::HttpCallback done = Finish("PostRequest", url, std::move(callBack));
  if (auto* http = engine.Get<engine::HttpClient>()) {
    http->PostForm(url, form, std::move(done), timeoutSeconds);
  } else {
    FailLater(engine, std::move(done));
  }
}

}  // namespace brassfang
