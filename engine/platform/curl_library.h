#pragma once
// libcurl, opened at run time instead of linked (internal to engine/platform). Linked, it and the
// two dozen libraries it pulls in (TLS, name lookup, compression, directory and login services)
// would all be loaded and relocated before the game's first line runs; opened on a thread of
// its own when the HTTP client is made, they load while the window opens.
#include <curl/curl.h>

#include <string>

namespace engine {

/// The libcurl entry points the HTTP client uses.
struct CurlLibrary {
  CURLcode (*global_init)(long flags) = nullptr;
  CURL* (*easy_init)() = nullptr;
  void (*easy_cleanup)(CURL* easy) = nullptr;
  CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
  CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
  const char* (*easy_strerror)(CURLcode code) = nullptr;
  char* (*easy_escape)(CURL* easy, const char* text, int length) = nullptr;
  void (*free)(void* p) = nullptr;
  CURLM* (*multi_init)() = nullptr;
  CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;
  CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy) = nullptr;
  CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
  CURLMsg* (*multi_info_read)(CURLM* multi, int* left) = nullptr;
  CURLMcode (*multi_poll)(CURLM* multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs,
                          int* ready) = nullptr;
  const char* (*multi_strerror)(CURLMcode code) = nullptr;
};

/// Opens the shared library `file` and finds every entry point (nothing else is done: no global
/// initialisation). nullptr, with the reason in `error`, when the file or an entry is missing.
/// What it returns stays valid for the life of the process.
const CurlLibrary* OpenCurlLibrary(const char* file, std::string* error);

/// Starts opening the system's libcurl and initialising it, on a thread of its own (once per
/// process; later calls do nothing).
void StartLoadingCurl();
/// Waits until a load StartLoadingCurl began has ended. The process must not reach its exit
/// while the library initialises on its thread: the crypto library's exit clean-up would free
/// what the initialisation is still filling in.
void WaitForCurlLoading();

/// The system's libcurl, initialised; waits for the load StartLoadingCurl began (or does it
/// now). nullptr when it cannot be loaded, with the reason in `error` (logged once).
const CurlLibrary* Curl(std::string* error = nullptr);

}  // namespace engine
