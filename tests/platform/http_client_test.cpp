// The HTTP client against a local server: answers, failures, time-outs, form encoding, and the
// rule that a completion is never delivered in the frame of its request.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/curl_library.h"
#include "engine/platform/http_client.h"

using engine::HttpClient;
using engine::HttpResponse;

namespace {

// Holds characters of several UTF-8 lengths, so a body cut or converted on the way would not
// compare equal. It also serves as the body that is too long: its first four characters alone take
// 10 bytes, past the limit of 8 set below.
const char* const kUtf8Body = "金币 ✓ 🙂 é";

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _server.Get("/ok", [](const httplib::Request& req, httplib::Response& res) {
      // With a parameter the answer names its request, so "/ok?n=7" gives "hello 7" and a mixed-up
      // delivery can be told apart.
      res.set_content("hello" + (req.has_param("n") ? " " + req.get_param_value("n") : ""),
                      "text/plain");
    });
    _server.Get("/utf8", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(kUtf8Body, "text/plain; charset=utf-8");
    });
    _server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("nothing here", "text/plain");
    });
    _server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
    });
    _server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/ok");
    });
    _server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      // Waits up to 300 x 10 ms, about 3 seconds, which is longer than the time-outs under test.
      // The flag is looked at every 10 ms so that TearDown does not have to sit out the rest.
      for (int i = 0; i < 300 && !_stopping; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      res.set_content("late", "text/plain");
    });
    _server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
      // Runs on a server thread. The tests read these two fields only after the request has
      // completed, when the handler is done with them.
      _formContentType = req.get_header_value("Content-Type");
      _formFields.clear();
      for (const auto& [name, value] : req.params) _formFields.emplace_back(name, value);
      res.set_content("received", "text/plain");
    });
    // One request per connection, so idle keep-alive connections never hold server threads.
    _server.set_keep_alive_max_count(1);
    // The system picks a free port. Binding happens here, before the thread starts, so the port
    // number is known by the time a test builds an address.
    _port = _server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(_port, 0);
    // listen_after_bind blocks until the server is stopped, so it needs a thread of its own.
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void TearDown() override {
    // The flag comes before stop() so that a running /slow handler ends early. The join must come
    // last: the thread uses the server, which is destroyed with the fixture.
    _stopping = true;
    _server.stop();
    _thread.join();
  }

  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

  // Runs `start`, then steps frames until nothing is in flight; returns the single response.
  HttpResponse Fetch(HttpClient& client, const std::string& path, float timeoutSeconds = -1) {
    HttpResponse result;
    int calls = 0;
    // The callback writes to locals of this function, which works because the polling below
    // finishes before it returns. The counter catches a completion delivered twice or not at all.
    // A negative time-out leaves the client's defaultTimeoutSeconds in force.
    client.Get(Url(path), [&](const HttpResponse& r) { result = r, ++calls; }, timeoutSeconds);
    client.PollUntilIdle(10);
    EXPECT_EQ(calls, 1) << path;
    return result;
  }

  std::vector<std::pair<std::string, std::string>> _formFields;
  std::string _formContentType;

 private:
  httplib::Server _server;
  std::thread _thread;
  int _port = 0;
  std::atomic<bool> _stopping{false};
};

TEST_F(HttpClientTest, SuccessfulAnswersCarryTheirBody) {
  HttpClient client;
  HttpResponse ok = Fetch(client, "/ok");
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "hello");
  EXPECT_TRUE(ok.error.empty());

  HttpResponse utf8 = Fetch(client, "/utf8");
  EXPECT_TRUE(utf8.ok);
  EXPECT_EQ(utf8.body, kUtf8Body);

  // The redirect is followed inside the client: the caller gets the body of /ok and a single
  // completion.
  HttpResponse moved = Fetch(client, "/moved");
  EXPECT_TRUE(moved.ok);
  EXPECT_EQ(moved.body, "hello");

  // A body past the client's limit fails instead of growing without bound.
  client.maxBodyBytes = 8;
  HttpResponse huge = Fetch(client, "/utf8");
  EXPECT_FALSE(huge.ok);
  EXPECT_NE(huge.error.find("larger than 8 bytes"), std::string::npos) << huge.error;
}

TEST_F(HttpClientTest, ErrorStatusFailsWithTheStatusText) {
  HttpClient client;
  HttpResponse missing = Fetch(client, "/missing");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.error, "404 Not Found");
  // An error status is still a full answer, so its body is handed over although ok is false.
  EXPECT_EQ(missing.body, "nothing here");

  // This handler sends no body, so the error text has to be built from the status alone.
  HttpResponse broken = Fetch(client, "/broken");
  EXPECT_FALSE(broken.ok);
  EXPECT_EQ(broken.error, "500 Internal Server Error");
}

TEST_F(HttpClientTest, SlowAnswerPastTheTimeOutFails) {
  HttpClient client;
  // The server would need about 3 seconds, ten times the limit. Status 0 means that no HTTP answer
  // arrived, which separates transport failures from error statuses such as 404.
  HttpResponse slow = Fetch(client, "/slow", 0.3f);
  EXPECT_FALSE(slow.ok);
  EXPECT_EQ(slow.status, 0);
  EXPECT_NE(slow.error.find("timed out"), std::string::npos) << slow.error;

  // Fetch passes -1 when no time-out is given, so this default is what ends the second request.
  client.defaultTimeoutSeconds = 0.2f;
  HttpResponse byDefault = Fetch(client, "/slow");
  EXPECT_FALSE(byDefault.ok);
  EXPECT_NE(byDefault.error.find("timed out"), std::string::npos) << byDefault.error;
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithATransportError) {
  // A port that was just free: bound, read back and released, with nobody listening.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed structure leaves sin_port at 0, which asks the system for any free port;
  // getsockname then reads back which one it chose.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  HttpClient client;
  HttpResponse result;
  // The port is stored in network byte order and must be converted before it is printed into the
  // address.
  client.Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/",
             [&](const HttpResponse& r) { result = r; });
  client.PollUntilIdle(10);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.status, 0);
  EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, FormFieldsArriveEncodedCorrectly) {
  // The values hold the characters that mean something in a form body: '&' and '=' separate
  // fields, '+' stands for a space and '%' starts an escape. "%20" must arrive as those three
  // characters and not as a space. A key needs the same encoding as a value, and an empty value
  // must not make its field vanish.
  const std::vector<std::pair<std::string, std::string>> fields = {
      {"data", R"({"event":"login","n":1})"},
      {"tricky", "a&b=c+d%20e f?#/"},
      {"unicode", "中文 ✓"},
      {"empty", ""},
      {"sp ace&key", "v"}};
  HttpClient client;
  HttpResponse result;
  client.PostForm(Url("/form"), fields, [&](const HttpResponse& r) { result = r; });
  client.PollUntilIdle(10);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.body, "received");
  EXPECT_EQ(_formContentType, "application/x-www-form-urlencoded");
  auto sorted = fields;
  // The server keeps parameters by name and not in the order sent, so both lists are sorted before
  // they are compared.
  std::sort(sorted.begin(), sorted.end());
  auto received = _formFields;
  std::sort(received.begin(), received.end());
  EXPECT_EQ(received, sorted);
}

TEST_F(HttpClientTest, CompletionComesOnALaterFrameEvenWhenImmediate) {
  HttpClient client;
  int frame = 0;
  int deliveredFrame = -1;
  int chainedFrame = -1;
  // A refused scheme fails without any I/O: still not delivered before the next frame.
  client.Get("file:///etc/passwd", [&](const HttpResponse& r) {
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("only http and https"), std::string::npos) << r.error;
    deliveredFrame = frame;
    // A request started inside a callback is not delivered within the same frame either.
    client.Get("ftp://example.com/", [&](const HttpResponse&) { chainedFrame = frame; });
  });
  // The request has already failed at this point, yet the callback has not run and the request
  // still counts as in flight. A caller may therefore finish its own set-up after Get returns.
  EXPECT_EQ(deliveredFrame, -1);
  EXPECT_EQ(client.inFlight(), 1u);
  // Frame 1 delivers the refusal, and its callback starts the ftp request; frame 2 delivers that
  // one; frame 3 has nothing left to do.
  for (frame = 1; frame <= 3; ++frame) client.BeginFrame(1.0 / 60);
  EXPECT_EQ(deliveredFrame, 1);
  EXPECT_EQ(chainedFrame, 2);
  EXPECT_EQ(client.inFlight(), 0u);

  // A network answer found by a frame's poll waits for the following frame.
  int okFrame = -1;
  // The loop above left frame at 4, so the answer is not expected before frame 6.
  int requestFrame = frame;
  client.Get(Url("/ok"), [&](const HttpResponse& r) {
    EXPECT_TRUE(r.ok);
    okFrame = frame;
  });
  // The bound of 2000 frames keeps a lost answer from hanging the test; okFrame then stays -1 and
  // fails the check below.
  for (; okFrame < 0 && frame < requestFrame + 2000; ++frame) {
    client.BeginFrame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(okFrame, requestFrame + 2);
}

TEST_F(HttpClientTest, ManyRequestsInFlightAndCancelledOnesNeverCallBack) {
  HttpClient client;
  // Answers may arrive in any order, so each callback writes to its own slot. The index is
  // captured by value because the loop variable changes before any callback runs.
  std::vector<std::string> bodies(20);
  for (int i = 0; i < 20; ++i)
    client.Get(Url("/ok?n=" + std::to_string(i)), [&bodies, i](const HttpResponse& r) { bodies[i] = r.body; });
  bool cancelledCalled = false;
  auto slow = client.Get(Url("/slow"), [&](const HttpResponse&) { cancelledCalled = true; });
  auto bad = client.Get("mailto:x@example.com", [&](const HttpResponse&) { cancelledCalled = true; });
  // 20 quick requests, the slow one and the refused one. A refused request counts until its
  // failure is delivered or cancelled.
  EXPECT_EQ(client.inFlight(), 22u);
  client.Cancel(bad);  // before the frame that would deliver its failure
  client.BeginFrame(0);
  client.Cancel(slow);  // while its transfer runs
  client.Cancel(987654);  // unknown ids are ignored
  client.PollUntilIdle(10);
  EXPECT_FALSE(cancelledCalled);
  EXPECT_EQ(client.inFlight(), 0u);
  // Each slot must hold the number sent with its request, which shows that no answer went to
  // another request's callback.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(bodies[i], "hello " + std::to_string(i));
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
  HttpClient client;
  engine::LogCapture log;
  bool secondRan = false;
  // The exception must be caught inside the client. If it escaped, PollUntilIdle would throw and
  // the second callback might never run.
  client.Get(Url("/ok"), [](const HttpResponse&) { throw std::runtime_error("boom"); });
  client.Get(Url("/ok"), [&](const HttpResponse&) { secondRan = true; });
  client.PollUntilIdle(10);
  EXPECT_TRUE(secondRan);
  EXPECT_EQ(log.Count("boom"), 1);
}

TEST_F(HttpClientTest, DestroyingTheClientWithRequestsInFlightIsSafe) {
  // Declared outside the block so that it outlives the client: a callback run from the destructor
  // would still write to a live variable and be noticed.
  bool called = false;
  {
    HttpClient client;
    client.Get(Url("/slow"), [&](const HttpResponse&) { called = true; });
    // One frame is run so that the slow request is past its start. The one added after it is
    // refused and still waits for delivery, so the client is destroyed with requests in two
    // different states.
    client.BeginFrame(0);
    client.Get("gopher://x", [&](const HttpResponse&) { called = true; });
  }
  EXPECT_FALSE(called);
}

// A TLS server whose certificate nobody vouches for (self-signed, made on the spot): a client
// that verifies certificates must refuse to talk to it.
TEST(HttpClientTls, SelfSignedCertificateIsRefused) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  ASSERT_NE(key, nullptr);
  X509* certificate = X509_new();
  // X.509 versions are counted from zero, so 2 means version 3.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
  // Valid from an hour ago until an hour from now, so that the dates give the client no ground for
  // refusal.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Naming itself as issuer and signing with its own key is what makes the certificate
  // self-signed. The signature covers the fields above, so they must all be set before it is made.
  X509_set_issuer_name(certificate, name);
  ASSERT_GT(X509_sign(certificate, key, EVP_sha256()), 0);

  httplib::SSLServer server(certificate, key);
  ASSERT_TRUE(server.is_valid());
  bool reached = false;
  server.Get("/ok", [&](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content("secret", "text/plain");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  HttpClient client;
  HttpResponse result;
  client.Get("https://127.0.0.1:" + std::to_string(port) + "/ok",
             [&](const HttpResponse& r) { result = r; });
  client.PollUntilIdle(10);
  server.stop();
  // After the join no handler can run any more, so the flag can be read and the certificate and
  // key can be freed.
  thread.join();
  X509_free(certificate);
  EVP_PKEY_free(key);

  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(result.body.empty());
  // The refusal must come during the handshake: the handler never saw a request, so nothing was
  // sent to an unverified server.
  EXPECT_FALSE(reached);
  EXPECT_NE(result.error.find("certificate"), std::string::npos) << result.error;
}

// A certificate for 127.0.0.1 signed by itself, written where a client can be told to trust it.
struct TrustedLocalCertificate {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  std::string pemFile;
  // Differs from the certificate in the test above by carrying two extensions and by being written
  // to a file that can be given to the client as its list of trusted issuers.
  TrustedLocalCertificate() {
    key = EVP_EC_gen("P-256");
    certificate = X509_new();
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 2);
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate is passed both as issuer and as subject, because it signs itself.
    X509V3_set_ctx(&ctx, certificate, certificate, nullptr, nullptr, 0);
    // The first extension lists the IP address the client compares with the host it asked for. The
    // second marks the certificate as an issuer, so that it can vouch for itself once trusted.
    for (const char* ext : {"subjectAltName=IP:127.0.0.1", "basicConstraints=critical,CA:TRUE"}) {
      std::string text = ext;
      // Splits at the first '=' only: "basicConstraints=critical,CA:TRUE" gives the name
      // "basicConstraints" and the value "critical,CA:TRUE".
      size_t eq = text.find('=');
      X509_EXTENSION* e = X509V3_EXT_conf(nullptr, &ctx, text.substr(0, eq).c_str(), text.substr(eq + 1).c_str());
      // The certificate takes its own copy, so the extension is freed here. The -1 appends it to
      // the end.
      X509_add_ext(certificate, e, -1);
      X509_EXTENSION_free(e);
    }
    // Signing comes after the extensions, since a later change to the certificate would make the
    // signature invalid.
    X509_sign(certificate, key, EVP_sha256());
    pemFile = (std::filesystem::temp_directory_path() / ("brass_ca_" + std::to_string(::getpid()) + ".pem")).string();
    FILE* f = std::fopen(pemFile.c_str(), "w");
    PEM_write_X509(f, certificate);
    std::fclose(f);
  }
  ~TrustedLocalCertificate() {
    std::remove(pemFile.c_str());
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
};

// An https address that redirects to plain http is refused (the page behind it is never asked
// for); redirects that stay on https are followed.
TEST(HttpClientTls, RedirectFromHttpsDownToHttpIsRefused) {
  TrustedLocalCertificate cert;
  httplib::Server plain;
  // Set on the plain server's thread, hence atomic. It shows whether the client ever asked for the
  // page behind the refused redirect.
  std::atomic<bool> plainReached{false};
  plain.Get("/page", [&](const httplib::Request&, httplib::Response& res) {
    plainReached = true;
    res.set_content("in clear", "text/plain");
  });
  plain.set_keep_alive_max_count(1);
  // The plain server is bound first because the redirect from /down needs its port number.
  int plainPort = plain.bind_to_any_port("127.0.0.1");
  std::thread plainThread([&] { plain.listen_after_bind(); });

  httplib::SSLServer secure(cert.certificate, cert.key);
  ASSERT_TRUE(secure.is_valid());
  secure.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  secure.Get("/down", [&](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("http://127.0.0.1:" + std::to_string(plainPort) + "/page");
  });
  secure.Get("/across", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
  secure.set_keep_alive_max_count(1);
  int securePort = secure.bind_to_any_port("127.0.0.1");
  std::thread secureThread([&] { secure.listen_after_bind(); });
  while (!plain.is_running() || !secure.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  HttpClient client;
  // Makes the client accept the server's certificate, so that a failure of /down cannot be blamed
  // on the TLS connection itself.
  client.caFile = cert.pemFile;
  std::string base = "https://127.0.0.1:" + std::to_string(securePort);
  HttpResponse down, across;
  // Both requests run through the same client and server. The success of /across shows that trust
  // and redirects work, which leaves the step down to http as the difference.
  client.Get(base + "/down", [&](const HttpResponse& r) { down = r; });
  client.Get(base + "/across", [&](const HttpResponse& r) { across = r; });
  client.PollUntilIdle(10);
  // Both threads are joined before the handlers' captured variables and the certificate go out of
  // scope.
  secure.stop();
  plain.stop();
  secureThread.join();
  plainThread.join();

  EXPECT_TRUE(across.ok) << across.error;
  EXPECT_EQ(across.body, "secret");
  EXPECT_FALSE(down.ok);
  EXPECT_TRUE(down.body.empty());
  EXPECT_FALSE(plainReached);
  EXPECT_FALSE(down.error.empty());
}

}  // namespace

namespace {

// libcurl is opened at run time: every entry point the client calls must be found in the
// system's library, and a library that cannot be opened is a reason, not a crash.
TEST(CurlLibraryTest, TheSystemLibraryHasEveryEntryAndAMissingOneSaysWhy) {
  std::string error;
  static const engine::CurlLibrary* lib = engine::OpenCurlLibrary("libcurl.so.4", &error);
  ASSERT_TRUE(lib) << error;
  ASSERT_TRUE(engine::Curl());
  // Opening the same library twice gives the same function addresses, so equal pointers show that
  // the client's own copy is the one checked here.
  EXPECT_EQ(lib->easy_init, engine::Curl()->easy_init) << "the client uses another library";
  EXPECT_EQ(lib->easy_strerror(CURLE_OK), std::string("No error"));

  // Cleared so that the next check cannot pass on text from an earlier call.
  error.clear();
  EXPECT_FALSE(engine::OpenCurlLibrary("libcurl-not-here.so.0", &error));
  EXPECT_NE(error.find("libcurl-not-here.so.0"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(engine::OpenCurlLibrary("libz.so.1", &error));  // a library, but not libcurl
  // This file does open, so the failure has to come from looking up the entries, and the message
  // names the one that was not found.
  EXPECT_NE(error.find("curl_global_init"), std::string::npos) << error;
}

}  // namespace
