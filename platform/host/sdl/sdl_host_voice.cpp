// The desktop host's voice and the player's settings: what the game says goes to speech while
// speech is on, its sounds to SDL's audio, and the settings to the settings file.
#include <cstdio>
#include <cstdlib>

#include "platform/host/sdl/sdl_host.h"

void CSdlHost::SpeakFromStart() { m_speakFromStart = true; }

void CSdlHost::Say(const char* utf8, SayKind kind) {
  if (utf8 != nullptr) m_speech.Say(utf8, kind);
}

void CSdlHost::PlaySound(HostSound sound) { m_sound.Play(sound); }

void CSdlHost::ReadSettings() {
  if (m_settingsRead) return;
  m_settingsRead = true;
  std::string why;
  HostSettings settings = m_settingsFile.Read(&why);
  if (!why.empty()) std::fprintf(stderr, "%s\n", why.c_str());
  if (m_speakFromStart) settings.speech = true;
  m_speech.SetOn(settings.speech);
  std::lock_guard<std::mutex> guard(m_settingsLock);
  m_settings = settings;
}

HostSettings CSdlHost::LoadSettings() {
  std::lock_guard<std::mutex> guard(m_settingsLock);
  return m_settings;
}

void CSdlHost::SaveSettings(const HostSettings& settings) {
  {
    std::lock_guard<std::mutex> guard(m_settingsLock);
    m_settings = settings;
  }
  m_speech.SetOn(settings.speech);
  if (!settings.sound) m_sound.Clear();
  std::string why;
  if (!m_settingsFile.Write(settings, &why) && !m_settingsFailed) {
    // Once: the choice holds for this run all the same.
    m_settingsFailed = true;
    std::fprintf(stderr, "%s\n", why.c_str());
  }
}
