// Cost of the HTTP client's per-frame poll while requests wait on a server that never answers
// (the common case: a few analytics posts in flight while the game runs).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/platform/http_client.h"

namespace {

// A listening socket nobody accepts from: the kernel completes the connections, no answer comes.
struct SilentServer {
  int fd = -1;
  int port = 0;
  SilentServer() {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 512);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(fd); }
};

void BM_HttpBeginFrameWithRequestsInFlight(benchmark::State& state) {
  SilentServer server;
  engine::HttpClient client;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port) + "/wait";
  for (int i = 0; i < state.range(0); ++i)
    client.PostForm(url, {{"data", "{\"event\":\"level_start\"}"}}, [](const engine::HttpResponse&) {},
                    600);
  for (int i = 0; i < 20; ++i) client.BeginFrame(0);  // connections made, requests sent
  for (auto _ : state) client.BeginFrame(1.0 / 60);
  state.counters["in_flight"] = static_cast<double>(client.inFlight());
}
BENCHMARK(BM_HttpBeginFrameWithRequestsInFlight)->Arg(0)->Arg(4)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
