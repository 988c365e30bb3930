/*
 * Runs HTTP transfers through libcurl's multi interface, driven from the frame loop. Start builds
 * a transfer and files its Request under an id, Poll advances the transfers and turns finished
 * ones into responses in `ready`, and Deliver hands those to the callbacks. An entry in `requests`
 * lasts until delivery or cancelling, and a response whose entry is gone is dropped. Refused
 * requests take the same route, so the caller learns of them through the callback as well. No lock
 * guards this state, so calls belong on one thread.
 */
#include "engine/platform/http_client.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <new>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/curl_library.h"

namespace engine {

namespace {

bool IsHttpUrl(const std::string& url) {
  return (StartsWithIgnoreCase(url, "http://") && url.size() > 7) ||
         (StartsWithIgnoreCase(url, "https://") && url.size() > 8);
}

// application/x-www-form-urlencoded through the transfer library: unreserved characters stay,
// every other byte is %XX.
std::string FormEncode(const CurlLibrary& curl, CURL* easy, const std::string& text) {
  char* escaped = curl.easy_escape(easy, text.data(), static_cast<int>(text.size()));
  // Thrown out through PostForm, so no request is started with a partly built body.
  if (!escaped) throw std::bad_alloc();
  std::string out = escaped;
  // The text was allocated by libcurl and has to be released by its own free function.
  curl.free(escaped);
  return out;
}

// Fallback for responses whose status line has no phrase, as in HTTP/2. An unlisted code gives an
// empty string, and the error text is then just the number.
const char* StandardReason(long status) {
  switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return "";
  }
}

}  // namespace

struct HttpClient::Impl {
  // libcurl holds raw pointers to this object and its buffers during the transfer, so it lives on
  // the heap and must not be destroyed before its easy handle. A null `easy` marks a request that
  // was refused or has finished, with nothing left to release.
  struct Request {
    CURL* easy = nullptr;
    HttpCallback done;
    std::string body;
    std::string reason;  // reason phrase of the last status line
    std::string postFields;
    size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
  };

  const CurlLibrary* curl = nullptr;  // loaded with the first request
  CURLM* multi = nullptr;
  HttpRequestId nextId = 1;
  // Requests not yet delivered or cancelled; a finished one stays here until delivery.
  std::map<HttpRequestId, std::unique_ptr<Request>> requests;
  // Finished requests waiting for the next BeginFrame.
  std::vector<std::pair<HttpRequestId, HttpResponse>> ready;

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    // The limit itself is allowed: with a maximum of 100 and 90 bytes held, a chunk of 10 is kept
    // and one of 20 is refused. The flag lets Poll tell this from other write errors.
    if (request->body.size() + size * count > request->maxBodyBytes) {
      request->bodyTooLarge = true;
      return 0;  // ends the transfer with a write error
    }
    request->body.append(data, size * count);
    return size * count;
  }

  // Returns the full length for each line, since anything less would make libcurl abort the
  // transfer.
  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    size_t length = size * count;
    std::string_view line(data, length);
    if (line.substr(0, 5) == "HTTP/") {
      // "HTTP/1.1 404 Not Found": a new status line (also after redirects) replaces the reason.
      auto& reason = static_cast<Request*>(user)->reason;
      reason.clear();
      size_t first = line.find(' ');
      // A missing first space is passed on as npos; adding 1 to it would wrap to 0 and search from
      // the start. In "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at
      // 13.
      size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
      if (second != std::string_view::npos) {
        std::string_view rest = line.substr(second + 1);
        while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.remove_suffix(1);
        reason.assign(rest);
      }
    }
    return length;
  }

  // The library and the transfer set, made with the first request.
  bool Ready(std::string* error) {
    if (!curl) curl = Curl(error);
    if (curl && !multi) multi = curl->multi_init();
    if (curl && !multi && error) *error = "no transfer set could be made";
    return curl && multi;
  }

  // Files a request without a transfer and queues its error at once. The callback therefore runs
  // from a later Deliver and not inside the call that failed, and the id can be cancelled like any
  // other.
  HttpRequestId Fail(HttpCallback done, std::string error) {
    HttpRequestId id = nextId++;
    auto request = std::make_unique<Request>();
    request->done = std::move(done);
    requests.emplace(id, std::move(request));
    HttpResponse response;
    response.error = std::move(error);
    ready.emplace_back(id, std::move(response));
    return id;
  }

  HttpRequestId Start(const std::string& url, HttpCallback done, float timeoutSeconds,
                      const std::string* postFields, float defaultTimeout, size_t maxBodyBytes,
                      const std::string& caFile) {
    // Checked before the library is needed, so a refused address doesn't wait for it to load.
    if (!IsHttpUrl(url)) return Fail(std::move(done), "unsupported address (only http and https): " + url);
    std::string unavailable;
    if (!Ready(&unavailable)) return Fail(std::move(done), "HTTP is not available: " + unavailable);
    auto request = std::make_unique<Request>();
    request->done = std::move(done);
    CURL* easy = curl->easy_init();
    if (!easy) return Fail(std::move(request->done), "could not create a transfer");
    request->easy = easy;
    request->maxBodyBytes = maxBodyBytes;
    HttpRequestId id = nextId++;

    // A timeout of zero or less selects the default; if that is not positive either, no limit is
    // set below.
    float timeout = timeoutSeconds > 0 ? timeoutSeconds : defaultTimeout;
    curl->easy_setopt(easy, CURLOPT_URL, url.c_str());
    // The id travels with the handle so that Poll can find the request in the map again.
    curl->easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    curl->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    // This pointer stays good when the unique_ptr moves into the map, because the Request itself
    // doesn't move.
    curl->easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    curl->easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl->easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    curl->easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorText);
    // Keeps libcurl from using signals for timeouts, which don't suit a program with several
    // threads.
    curl->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to match the host name; the option above checks its
    // chain.
    curl->easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // A request that starts on https stays on https: a redirect down to plain http would send
    // the rest of the exchange (and whatever the page leads to) in clear.
    bool secure = StartsWithIgnoreCase(url, "https://");
#if LIBCURL_VERSION_NUM >= 0x075500
    // The string options exist from libcurl 7.85.0 (0x075500); older headers get the bit masks
    // below.
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
#else
    curl->easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl->easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                     static_cast<long>(secure ? CURLPROTO_HTTPS : CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    if (!caFile.empty()) curl->easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
    // libcurl reads 0 as no timeout, so a tiny value such as 0.0004 s, which rounds to 0, is
    // raised to 1 ms.
    if (timeout > 0)
      curl->easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(std::lround(timeout * 1000.0))));
    if (postFields) {
      // CURLOPT_POSTFIELDS keeps the pointer without copying, and PostForm's body ends with its
      // call, so the request holds its own copy.
      request->postFields = *postFields;
      curl->easy_setopt(easy, CURLOPT_POST, 1L);
      curl->easy_setopt(easy, CURLOPT_POSTFIELDS, request->postFields.c_str());
      curl->easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->postFields.size()));
    }
    CURLMcode added = curl->multi_add_handle(multi, easy);
    if (added != CURLM_OK) {
      // The handle never joined the set, so it is only cleaned up. Fail takes a fresh id, and the
      // one drawn above goes unused.
      curl->easy_cleanup(easy);
      return Fail(std::move(request->done), curl->multi_strerror(added));
    }
    requests.emplace(id, std::move(request));
    return id;
  }

  void Poll() {
    if (!curl || !multi) return;  // only refused requests so far
    int running = 0;
    // Does the work that is possible now and returns without waiting for the network.
    curl->multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl->multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      void* privateData = nullptr;
      curl->easy_getinfo(easy, CURLINFO_PRIVATE, &privateData);
      HttpRequestId id = static_cast<HttpRequestId>(reinterpret_cast<uintptr_t>(privateData));
      auto found = requests.find(id);
      curl->multi_remove_handle(multi, easy);
      if (found == requests.end()) {
        curl->easy_cleanup(easy);
        continue;
      }
      Request& request = *found->second;
      HttpResponse response;
      CURLcode result = message->data.result;
      if (result == CURLE_OK) {
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(request.body);
        // A 404 is a completed transfer: it keeps its status and body, but ok is false and error
        // reads "404 Not Found".
        response.ok = response.status >= 200 && response.status <= 299;
        if (!response.ok) {
          std::string reason = request.reason.empty() ? StandardReason(response.status) : request.reason;
          response.error = std::to_string(response.status) + (reason.empty() ? "" : " " + reason);
        }
      } else if (request.bodyTooLarge) {
        // Tested before the general case, where libcurl would report just a write error.
        response.error = "response body larger than " + std::to_string(request.maxBodyBytes) + " bytes";
      } else {
        // The error buffer is more specific but may be left empty; the generic text for the code
        // then stands in.
        response.error = request.errorText[0] ? request.errorText : curl->easy_strerror(result);
      }
      curl->easy_cleanup(easy);
      // Keeps Cancel and the destructor from releasing the handle a second time while the response
      // waits for delivery.
      request.easy = nullptr;
      ready.emplace_back(id, std::move(response));
    }
  }

  void Deliver() {
    if (ready.empty()) return;
    std::vector<std::pair<HttpRequestId, HttpResponse>> batch;
    // Callbacks may start requests, and a refused one appends to `ready`. Looping over a separate
    // batch keeps the iteration valid and leaves such additions for the next delivery.
    batch.swap(ready);
    for (auto& [id, response] : batch) {
      auto found = requests.find(id);
      if (found == requests.end()) continue;  // cancelled after it finished
      // The callback is moved out and the entry erased before the call, so it may start or cancel
      // requests freely; cancelling its own id does nothing.
      HttpCallback done = std::move(found->second->done);
      requests.erase(found);
      if (!done) continue;
      // An exception is logged here so that the rest of the batch still gets delivered.
      try {
        done(response);
      } catch (const std::exception& e) {
        Log::Error("HttpClient: a completion callback threw: ", e.what());
      } catch (...) {
        Log::Error("HttpClient: a completion callback threw an unknown exception");
      }
    }
  }
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
  // The library loads on a thread of its own while the game starts; the first request waits for it.
  StartLoadingCurl();
}

HttpClient::~HttpClient() {
  WaitForCurlLoading();  // never leave the library's initialisation running into the exit
  // Handles leave the set and are cleaned up before the set itself goes. Pending callbacks are
  // dropped without being called.
  for (auto& [id, request] : _impl->requests) {
    if (request->easy) {
      _impl->curl->multi_remove_handle(_impl->multi, request->easy);
      _impl->curl->easy_cleanup(request->easy);
    }
  }
  _impl->requests.clear();
  if (_impl->multi) _impl->curl->multi_cleanup(_impl->multi);
}

HttpRequestId HttpClient::Get(const std::string& url, HttpCallback done, float timeoutSeconds) {
  return _impl->Start(url, std::move(done), timeoutSeconds, nullptr, defaultTimeoutSeconds,
                       maxBodyBytes, caFile);
}

HttpRequestId HttpClient::PostForm(const std::string& url,
                                   const std::vector<std::pair<std::string, std::string>>& fields,
                                   HttpCallback done, float timeoutSeconds) {
  std::string unavailable;
  // Escaping needs the library, so unlike Get this may wait for it before the address is checked.
  if (!_impl->Ready(&unavailable)) return _impl->Fail(std::move(done), "HTTP is not available: " + unavailable);
  const CurlLibrary& curl = *_impl->curl;
  // Serves just for escaping and is released on return; Start makes the handle for the transfer.
  std::unique_ptr<CURL, void (*)(CURL*)> escaper(curl.easy_init(), curl.easy_cleanup);
  if (!escaper) return _impl->Fail(std::move(done), "could not create a transfer");
  std::string body;
  bool first = true;
  // The fields a = "x y" and b = "1&2" become "a=x%20y&b=1%262", in the given order.
  for (const auto& [name, value] : fields) {
    if (!first) body.push_back('&');
    first = false;
    body += FormEncode(curl, escaper.get(), name);
    body.push_back('=');
    body += FormEncode(curl, escaper.get(), value);
  }
  return _impl->Start(url, std::move(done), timeoutSeconds, &body, defaultTimeoutSeconds,
                       maxBodyBytes, caFile);
}

// Unknown or already delivered ids are ignored. For a finished request, erasing the entry is
// enough: Deliver skips its response. The callback is not called.
void HttpClient::Cancel(HttpRequestId id) {
  auto found = _impl->requests.find(id);
  if (found == _impl->requests.end()) return;
  if (found->second->easy) {
    _impl->curl->multi_remove_handle(_impl->multi, found->second->easy);
    _impl->curl->easy_cleanup(found->second->easy);
  }
  _impl->requests.erase(found);
}

// Includes finished requests that still wait for delivery, so PollUntilIdle goes on until their
// callbacks have run.
size_t HttpClient::inFlight() const { return _impl->requests.size(); }

void HttpClient::BeginFrame(double unscaledDeltaSeconds) {
  (void)unscaledDeltaSeconds;
  // Deliver what earlier frames collected before polling, so a completion found now waits for
  // the next frame: a callback never runs in the frame of its request.
  _impl->Deliver();
  if (!_impl->requests.empty()) _impl->Poll();
}

void HttpClient::PollUntilIdle(double maxSeconds) {
  using namespace std::chrono;
  auto deadline = steady_clock::now() + duration<double>(maxSeconds);
  for (;;) {
    BeginFrame(0);
    // Checked after the frame, so even a limit of 0 runs one.
    if (inFlight() == 0 || steady_clock::now() >= deadline) return;
    // With nothing to deliver, waits up to 10 ms for network activity instead of spinning; a
    // waiting response goes straight to the next pass.
    if (_impl->ready.empty() && _impl->multi) {
      _impl->curl->multi_poll(_impl->multi, nullptr, 0, 10, nullptr);
    }
  }
}

}  // namespace engine
