#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, Mix_Chunk* chunk)
    : _name(std::move(name)), _length(lengthSeconds), _chunk(chunk) {}

AudioClip::~AudioClip() {
  if (_chunk) Mix_FreeChunk(_chunk);
}

}  // namespace engine
