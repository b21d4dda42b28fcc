// The page's language. While the program runs it is the program's: the page hands the program the
// browser's preferred languages (korvalo_web_languages at its start, and in the call when they
// change), the program chooses among them by its rule and names its choice
// (korvalo_web_language_chosen), and the page's texts and <html lang> follow it. Before the
// program has chosen (the loading, a browser that cannot run it) and after it ended, the page
// words its own messages in the language the same choice gives among its catalogues: the first
// preference of the same language and country, else of the same language; English where none
// matches, or where English comes first.
//
// The page carries its English texts only: another language's are a file of the site
// (LANGUAGE_FILES, kept by the service worker with the others), fetched when the page first
// words its texts in that language. Until they have come the page stays in the language it shows;
// a file that cannot be had leaves it there.

import { body } from './elements.js';
import { framesEnded } from './frames.js';
import { fillHelp } from './help.js';
import { ENGLISH, fillTexts, MESSAGES, show, shownMessageKey, useMessages } from './messages.js';
import { Module } from './program.js';
import { LANGUAGE_FILES, PAGE_TEXTS } from './translations.js';

let pageLanguage = 'en';  // a key of LANGUAGE_FILES ("de", "pt-BR"), or "en"
let wantedLanguage = 'en';  // the language asked for last, which the page shows once it has its texts
const catalogues = new Map();  // a language to the promise of its texts, English to translated

// A language's texts, fetched once (again after a failure) and checked against their hash.
function catalogue(code) {
  if (!catalogues.has(code)) {
    const { file, integrity } = LANGUAGE_FILES[code];
    const texts = fetch(file, { integrity }).then((answer) => {
      if (!answer.ok) throw new Error(`${file}: ${answer.status}`);
      return answer.json();
    }).then((list) => Object.fromEntries(PAGE_TEXTS.flatMap((english, i) =>
      (typeof list[i] === 'string' ? [[english, list[i]]] : []))));
    texts.catch(() => catalogues.delete(code));
    catalogues.set(code, texts);
  }
  return catalogues.get(code);
}

// "pt-BR", "zh-Hans-CN" or "de_AT" to its language and country, in lower case: a two-letter or
// three-digit part is the country, a script subtag is passed over.
function splitTag(tag) {
  const parts = String(tag).toLowerCase().split(/[-_]/);
  const country = parts.slice(1).find((part) => /^([a-z]{2}|[0-9]{3})$/.test(part)) || '';
  return { language: parts[0], country };
}

function chooseLanguage(preferences) {
  const known = Object.keys(LANGUAGE_FILES).map((code) => ({ code, ...splitTag(code) }));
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
  return list && list.length > 0 ? [...list] : [navigator.language || 'en'];
}

// What the program is handed: the tags, one a line.
export const preferredTags = () => preferredLanguages().join('\n');

// A text of the table, or a list of them, in the language; English where its catalogue has none.
function translated(english, texts) {
  if (Array.isArray(english)) return english.map((item) => translated(item, texts));
  return english !== '' && texts[english] ? texts[english] : english;
}

function useLanguage(code, texts) {
  pageLanguage = code;
  useMessages(Object.fromEntries(Object.entries(ENGLISH).map(([key, english]) =>
    [key, translated(english, texts)])));
  document.documentElement.lang = code;
}

// Everything the page shows in words, again in the new language: the fixed texts, the help, what
// stands beside the screen and the message the page shows. The board's squares, the score and the
// levels' names are the game's words, which the game sends again in its new language.
function showTexts(code, texts) {
  const shownKey = shownMessageKey();
  useLanguage(code, texts);
  fillTexts();
  fillHelp();
  if (shownKey !== undefined) show(body.dataset.state, MESSAGES[shownKey]);
}

function showLanguage(code) {
  wantedLanguage = code;
  if (code === pageLanguage) return;
  if (code === 'en') {
    showTexts(code, {});
    return;
  }
  catalogue(code).then((texts) => {
    if (wantedLanguage === code && pageLanguage !== code) showTexts(code, texts);
  }, () => {});
}

// The program's choice ("de", "pt-BR"; "en" for English).
export function followProgramLanguage(tag) {
  showLanguage(Object.hasOwn(LANGUAGE_FILES, tag) ? tag : 'en');
}

window.addEventListener('languagechange', () => {
  // The program words its status line, its screen's buttons and what it says from now on in its
  // choice, and names it; one that has ended is not called again.
  if (!framesEnded() && Module._korvalo_web_language_changed) {
    Module.ccall('korvalo_web_language_changed', null, ['string'], [preferredTags()]);
  } else {
    showLanguage(chooseLanguage(preferredLanguages()));
  }
});

// The page's first texts, English, before it shows any; the texts of its first language as soon
// as they have come, and the program's choice after them.
export function startLanguage() {
  useLanguage('en', {});
  showLanguage(chooseLanguage(preferredLanguages()));
}
