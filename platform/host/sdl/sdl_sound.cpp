// SDL's queued audio: no callback of ours runs on SDL's audio thread; each sound is handed over
// whole and SDL plays the queue in order.
#include "platform/host/sdl/sdl_sound.h"

#include <SDL.h>

#include "platform/host/sdl/sound_synth.h"

namespace {
const HostSound kAllSounds[] = {HostSound::Place, HostSound::Turn, HostSound::Refused,
                                HostSound::Pass,  HostSound::Won,  HostSound::Lost,
                                HostSound::Tie};
// More than this much still to play, and a new sound is dropped rather than heard late.
constexpr int kMostQueuedSeconds = 2;
}  // namespace

CSdlSound::~CSdlSound() { Close(); }

void CSdlSound::Open() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_device != 0) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (m_device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  m_rate = have.freq;
  m_sounds.clear();
  for (HostSound sound : kAllSounds) m_sounds.push_back(SynthesiseSound(sound, m_rate));
  SDL_PauseAudioDevice(m_device, 0);
}

void CSdlSound::Close() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_device == 0) return;
  SDL_CloseAudioDevice(m_device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m_device = 0;
}

void CSdlSound::Play(HostSound sound) {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_device == 0) return;
  const std::vector<int16_t>& samples = m_sounds[static_cast<size_t>(sound)];
  const Uint32 queued = SDL_GetQueuedAudioSize(m_device);
  if (queued > static_cast<Uint32>(kMostQueuedSeconds * m_rate * sizeof(int16_t))) return;
  SDL_QueueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(int16_t)));
}

void CSdlSound::Clear() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_device != 0) SDL_ClearQueuedAudio(m_device);
}
