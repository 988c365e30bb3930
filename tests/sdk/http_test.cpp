// The SDK's requests against a local server on 127.0.0.1.
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "game/publisher_sdk/tq_http_request.h"
#include "game/publisher_sdk/tq_utils.h"

namespace brassfang {
namespace {

// Sends the SDK's GET and POST requests to a small server on the loopback address and checks which
// handler runs, with what text, and what is logged. A request call only starts the work: the
// fixture's Finish waits for the client to become idle and then steps frames, and outcomes are
// read after that. The last case runs an engine that has no HTTP client at all.
const std::string kUtf8Body = "价格：¥12 — 完成 ✓";

class HttpTest : public ::testing::Test {
 protected:
  HttpTest() {
    TqUtils::ResetForTests();
    TqUtils::SetTarget(TqBuildTarget::Editor, true);
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server.Get("/utf8", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kUtf8Body, "text/plain; charset=utf-8");
    });
    server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      // Longer than the one-second timeout set in the failure test, so the client gives up before
      // this answer is sent.
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
      res.set_content("late", "text/plain");
    });
    server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // Echoes the decoded field, so a value that comes back equal has survived both the client's
      // encoding and the server's decoding.
      res.set_content(req.get_param_value("data"), "text/plain");
    });
    server.set_keep_alive_max_count(1);  // close after each answer: a quick stop
    // The system picks a free port, so runs side by side do not collide. Binding before the thread
    // starts means the port is known as soon as the constructor needs it.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http = &e.AddSubsystem(std::make_unique<engine::HttpClient>());
  }
  ~HttpTest() override {
    // stop() makes the listening call return, which lets join() finish. Destroying a thread that
    // is still joinable would terminate the process.
    server.stop();
    thread.join();
    // The timeout is static, so a value set by one test would otherwise carry over into the next.
    TqHttpRequest::timeoutSeconds = -1;
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  // Optionals separate a handler that never ran from one that ran with an empty text.
  struct Outcome {
    std::optional<std::string> success, fail;
  };
  // The handlers keep a reference to `out`, so the Outcome must live until Finish has returned.
  HttpRequestCallBack Record(Outcome& out) {
    return {[&out](const std::string& body) { out.success = body; }, [&out](const std::string& e) { out.fail = e; }};
  }
  void Finish() {
    // Transfers are waited out first; the frames that follow let callbacks put off to a later
    // frame run before the test reads its results.
    http->PollUntilIdle(10);
    e.RunFrames(2, 0.1);
  }

  engine::Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}};
  engine::HttpClient* http = nullptr;
  httplib::Server server;
  std::thread thread;
  int port = 0;
};

TEST_F(HttpTest, GetSuccessAndUtf8BodyArriveUnchangedWithTheirLogLines) {
  engine::LogCapture log;
  Outcome ok, utf8;
  TqHttpRequest::GetRequest(e, Url("/ok"), Record(ok));
  TqHttpRequest::GetRequest(e, Url("/utf8"), Record(utf8));
  EXPECT_FALSE(ok.success.has_value());  // never inside the request call
  Finish();
  EXPECT_EQ(ok.success, "hello");
  EXPECT_EQ(utf8.success, kUtf8Body);
  // This tests whether either optional holds a value, not what the text says.
  EXPECT_FALSE(ok.fail || utf8.fail);
  EXPECT_EQ(log.Count("[TqCommon]:GetRequest #url=" + Url("/ok")), 1);
  EXPECT_EQ(log.Count("[TqCommon]:GetRequest success result:hello"), 1);
}

TEST_F(HttpTest, FailuresEndInOnFailWithTheirErrorText) {
  engine::LogCapture log;
  TqHttpRequest::timeoutSeconds = 1;
  Outcome missing, slow, refused;
  TqHttpRequest::GetRequest(e, Url("/missing"), Record(missing));
  TqHttpRequest::GetRequest(e, Url("/slow"), Record(slow));
  // Nothing is expected to listen on port 1, so this request fails while connecting instead of
  // with an HTTP status.
  TqHttpRequest::GetRequest(e, "http://127.0.0.1:1/", Record(refused));
  Finish();
  EXPECT_EQ(missing.fail, "404 Not Found");
  EXPECT_FALSE(missing.success.has_value());
  ASSERT_TRUE(slow.fail.has_value());
  EXPECT_FALSE(slow.success.has_value());
  // ASSERT stops the test here, because the next line dereferences the optional.
  ASSERT_TRUE(refused.fail.has_value());
  // The wording of a connection error is not fixed, so only its presence is checked.
  EXPECT_FALSE(refused.fail->empty());
  EXPECT_EQ(log.Count("[TqCommon]:GetRequest #url=" + Url("/missing") + " #erro:404 Not Found"), 1);
}

TEST_F(HttpTest, PostSendsTheFormAndAMissingOnSuccessIsOnlyLogged) {
  engine::LogCapture log;
  Outcome echoed;
  // The value contains & and =, which separate fields in a form body, and non-ASCII text. Sent
  // unescaped, it would be split at the & and come back shortened.
  TqHttpRequest::PostRequest(e, Url("/form"), {{"data", "{\"a\":\"测试 &=\"}"}}, Record(echoed));
  // Both handlers are empty here; the request still has to complete, and its log line is the only
  // trace of the result.
  TqHttpRequest::PostRequest(e, Url("/form"), {{"data", "quiet"}}, HttpRequestCallBack{});
  Finish();
  EXPECT_EQ(echoed.success, "{\"a\":\"测试 &=\"}");
  EXPECT_EQ(log.Count("[TqCommon]:PostRequest success result:quiet"), 1);
  EXPECT_EQ(log.Count("PostRequest #url="), 0);
}

}  // namespace
}  // namespace brassfang

namespace brassfang {
namespace {

// Without a client the request fails through the same handler, and still not inside the call, so
// callers need no special case for an immediate answer.
TEST(HttpWithoutClient, FailsOnALaterFrame) {
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  std::optional<std::string> failed;
  TqHttpRequest::GetRequest(e, "http://127.0.0.1:1/", {nullptr, [&](const std::string& m) { failed = m; }});
  EXPECT_FALSE(failed.has_value());
  e.RunFrames(2, 0.1);
  EXPECT_EQ(failed, "no HTTP client");
}

}  // namespace
}  // namespace brassfang
