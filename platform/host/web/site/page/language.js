// The page's language: the first of the browser's preferred languages that Korvalo speaks, by the
// desktop's rule (the same language and country, else the same language; English where none
// matches, or where English comes first). The page's texts, <html lang> and the program's own
// language follow it, and follow the browser when its preference changes.

import { body } from './elements.js';
import { fillTexts, ENGLISH, MESSAGES, show, shownMessageKey, useMessages } from './messages.js';
import { fillHelp } from './help.js';
import { showScore } from './buttons.js';
import { nameSquares } from './board_access.js';
import { framesEnded } from './frames.js';
import { Module } from './program.js';
import { TRANSLATIONS } from './translations.js';

let pageLanguage = 'en';  // a key of TRANSLATIONS ("de", "pt-BR"), or "en"

export const currentLanguage = () => pageLanguage;

// "pt-BR", "zh-Hans-CN" or "de_AT" to its language and country, in lower case: a two-letter or
// three-digit part is the country, a script subtag is passed over.
function splitTag(tag) {
  const parts = String(tag).toLowerCase().split(/[-_]/);
  const country = parts.slice(1).find((part) => /^([a-z]{2}|[0-9]{3})$/.test(part)) || '';
  return { language: parts[0], country };
}

export function chooseLanguage(preferences) {
  const known = Object.keys(TRANSLATIONS).map((code) => ({ code, ...splitTag(code) }));
  for (const preference of preferences) {
    const wanted = splitTag(preference);
    if (wanted.language === 'en') return 'en';
    const same = known.filter((k) => k.language === wanted.language);
    if (same.length > 0) return (same.find((k) => k.country === wanted.country) || same[0]).code;
  }
  return 'en';
}

function preferredLanguages() {
  const list = navigator.languages;
  return list && list.length > 0 ? list : [navigator.language || 'en'];
}

// A text of the table, or a list of them, in the language; English where its catalogue has none.
function translated(english, texts) {
  if (Array.isArray(english)) return english.map((item) => translated(item, texts));
  return english !== '' && texts[english] ? texts[english] : english;
}

export function useLanguage(code) {
  pageLanguage = code;
  const texts = TRANSLATIONS[code] || {};
  useMessages(Object.fromEntries(Object.entries(ENGLISH).map(([key, english]) =>
    [key, translated(english, texts)])));
  document.documentElement.lang = code;
}

// Everything the page shows in words, again in the new language: the fixed texts, the help, what
// stands beside the screen and the message the page shows.
function showLanguage(shownKey) {
  fillTexts();
  fillHelp();
  showScore();
  nameSquares();
  if (shownKey !== undefined) show(body.dataset.state, MESSAGES[shownKey]);
}

window.addEventListener('languagechange', () => {
  const code = chooseLanguage(preferredLanguages());
  if (code === pageLanguage) return;
  const shownKey = shownMessageKey();
  useLanguage(code);
  showLanguage(shownKey);
  // The program words its status line, its screen's buttons and what it says from now on in it;
  // one that has ended is not called again.
  if (!framesEnded() && Module._korvalo_web_language_changed) {
    Module._korvalo_web_language_changed();
  }
});

// The page's first language, before it shows any text.
export function startLanguage() {
  useLanguage(chooseLanguage(preferredLanguages()));
}
