// The game's sounds on the desktop through SDL's audio: made once when the device opens, then
// queued one after the other, so two sounds never play at once. Without an audio device it stays
// silent and says nothing.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/host/host.h"

class CSdlSound {
 public:
  CSdlSound() = default;
  ~CSdlSound();
  CSdlSound(const CSdlSound&) = delete;
  CSdlSound& operator=(const CSdlSound&) = delete;

  // After SDL is up; the device and its subsystem go again with Close.
  void Open();
  void Close();
  // Any thread: after what is still playing.
  void Play(HostSound sound);
  // Any thread: what is playing or waiting stops.
  void Clear();
  // Any thread: how many bytes of sound wait to be played.
  uint32_t Waiting();

 private:
  std::mutex m_lock;
  uint32_t m_device = 0;  // 0: no device, silence
  int m_rate = 0;
  std::vector<std::vector<int16_t>> m_sounds;  // by HostSound
};
