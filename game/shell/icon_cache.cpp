/*
 * Turns an icon address into a picture on screen, using the network only when no cache file
 * exists. LoadIcon derives the file path from the address, then either checks and shows that file,
 * or downloads the bytes, checks them the same way, writes them and shows the written file. The
 * image is thus given a file path on both routes. IsIconPicture goes from cheap tests to the
 * costly one: byte count, signature, declared size, then a full decode.
 */
#include "game/shell/icon_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/platform/http_client.h"

namespace brassfang {

namespace {

namespace fs = std::filesystem;

// Cuts each three bytes (24 bits) into four 6-bit indexes, highest first. One leftover byte gives
// two characters and two give three: "M" (0x4D) splits into 19 and 16, which is "TQ".
std::string Base64FileAlphabet(const std::string& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The unsigned casts matter: where char is signed, a byte above 0x7F would otherwise spread
    // ones over the upper bits.
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                 static_cast<uint8_t>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  if (size_t rest = bytes.size() - i; rest > 0) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    if (rest == 2) out += kAlphabet[(v >> 6) & 63];
  }
  return out;
}

// A SHA-1 digest has 20 bytes, so the result has 40 characters.
std::string Sha1Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha1(), nullptr);
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

/// Reads at most kMaxIconBytes + 1 bytes, so an oversized file is seen as such without reading it all.
bool ReadBounded(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(kMaxIconBytes + 1, '\0');
  in.read(out.data(), static_cast<std::streamsize>(out.size()));
  out.resize(static_cast<size_t>(in.gcount()));
  // A file shorter than the buffer sets the end and fail flags, which is the normal case here;
  // only bad() means a read error.
  return !in.bad();
}

/// Writes through a temporary file and a rename, so a cut-off write never leaves half a picture
/// under the cache name.
bool WriteCacheFile(const std::string& path, const std::string& bytes) {
  std::string temp = path + ".part";
  {
    // The inner scope closes the stream before the rename, since Windows does not rename a file
    // that is still open this way.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Brings errors of buffered writes to light before the stream is tested.
    out.flush();
    if (!out) {
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

/// The image shows the cache file at `path` (art paths are read relative to the data root).
void ShowCached(engine::Engine& engine, engine::Image& image, const std::string& path) {
  std::error_code ec;
  fs::path relative = fs::proximate(path, engine.resources().dataRoot(), ec);
  // On an error proximate returns an empty path, so the full path is used instead.
  image.SetSprite(ec ? path : relative.string());
  image.color = engine::Color::White();
}

// The caller must have checked that the bytes lie inside `b`. The bytes 00 00 04 00 read as 1024.
uint32_t BigEndian(const std::string& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

/// The picture size a PNG or JPEG header declares, read before any decoding: a small file may
/// declare a picture of billions of pixels, which must never reach the decoder.
bool DeclaredSize(const std::string& b, bool png, uint32_t& width, uint32_t& height) {
  if (png) {
    // The 8-byte signature and a 4-byte chunk length come before "IHDR" at 12; width and height
    // follow at 16 and 20, so 24 bytes hold them all.
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return false;
    width = BigEndian(b, 16, 4);
    height = BigEndian(b, 20, 4);
    return true;
  }
  // Starts past the two-byte start marker and walks from segment to segment until a frame header
  // gives the size.
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xFF) return false;
    uint8_t marker = static_cast<uint8_t>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    size_t length = BigEndian(b, at + 2, 2);
    // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
    // coding conditioning).
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return false;
      height = BigEndian(b, at + 5, 2);
      width = BigEndian(b, at + 7, 2);
      return true;
    }
    // The length counts its own two bytes but not the marker, so less than 2 is malformed, and the
    // next segment begins at 2 + length.
    if (length < 2) return false;
    at += 2 + length;
  }
  return false;
}

}  // namespace

std::string IconCacheFileName(const std::string& url) {
  std::string name = Base64FileAlphabet(url);
  // The short form has 120 + 1 + 40 = 161 characters, longer than any name kept whole, so the two
  // kinds cannot coincide. An address of 120 bytes gives 160 characters and stays whole; 121 bytes
  // give 162 and are shortened.
  if (name.size() > 160) name = name.substr(0, 120) + "-" + Sha1Hex(url);
  return name;
}

std::string IconCachePath(engine::Engine& engine, const std::string& url) {
  auto* device = engine.Get<engine::Device>();
  if (!device || url.empty()) return {};
  return device->dataFolder() + "/" + IconCacheFileName(url);
}

bool IsIconPicture(const std::string& bytes) {
  if (bytes.empty() || bytes.size() > kMaxIconBytes) return false;
  static const char kPng[] = "\x89PNG\r\n\x1a\n";
  bool png = bytes.size() > 8 && bytes.compare(0, 8, kPng, 8) == 0;
  bool jpeg = bytes.size() > 3 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xD8 &&
              static_cast<uint8_t>(bytes[2]) == 0xFF;
  if (!png && !jpeg) return false;
  uint32_t width = 0, height = 0;
  if (!DeclaredSize(bytes, png, width, height)) return false;
  if (width == 0 || height == 0 || width > kMaxIconSide || height > kMaxIconSide) return false;
  // The stream reads straight from `bytes` without a copy, and the loaders leave it open, hence
  // the close after the decode. The limit on the byte count keeps the cast to int in range.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_Surface* surface = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
  SDL_RWclose(rw);
  if (!surface) return false;
  // The decoded size is tested as well, so the result does not rest on the header alone.
  bool sane = surface->w > 0 && surface->h > 0 && surface->w <= kMaxIconSide && surface->h <= kMaxIconSide;
  SDL_FreeSurface(surface);
  return sane;
}

void LoadIcon(engine::Engine& engine, engine::Handle<engine::Image> image, const std::string& url,
              std::function<void(bool)> done) {
  // Holds `done` by reference, so it serves only the paths that end within this call; the web
  // callback takes its own copy.
  auto finish = [&done](bool ok) {
    if (done) done(ok);
  };
  std::string path = IconCachePath(engine, url);
  if (path.empty()) return finish(false);

  std::error_code ec;
  if (fs::exists(path, ec)) {
    std::string bytes;
    if (ReadBounded(path, bytes) && IsIconPicture(bytes)) {
      if (engine::Image* i = image.Get()) ShowCached(engine, *i, path);
      return finish(true);
    }
    engine::Log::Warn("Icon cache: \"", path, "\" is not a picture; deleted");
    // This call still fails after the deletion; a later call finds no file and downloads the icon
    // again.
    fs::remove(path, ec);
    return finish(false);
  }

  auto* http = engine.Get<engine::HttpClient>();
  if (!http) {
    engine::Log::Warn("Icon cache: no HTTP client; icon \"", url, "\" not loaded");
    return finish(false);
  }
  engine::Engine* e = &engine;
  // The answer may come after this call has returned, so address, path and `done` are copied. The
  // engine is a plain pointer and must outlive the request.
  http->Get(url, [e, image, url, path, done](const engine::HttpResponse& r) {
    bool ok = false;
    if (!r.ok) {
      engine::Log::Warn("Icon \"", url, "\": ", r.error);
    } else if (!IsIconPicture(r.body)) {
      engine::Log::Warn("Icon \"", url, "\": the answer is not a PNG or JPEG picture of at most ", kMaxIconSide,
                        " pixels a side and ", kMaxIconBytes, " bytes; not shown");
    } else if (!WriteCacheFile(path, r.body)) {
      engine::Log::Warn("Icon cache: \"", path, "\" could not be written; the icon is not shown");
    } else {
      ok = true;
      // An image that is gone by now does not turn this into a failure: the file is cached and
      // `ok` stays true.
      if (engine::Image* i = image.Get()) ShowCached(*e, *i, path);
    }
    if (done) done(ok);
  });
}

}  // namespace brassfang
