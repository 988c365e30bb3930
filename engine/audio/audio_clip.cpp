/*
 * Holds a sound's samples and decodes Ogg Vorbis data straight into the device's format.
 * DecodeOggVorbis reads the file from memory through callbacks, sends the PCM through an SDL audio
 * stream and gathers the converted bytes in one growing block. The chunk reaches its clip through
 * a future: ready() polls it, the first chunk() call collects it, and the clip's destructor frees
 * it. chunk() changes the clip although it is const, and takes no lock, so calls on one clip must
 * not overlap between threads.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk)
    : _name(std::move(name)), _length(lengthSeconds), _chunk(chunk) {}

AudioClip::AudioClip(std::string name, float lengthSeconds, std::future<DecodedClip> decoding, std::string file)
    : _name(std::move(name)),
      _length(lengthSeconds),
      _chunk(nullptr),
      _decoding(std::move(decoding)),
      _file(std::move(file)) {}

AudioClip::~AudioClip() {
  if (Mix_Chunk* c = chunk()) Mix_FreeChunk(c);  // a decode still running is waited for
}

Mix_Chunk* AudioClip::chunk() const {
  // get() leaves the future invalid, so the result is collected, and a failure logged, only once.
  // Later calls return the stored pointer.
  if (_decoding.valid()) {
    DecodedClip decoded = _decoding.get();
    _chunk = decoded.chunk;
    if (!_chunk) Log::Error("Audio: ", _file, ": ", decoded.error);
  }
  return _chunk;
}

namespace {

// vorbisfile reads the file from memory through these.
struct MemoryReader {
  const std::string* bytes;
  size_t pos = 0;
};

// Copies whole items only, as fread does: with 10 bytes left and a size of 4 it copies two items
// and returns 2. The subtraction cannot wrap, because pos never passes the end.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  auto* r = static_cast<MemoryReader*>(source);
  if (size == 0) return 0;
  size_t n = std::min(count, (r->bytes->size() - r->pos) / size);
  std::memcpy(out, r->bytes->data() + r->pos, n * size);
  r->pos += n * size;
  return n;
}

// A target outside the data returns -1 and leaves pos alone; exactly the end is allowed.
// ReadMemory relies on this range.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto* r = static_cast<MemoryReader*>(source);
  ogg_int64_t base = whence == SEEK_CUR ? static_cast<ogg_int64_t>(r->pos)
                     : whence == SEEK_END ? static_cast<ogg_int64_t>(r->bytes->size())
                                          : 0;
  ogg_int64_t to = base + offset;
  if (to < 0 || to > static_cast<ogg_int64_t>(r->bytes->size())) return -1;
  r->pos = static_cast<size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->pos); }

// A chunk's byte count is a Uint32; no game clip comes near this.
constexpr size_t kMaxDecodedBytes = size_t{256} << 20;

}  // namespace

DecodedClip DecodeOggVorbis(const std::string& file, const DeviceFormat& device) {
  DecodedClip out;
  MemoryReader reader{&file};
  // There is no close callback, as the bytes belong to the caller.
  ov_callbacks io{ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File vf;
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, io) != 0) {
    out.error = "not an Ogg Vorbis stream";
    return out;
  }
  const vorbis_info* info = ov_info(&vf, -1);
  int channels = info ? info->channels : 0;
  long rate = info ? info->rate : 0;
  if (channels < 1 || channels > 8 || rate < 1 || rate > 384000) {
    ov_clear(&vf);
    out.error = "unsupported Ogg Vorbis stream (" + std::to_string(channels) + " channels at " + std::to_string(rate) + " Hz)";
    return out;
  }
  // The samples go through an audio stream into the block the chunk keeps, a piece at a time,
  // so the clip is never held twice (SDL_mixer's loader holds it in both formats at once).
  SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(rate),
                                               device.format, static_cast<Uint8>(device.channels), device.frequency);
  if (!stream) {
    ov_clear(&vf);
    out.error = std::string("cannot convert to the device's format: ") + SDL_GetError();
    return out;
  }
  const double bytesPerSecond =
      static_cast<double>(device.frequency) * device.channels * (SDL_AUDIO_BITSIZE(device.format) / 8);
  size_t capacity = 0;
  // Estimates the final size so that the block rarely has to grow: 60 seconds at 176400 bytes per
  // second reserve 10584000 + 4096 bytes. If the total is unknown, capacity stays 0 and drain
  // picks a size.
  if (ogg_int64_t frames = ov_pcm_total(&vf, -1); frames > 0)
    capacity = static_cast<size_t>(std::min<double>(static_cast<double>(frames) / static_cast<double>(rate) * bytesPerSecond + 4096,
                                                    static_cast<double>(kMaxDecodedBytes)));
  size_t used = 0;
  Uint8* samples = nullptr;
  // Moves what the stream has converted into the block, growing it when the estimate was short.
  auto drain = [&] {
    for (int ready; out.error.empty() && (ready = SDL_AudioStreamAvailable(stream)) > 0;) {
      if (!samples || used + static_cast<size_t>(ready) > capacity) {
        // The first allocation takes the estimate, but at least 64 KiB. Later ones grow by half or
        // more, so a full 100000-byte block becomes at least 150000 and reallocations stay few.
        size_t bigger = std::max({capacity, used + static_cast<size_t>(ready), size_t{65536}});
        if (samples) bigger = std::max(bigger, capacity + capacity / 2);
        if (bigger > kMaxDecodedBytes) {
          out.error = "longer than a clip can hold";
          return;
        }
        // A separate pointer keeps the old block reachable when the reallocation fails, so the
        // cleanup at the end can free it.
        auto* grown = static_cast<Uint8*>(SDL_realloc(samples, bigger));
        if (!grown) {
          out.error = "out of memory";
          return;
        }
        samples = grown;
        capacity = bigger;
      }
      int got = SDL_AudioStreamGet(stream, samples + used, ready);
      if (got <= 0) break;
      used += static_cast<size_t>(got);
    }
  };
  int section = 0;
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  char block[8192];
  while (out.error.empty()) {
    // Asks for signed 16-bit samples in the machine's byte order, which must match the
    // AUDIO_S16SYS input of the stream.
    long n = ov_read(&vf, block, static_cast<int>(sizeof block), bigEndian, 2, 1, &section);
    if (n == 0) break;
    if (n == OV_HOLE) continue;  // a gap in the data: decoding carries on after it
    if (n < 0) {
      out.error = "damaged Ogg Vorbis data";
      break;
    }
    const vorbis_info* now = ov_info(&vf, section);
    // The audio stream was set up for one channel count and rate, so a chained section with others
    // would be converted wrongly.
    if (!now || now->channels != channels || now->rate != rate) {
      out.error = "its streams change channels or rate midway";
      break;
    }
    if (SDL_AudioStreamPut(stream, block, static_cast<int>(n)) != 0) {
      out.error = std::string("cannot convert to the device's format: ") + SDL_GetError();
      break;
    }
    drain();
  }
  ov_clear(&vf);
  if (out.error.empty()) {
    // The converter can hold back its last samples until it is flushed; without this and the
    // second drain the end of the clip would be missing.
    SDL_AudioStreamFlush(stream);
    drain();
  }
  SDL_FreeAudioStream(stream);
  auto* chunk = out.error.empty() ? static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk))) : nullptr;
  // Every failure after the stream was created ends here, and samples may still be null, which
  // SDL_free accepts.
  if (!chunk) {
    SDL_free(samples);
    if (out.error.empty()) out.error = "out of memory";
    return out;
  }
  // Gives back spare memory only when more than 64 KiB is unused. If shrinking fails, the larger
  // block stays in use.
  if (used + 65536 < capacity)
    if (auto* fitted = static_cast<Uint8*>(SDL_realloc(samples, std::max<size_t>(used, 1)))) samples = fitted;
  Uint32 length = static_cast<Uint32>(used);
  // The same layout SDL_mixer's loaders make: Mix_FreeChunk releases both blocks.
  chunk->allocated = 1;
  chunk->abuf = samples;
  chunk->alen = length;
  chunk->volume = MIX_MAX_VOLUME;
  out.chunk = chunk;
  return out;
}

// The zero wait only polls. True means finished, not successful: after a failed decode chunk()
// returns null.
bool AudioClip::ready() const {
  return !_decoding.valid() || _decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
