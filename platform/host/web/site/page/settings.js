// The player's settings, kept by the page for the program as one number in the site's storage:
// the program asks for it at start (korvalo_web_settings_load) and reports every change
// (korvalo_web_settings). The page shows them: the sound switch, and its own controls in high
// contrast.

import { body, soundSwitch } from './elements.js';
import { kWebSettingsHighContrast, kWebSettingsSound, kWebSettingsSpeech } from './generated.js';
import { keep, recall } from './offline.js';

const SETTINGS_KEY = 'korvalo.settings';
const SETTINGS_ALL = kWebSettingsSound | kWebSettingsSpeech | kWebSettingsHighContrast;

// The stored settings; without any, sound on, and high contrast when the system asks for more
// contrast.
export function loadSettings() {
  const stored = recall('localStorage', SETTINGS_KEY);
  if (stored !== null && /^[0-9]+$/.test(stored)) return Number(stored) & SETTINGS_ALL;
  const more = window.matchMedia && window.matchMedia('(prefers-contrast: more)').matches;
  return kWebSettingsSound | (more ? kWebSettingsHighContrast : 0);
}

let settings = loadSettings();

export const soundOn = () => (settings & kWebSettingsSound) !== 0;

export function changeSettings(flags) {
  settings = flags & SETTINGS_ALL;
  keep('localStorage', SETTINGS_KEY, String(settings));
  showSettings();
}

function showSettings() {
  soundSwitch.setAttribute('aria-pressed', soundOn() ? 'true' : 'false');
  if (settings & kWebSettingsHighContrast) body.dataset.contrast = 'more';
  else delete body.dataset.contrast;
}

showSettings();
