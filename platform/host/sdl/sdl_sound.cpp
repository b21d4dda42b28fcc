// SDL's queued audio: no callback of ours runs on SDL's audio thread; each sound is handed over
// whole and SDL plays the queue in order.
#include "platform/host/sdl/sdl_sound.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host/sdl/sound_synth.h"

namespace {
const HostSound kAllSounds[] = {HostSound::Place, HostSound::Turn, HostSound::Refused,
                                HostSound::Pass,  HostSound::Won,  HostSound::Lost,
                                HostSound::Tie};
// More than this much still to play, and a new sound is dropped rather than heard late.
constexpr int kMostQueuedSeconds = 2;

// The audio drivers worth trying, unless SDL_AUDIODRIVER names one (empty then). A machine
// without a sound card must stay silent without a word: ALSA's library (under sndio too) and
// JACK's write their complaints to stderr, so ALSA and sndio are tried only where the kernel has
// sound devices and OSS only where it has its device; JACK, the file writer and the null driver
// never unasked. The sound servers' clients fail quietly.
std::string AudioDrivers() {
  if (std::getenv("SDL_AUDIODRIVER") != nullptr) return std::string();
  std::string list;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* name = SDL_GetAudioDriver(i);
    if (std::strcmp(name, "jack") == 0 || std::strcmp(name, "disk") == 0 ||
        std::strcmp(name, "dummy") == 0) {
      continue;
    }
    const bool card = std::strcmp(name, "alsa") == 0 || std::strcmp(name, "sndio") == 0;
    if (card && ::access("/dev/snd", F_OK) != 0) continue;
    if (std::strcmp(name, "dsp") == 0 && ::access("/dev/dsp", F_OK) != 0) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list.empty() ? std::string("none") : list;
}
}  // namespace

CSdlSound::~CSdlSound() { Close(); }

void CSdlSound::Open() {
  std::lock_guard<std::mutex> guard(m_lock);
  if (m_device != 0) return;
  const std::string drivers = AudioDrivers();
  if (!drivers.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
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

uint32_t CSdlSound::Waiting() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_device != 0 ? SDL_GetQueuedAudioSize(m_device) : 0;
}
