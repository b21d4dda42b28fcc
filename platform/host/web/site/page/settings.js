// The player's settings, kept by the page for the program as one number in the site's storage:
// the program asks for it at start (korvalo_web_settings_load) and reports every change
// (korvalo_web_settings). The page shows them: the sound switch, and its own controls in high
// contrast.

const SETTINGS_KEY = 'korvalo.settings';
const SETTING_SOUND = 1;
const SETTING_SPEECH = 2;
const SETTING_CONTRAST = 4;
const SETTINGS_ALL = SETTING_SOUND | SETTING_SPEECH | SETTING_CONTRAST;

// The stored settings; without any, sound on, and high contrast when the system asks for more
// contrast.
function loadSettings() {
  const stored = recall('localStorage', SETTINGS_KEY);
  if (stored !== null && /^[0-9]+$/.test(stored)) return Number(stored) & SETTINGS_ALL;
  const more = window.matchMedia && window.matchMedia('(prefers-contrast: more)').matches;
  return SETTING_SOUND | (more ? SETTING_CONTRAST : 0);
}

let settings = loadSettings();

function changeSettings(flags) {
  settings = flags & SETTINGS_ALL;
  keep('localStorage', SETTINGS_KEY, String(settings));
  showSettings();
}

function showSettings() {
  soundSwitch.setAttribute('aria-pressed', settings & SETTING_SOUND ? 'true' : 'false');
  if (settings & SETTING_CONTRAST) body.dataset.contrast = 'more';
  else delete body.dataset.contrast;
}

showSettings();
