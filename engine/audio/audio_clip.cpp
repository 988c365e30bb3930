#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

#include <chrono>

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
  if (_decoding.valid()) {
    DecodedClip decoded = _decoding.get();
    _chunk = decoded.chunk;
    if (!_chunk) Log::Error("Audio: ", _file, ": ", decoded.error);
  }
  return _chunk;
}

bool AudioClip::ready() const {
  return !_decoding.valid() || _decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace engine
