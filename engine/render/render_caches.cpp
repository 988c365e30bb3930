#include "engine/render/render_caches.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <optional>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/soft_pixels.h"
#include "engine/render/svg_size.h"

namespace engine {

namespace {

const char* kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

bool AllOpaque(const SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

// For the software targets: the texture's own pixels, written once in the blits' layout, are
// also the copy the blits read (SDL's software textures are plain surfaces that stay where they
// are), so each picture is held once, not twice. nullptr when that cannot be done.
SDL_Texture* MakeSharedTexture(SDL_Renderer* sdl, SDL_Surface* surface, std::unique_ptr<SoftPixels>& pixels) {
  SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
  if (!t) return nullptr;
  void* px = nullptr;
  int pitch = 0;
  SDL_Surface* view = nullptr;
  if (SDL_LockTexture(t, nullptr, &px, &pitch) == 0) {
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, px, pitch) == 0)
      view = SDL_CreateRGBSurfaceWithFormatFrom(px, surface->w, surface->h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_UnlockTexture(t);
  }
  if (!view) {
    SDL_DestroyTexture(t);
    return nullptr;
  }
  pixels = std::make_unique<SoftPixels>(view);
  return t;
}

SDL_Texture* MakeTexture(SDL_Renderer* sdl, SDL_Surface* surface, bool keepPixels) {
  auto extra = std::make_unique<CachedTexture>();
  SDL_Texture* t = keepPixels ? MakeSharedTexture(sdl, surface, extra->pixels) : nullptr;
  if (t) {
    extra->opaque = AllOpaque(extra->pixels->surface());
  } else {
    // ARGB8888 matches the software targets, so software blits need no pixel conversion.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    t = SDL_CreateTextureFromSurface(sdl, argb);
    if (!t) {
      SDL_FreeSurface(argb);
      return nullptr;
    }
    extra->opaque = AllOpaque(argb);
    // The pixels kept beside the texture (cut into runs) for the blits' own fast copies.
    if (keepPixels) extra->pixels = std::make_unique<SoftPixels>(argb);
    else SDL_FreeSurface(argb);
  }
  SDL_SetTextureBlendMode(t, extra->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // SDL holds the extra as a plain pointer until DestroyCachedTexture takes it back.
  SDL_SetTextureUserData(t, extra.release());
  return t;
}

// The picture in `bytes` as a surface: an SVG rasterised `svgWidth` pixels wide, any other
// format read as it is. Safe to call from several threads at once.
SDL_Surface* RasterizeArt(const std::string& bytes, bool svg, int svgWidth) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* surf = svg ? IMG_LoadSizedSVG_RW(rw, svgWidth, 0) : IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  return surf;
}

}  // namespace

CachedTexture* CachedTextureOf(SDL_Texture* t) {
  return t ? static_cast<CachedTexture*>(SDL_GetTextureUserData(t)) : nullptr;
}

void DestroyCachedTexture(SDL_Texture* t) {
  if (!t) return;
  // The extra goes first: its pixels may be the texture's own.
  delete CachedTextureOf(t);
  SDL_DestroyTexture(t);
}

std::string ResolveFontFile(const std::string& dataRoot, const std::string& font) {
  namespace fs = std::filesystem;
  std::error_code ec;
  auto exists = [&](const std::string& p) { return !p.empty() && fs::is_regular_file(p, ec); };
  if (!font.empty()) {
    std::string base = dataRoot + "/" + font;
    if (exists(base)) return base;
    for (const char* ext : {".ttf", ".ttc", ".otf"}) {
      if (exists(base + ext)) return base + ext;
      std::string res = dataRoot + "/resources/" + font + ext;
      if (exists(res)) return res;
    }
    if (font[0] == '/' && exists(font)) return font;
  }
  // The one font of the game: Chinese and English from the same face.
  if (font.empty() || font == "Fonts/SIMHEI" || font == "SIMHEI" || font == "Fonts/simhei") {
    if (exists(kMicroHei)) return kMicroHei;
  }
  return "";
}

// ---------------------------------------------------------------------------------------------
// ArtCache

ArtCache::~ArtCache() { ReleaseTextures(); }

void ArtCache::ReleaseTextures() {
  DropStarted();
  for (auto& [key, e] : _textures)
    DestroyCachedTexture(e.texture);
  _textures.clear();
}

void ArtCache::SetRenderer(SDL_Renderer* sdl) {
  if (sdl == _sdl) return;
  ReleaseTextures();
  _noted.clear();
  _sdl = sdl;
}

int ArtCache::Bucket(int want) {
  want = std::clamp(want, 1, 4096);
  if (want <= 128) return (want + 7) / 8 * 8;
  if (want <= 512) return (want + 31) / 32 * 32;
  return std::min(4096, (want + 63) / 64 * 64);
}

ArtCache::Source& ArtCache::Load(const std::string& path) {
  auto it = _sources.find(path);
  if (it != _sources.end()) return it->second;
  Source s;
  std::string file = _root + "/" + path;
  if (!ReadFile(file, s.bytes)) {
    Log::Error("Art \"", path, "\" not found (", file, ")");
  } else {
    s.svg = EndsWithIgnoreCase(path, ".svg");
    // An SVG states its size in its root element; rasterising it only to learn the size would
    // cost the full picture's time and memory at load.
    if (s.svg) {
      if (std::optional<Vec2> declared = SvgDeclaredSize(s.bytes)) {
        s.ok = true;
        s.natural = *declared;
      }
    }
    if (!s.ok) {
      SDL_RWops* rw = SDL_RWFromConstMem(s.bytes.data(), static_cast<int>(s.bytes.size()));
      SDL_Surface* surf = s.svg ? IMG_LoadSVG_RW(rw) : IMG_Load_RW(rw, 0);
      SDL_RWclose(rw);
      if (!surf) {
        Log::Error("Art \"", path, "\" could not be read: ", IMG_GetError());
      } else {
        s.ok = true;
        s.natural = {static_cast<float>(surf->w), static_cast<float>(surf->h)};
        SDL_FreeSurface(surf);
      }
    }
  }
  return _sources.emplace(path, std::move(s)).first->second;
}

Vec2 ArtCache::NaturalSize(const std::string& path) {
  const Source& s = Load(path);
  return s.ok ? s.natural : Vec2{};
}

TextureRef ArtCache::Get(const std::string& path, int pixelWidth, int pixelHeight, bool changing, RenderStats& stats,
                         int64_t frame) {
  if (!_sdl || path.empty()) return {};
  Source& s = Load(path);
  if (!s.ok) return {};
  // The key is built in a buffer kept between calls: a frame looks up every drawn picture.
  std::string& key = _key;
  key.assign(path);
  int w = 0;
  if (s.svg) {
    // Rasterise at the larger side, keeping the art's aspect.
    float aspect = s.natural.x / std::max(s.natural.y, 1.0f);
    bool wide = aspect >= 1;
    int want = wide ? std::max(pixelWidth, SnapArtPixels(static_cast<float>(pixelHeight) * aspect))
                    : std::max(pixelHeight, SnapArtPixels(static_cast<float>(pixelWidth) / aspect));
    want = std::clamp(want, 1, 4096);
    // Art drawn at a steady size is rasterised at exactly that size (crisp); art whose size
    // keeps changing (a scale tween, particles) uses coarse buckets so it does not rasterise
    // every frame. Large art (a background, a panel) is never rasterised above the size it is
    // shown at: while its size changes it is drawn from the texture it already has.
    int b = want;
    if (changing) {
      if (want <= kLargeArt) {
        b = Bucket(want);
      } else if (TextureRef held = Latest(path, frame)) {
        return held;
      }
    }
    w = wide ? b : std::max(1, static_cast<int>(std::lround(b * aspect)));
    char digits[16];
    auto written = std::to_chars(digits, digits + sizeof digits, b);
    key += '@';
    key.append(digits, written.ptr);
  }
  auto it = _textures.find(key);
  if (it != _textures.end()) {
    it->second.lastUsed = frame;
    return {it->second.texture, it->second.width, it->second.height};
  }
  auto sameKey = [&](const Noted& n) { return n.key == key; };
  if (_started && std::any_of(_started->noted.begin(), _started->noted.end(), sameKey)) {
    if (noteMisses) return {};  // on its way: MakeNoted finishes it
    std::string wanted = key;  // FinishStarted uses the key buffer's owner's maps, not the buffer
    FinishStarted(stats, frame);
    auto made = _textures.find(wanted);
    if (made != _textures.end()) {
      made->second.lastUsed = frame;
      return {made->second.texture, made->second.width, made->second.height};
    }
    return {};
  }
  if (noteMisses && s.svg) {
    if (std::none_of(_noted.begin(), _noted.end(), sameKey)) {
      float aspect = s.natural.y / std::max(s.natural.x, 1.0f);
      _noted.push_back({key, &s, w, static_cast<int64_t>(w) * std::max(1L, std::lround(w * aspect))});
    }
    return {};
  }
  Store(key, RasterizeArt(s.bytes, s.svg, w), path, stats, frame);
  const Entry& e = _textures[key];
  return {e.texture, e.width, e.height};
}

void ArtCache::Store(const std::string& key, SDL_Surface* surf, const std::string& path, RenderStats& stats,
                     int64_t frame) {
  Entry e;
  e.lastUsed = frame;
  if (surf) {
    e.texture = MakeTexture(_sdl, surf, keepPixels);
    e.width = surf->w;
    e.height = surf->h;
    SDL_FreeSurface(surf);
    ++stats.artRasterizations;
  }
  if (!e.texture) Log::Error("Art \"", path, "\" could not be rasterised: ", SDL_GetError());
  _textures[key] = e;
}

void ArtCache::Batch::Work() {
  for (size_t i; (i = next.fetch_add(1)) < noted.size();)
    surfaces[i] = RasterizeArt(noted[i].source->bytes, true, noted[i].width);
}

void ArtCache::Batch::Join() {
  Work();  // whatever no worker has taken yet is done here
  for (std::thread& t : threads) t.join();
  threads.clear();
}

void ArtCache::StartNoted(unsigned workers, bool thisThreadHelps) {
  if (_noted.empty() || _started) return;
  auto batch = std::make_unique<Batch>();
  batch->noted = std::move(_noted);
  _noted.clear();
  std::stable_sort(batch->noted.begin(), batch->noted.end(),
                   [](const Noted& a, const Noted& b) { return a.pixels > b.pixels; });
  batch->surfaces.assign(batch->noted.size(), nullptr);
  size_t helpers = std::min<size_t>(batch->noted.size(), std::max(1u, workers)) - (thisThreadHelps ? 1 : 0);
  batch->threads.reserve(helpers);
  Batch* b = batch.get();
  for (size_t i = 0; i < helpers; ++i) batch->threads.emplace_back([b] { b->Work(); });
  _started = std::move(batch);
}

void ArtCache::FinishStarted(RenderStats& stats, int64_t frame) {
  if (!_started) return;
  std::unique_ptr<Batch> batch = std::move(_started);
  batch->Join();
  for (size_t i = 0; i < batch->noted.size(); ++i) {
    const std::string& key = batch->noted[i].key;
    Store(key, batch->surfaces[i], key.substr(0, key.rfind('@')), stats, frame);
  }
}

void ArtCache::DropStarted() {
  if (!_started) return;
  std::unique_ptr<Batch> batch = std::move(_started);
  batch->Join();
  for (SDL_Surface* s : batch->surfaces) SDL_FreeSurface(s);
}

size_t ArtCache::MakeNoted(RenderStats& stats, int64_t frame, unsigned workers) {
  // What this frame noted starts on worker threads before anything is waited for, so it is
  // rasterised alongside what an earlier batch (a scene's, StartNoted) still has on its way;
  // this thread then helps with both. Only the rasterising runs on the workers (SDL_image's SVG
  // reader keeps no shared state); textures are made here, on the thread that owns the renderer.
  std::unique_ptr<Batch> earlier = std::move(_started);
  size_t count = _noted.size();
  StartNoted(workers, true);
  std::unique_ptr<Batch> now = std::move(_started);
  for (Batch* batch : {earlier.get(), now.get()}) {
    if (!batch) continue;
    batch->Join();
    for (size_t i = 0; i < batch->noted.size(); ++i) {
      const std::string& key = batch->noted[i].key;
      Store(key, batch->surfaces[i], key.substr(0, key.rfind('@')), stats, frame);
    }
  }
  return count;
}

TextureRef ArtCache::Latest(const std::string& path, int64_t frame) {
  Entry* best = nullptr;
  for (auto& [key, e] : _textures)
    if (e.texture && key.size() > path.size() && key[path.size()] == '@' && key.compare(0, path.size(), path) == 0 &&
        (!best || e.lastUsed > best->lastUsed))
      best = &e;
  if (!best) return {};
  best->lastUsed = frame;
  return {best->texture, best->width, best->height};
}

void ArtCache::Evict(int64_t frame) {
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (frame - it->second.lastUsed > kEvictFrames) {
      DestroyCachedTexture(it->second.texture);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// TextCache

TextCache::~TextCache() {
  ReleaseTextures();
  for (auto& [k, f] : _fonts)
    if (f) TTF_CloseFont(f);
  _fonts.clear();
  if (_ttfInit) TTF_Quit();
}

void TextCache::ReleaseTextures() {
  for (auto& [key, e] : _textures)
    DestroyCachedTexture(e.texture);
  _textures.clear();
  _bytes = 0;
}

void TextCache::SetRenderer(SDL_Renderer* sdl) {
  if (sdl == _sdl) return;
  ReleaseTextures();
  _sdl = sdl;
}

TTF_Font* TextCache::Font(const std::string& name, int pixelSize) {
  auto r = _resolved.find(name);
  if (r == _resolved.end()) {
    std::string file = ResolveFontFile(_root, name);
    if (file.empty())
      Log::Error("No font found for \"", name.empty() ? "(default)" : name, "\" (looked under ", _root,
                 " and for ", kMicroHei, "); its text is not drawn");
    r = _resolved.emplace(name, file).first;
  }
  if (r->second.empty()) return nullptr;
  if (!_ttfInit) {
    // TTF_Init counts its callers; the matching TTF_Quit is in the destructor.
    if (TTF_Init() != 0) {
      Log::Error("Fonts cannot be used: ", TTF_GetError());
      r->second.clear();
      return nullptr;
    }
    _ttfInit = true;
  }
  pixelSize = std::clamp(pixelSize, 1, 512);
  std::string key = r->second + "#" + std::to_string(pixelSize);
  auto f = _fonts.find(key);
  if (f != _fonts.end()) return f->second;
  TTF_Font* font = TTF_OpenFontIndex(r->second.c_str(), pixelSize, 0);
  if (!font) Log::Error("Font \"", r->second, "\" could not be opened: ", TTF_GetError());
  _fonts[key] = font;
  return font;
}

std::string TextCache::Key(const std::string& text, const TextStyle& style) {
  std::string key = style.font;
  key += '\x1f';
  key += std::to_string(style.pixelSize) + "," + std::to_string(style.wrapWidth) + "," + std::to_string(style.align);
  key += '\x1f';
  key += text;
  return key;
}

SDL_Surface* TextCache::Rasterize(const std::string& text, const TextStyle& style) {
  TTF_Font* font = Font(style.font, style.pixelSize);
  if (!font) return nullptr;
  TTF_SetFontWrappedAlign(font, style.align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white,
                                                  static_cast<Uint32>(std::max(0, style.wrapWidth)));
  if (!s) Log::Error("Text could not be rasterised: ", TTF_GetError());
  return s;
}

TextureRef TextCache::Get(const std::string& text, const TextStyle& style, RenderStats& stats, int64_t frame) {
  if (!_sdl || text.empty()) return {};
  std::string key = Key(text, style);
  auto it = _textures.find(key);
  if (it != _textures.end()) {
    it->second.lastUsed = frame;
    return {it->second.texture, it->second.width, it->second.height};
  }
  Entry e;
  e.lastUsed = frame;
  if (SDL_Surface* s = Rasterize(text, style)) {
    ++stats.textRasterizations;
    e.texture = MakeTexture(_sdl, s, keepPixels);
    e.width = s->w;
    e.height = s->h;
    _bytes += int64_t(e.width) * e.height * 4;
    SDL_FreeSurface(s);
  }
  _textures.emplace(std::move(key), e);
  return {e.texture, e.width, e.height};
}

Vec2 TextCache::Measure(const std::string& text, const TextStyle& style) {
  if (text.empty()) return {};
  std::string key = Key(text, style);
  if (auto it = _textures.find(key); it != _textures.end())
    return {static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
  if (auto it = _measured.find(key); it != _measured.end()) return it->second;
  Vec2 size;
  if (style.wrapWidth <= 0 && text.find('\n') == std::string::npos) {
    if (TTF_Font* font = Font(style.font, style.pixelSize)) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0) size = {static_cast<float>(w), static_cast<float>(h)};
    }
  } else if (SDL_Surface* s = Rasterize(text, style)) {
    size = {static_cast<float>(s->w), static_cast<float>(s->h)};
    SDL_FreeSurface(s);
  }
  if (_measured.size() > 4096) _measured.clear();
  _measured.emplace(std::move(key), size);
  return size;
}

void TextCache::Evict(int64_t frame) {
  int64_t limit = _bytes > kBudgetBytes ? 2 : kEvictFrames;
  for (auto it = _textures.begin(); it != _textures.end();) {
    if (frame - it->second.lastUsed > limit) {
      _bytes -= int64_t(it->second.width) * it->second.height * 4;
      DestroyCachedTexture(it->second.texture);
      it = _textures.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
