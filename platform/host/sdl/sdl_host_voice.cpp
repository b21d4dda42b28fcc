// The desktop host's voice and the player's settings: what the game says goes to speech while
// speech is on, its sounds to SDL's audio, and the settings to the settings file.
#include <cstdio>
#include <cstdlib>

#include "platform/host/sdl/sdl_host.h"
#include "platform/host/sdl/settings_file.h"

void CSdlHost::SpeakFromStart() { m_speakFromStart = true; }

void CSdlHost::Say(const char* utf8, SayKind /*kind*/) {
  if (utf8 != nullptr) m_speech.Say(utf8);
}

void CSdlHost::PlaySound(HostSound sound) { m_sound.Play(sound); }

HostSettings CSdlHost::LoadSettings() {
  HostSettings settings = ReadSettingsFile(m_settingsPath);
  if (m_speakFromStart) settings.speech = true;
  m_speech.SetOn(settings.speech);
  return settings;
}

void CSdlHost::SaveSettings(const HostSettings& settings) {
  m_speech.SetOn(settings.speech);
  if (!settings.sound) m_sound.Clear();
  std::string why;
  if (!WriteSettingsFile(m_settingsPath, settings, &why) && !m_settingsFailed) {
    // Once: the choice holds for this run all the same.
    m_settingsFailed = true;
    std::fprintf(stderr, "korvalo: the settings cannot be kept (%s).\n", why.c_str());
  }
}
