// The page in the browser's language: which of the catalogues it chooses from the browser's
// preferred languages, its texts, <html lang> and the game's screen in that language, and a
// change of the browser's preference while the game runs. The texts expected are read from the
// catalogues in po/ by gettext's own tools, not through the page's tables.
// Needs the site built in build-web/site (bash scripts/web.sh build).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { START, differenceFromFirstFrame, firstFramePicture, firstScreenShown, rows, screen,
  siteInBrowser } from './game_page.mjs';
import { boardNow } from './web_support.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// A catalogue's translations {english: text}, compiled by msgfmt and read by Python's gettext.
function catalogue(code) {
  if (code === 'en') return {};
  const read = 'import gettext, json, subprocess, sys\n' +
    'mo = subprocess.run(["msgfmt", "--check", "-o", "-", sys.argv[1]], check=True, ' +
    'capture_output=True).stdout\n' +
    'import io\n' +
    'print(json.dumps({k: v for k, v in gettext.GNUTranslations(io.BytesIO(mo))._catalog.items() ' +
    'if isinstance(k, str) and k and v}))';
  return JSON.parse(execFileSync('python3', ['-c', read, join(ROOT, 'po', `${code}.po`)],
    { encoding: 'utf8' }));
}
const inLanguage = (texts, english) => texts[english] || english;

const site = siteInBrowser();

// A page whose browser prefers `languages`, best first; `page.prefer(list)` changes them later
// and tells the page, as the browser does.
async function pageWith(languages) {
  const context = await site.browser.newContext({ locale: languages[0], viewport: { width: 800, height: 600 } });
  await context.addInitScript((first) => {
    window.preferred = first;
    Object.defineProperty(navigator, 'languages', { get: () => window.preferred, configurable: true });
  }, languages);
  const page = await context.newPage();
  page.prefer = (list) => page.evaluate((l) => {
    window.preferred = l;
    window.dispatchEvent(new Event('languagechange'));
  }, list);
  return page;
}

// What the page shows in words, beside the screen and for screen readers.
const pageTexts = (page) => page.evaluate(() => ({
  lang: document.documentElement.lang,
  undo: document.getElementById('undo').textContent,
  help: document.getElementById('help-button').textContent,
  sound: document.getElementById('sound-switch').textContent,
  helpTitle: document.getElementById('help-title').textContent,
  score: document.getElementById('score-shown').textContent,
  scoreSpoken: document.getElementById('score-spoken').textContent,
  firstItem: document.querySelector('#help-items li')?.textContent,
  d3: document.querySelector('#board button[data-square="19"]')?.textContent,
  pass: [...document.querySelectorAll('#game-controls > button')].map((b) => b.textContent)[1],
}));

function expectedTexts(code) {
  const texts = catalogue(code);
  const t = (english) => inLanguage(texts, english);
  return {
    lang: code.replace('_', '-'),
    undo: t('Undo'),
    help: t('Help'),
    sound: t('Sound'),
    helpTitle: t('How to play'),
    score: `${t('Level %d').replace('%d', '2')} · 2 – 2`,
    scoreSpoken: `${t('Level %d.').replace('%d', '2')} ${t('Black %d, white %d.').replace(/%d/g, '2')}`,
    d3: t('%s, empty, you may move here.').replace('%s', 'D3'),
    pass: t('Pass'),
  };
}

// The page's texts once they are the ones wanted, or as they are after 20 s.
async function shownTexts(page, wanted) {
  const end = Date.now() + 20000;
  let shown;
  do {
    const { firstItem, ...texts } = await pageTexts(page);
    assert.ok(!firstItem.includes('**'), `the help's bold marks are shown as bold: ${firstItem}`);
    shown = texts;
    if (JSON.stringify(shown) === JSON.stringify(wanted)) break;
    await page.waitForTimeout(100);
  } while (Date.now() < end);
  return shown;
}

// The browser's preferred languages, best first, and the catalogue the game takes, and the page
// with it.
const CHOICES = [
  [['de-DE'], 'de'],
  [['ja-JP'], 'ja'],
  [['fr-CA', 'de'], 'fr'],  // the same language from another country
  [['pt'], 'pt_BR'],
  [['zh-Hans-CN'], 'zh_CN'],  // a script subtag is passed over
  [['sv-SE', 'nb'], 'en'],  // none that Korvalo speaks
  [['en-GB', 'de'], 'en'],  // English comes first
];

describe('the page in the browser\'s language', () => {
  for (const [languages, code] of CHOICES) {
    test(`a browser that prefers ${languages.join(', ')} gets ${code}`, async () => {
      const page = await pageWith(languages);
      await page.goto(site.server.url);
      assert.deepEqual(await shownTexts(page, expectedTexts(code)), expectedTexts(code));
      await page.context().close();
    });
  }

  test('a language the page speaks differs from English, so the test above sees a translation', () => {
    for (const code of ['de', 'ja', 'fr', 'pt_BR', 'zh_CN']) {
      assert.notEqual(expectedTexts(code).undo, 'Undo', code);
      assert.notEqual(expectedTexts(code).helpTitle, 'How to play', code);
    }
  });

  // The game's own screen: its status line and the words on its buttons are the program's,
  // drawn exactly as the desktop draws them.
  for (const [locale, code] of [['de-DE', 'de'], ['ja-JP', 'ja']]) {
    test(`the first screen in ${locale} is the desktop's first screen in ${code}`, async () => {
      const page = await pageWith([locale]);
      await page.goto(site.server.url);
      await firstScreenShown(page, code);
      await page.context().close();
    });
  }
});

describe('a change of the browser\'s language', () => {
  test('re-words the page, its help and the game\'s screen while the game runs, and the page after it ended', async () => {
    const page = await pageWith(['en-US']);
    await page.goto(site.server.url);
    await firstScreenShown(page);
    assert.deepEqual(await shownTexts(page, expectedTexts('en')), expectedTexts('en'));
    const english = await screen(page);

    await page.prefer(['de-DE', 'en-US']);
    assert.deepEqual(await shownTexts(page, expectedTexts('de')), expectedTexts('de'));
    // The screen follows within a few frames (5 s at most).
    const german = firstFramePicture('de');
    const end = Date.now() + 5000;
    let differ;
    do {
      differ = await differenceFromFirstFrame(page, german);
      if (differ === 0) break;
      await page.waitForTimeout(100);
    } while (Date.now() < end);
    assert.equal(differ, 0, 'the screen shows the German first screen after the change');
    assert.equal(await boardNow(page), START, 'the game went on as it was');
    assert.ok(!rows(await screen(page), [232, 254]).equals(rows(english, [232, 254])),
      'the status line is no longer the English one');

    await page.prefer(['en-US']);
    assert.deepEqual(await shownTexts(page, expectedTexts('en')), expectedTexts('en'));
    await firstScreenShown(page);

    // Ended, the page words its message and its button again; the program is not called.
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: 10000 });
    await page.prefer(['ja-JP']);
    const ja = catalogue('ja');
    // The Japanese texts are fetched first (5 s at most).
    await page.waitForFunction(() => document.documentElement.lang === 'ja', null, { timeout: 5000 });
    assert.deepEqual(await page.evaluate(() => [document.getElementById('message-text').textContent,
      document.getElementById('play-again').textContent]),
    [inLanguage(ja, 'Korvalo has ended.'), inLanguage(ja, 'Play on')]);
    // With no program to choose, the page chooses as the game would have (each within 5 s).
    for (const [languages, code] of CHOICES) {
      await page.prefer(languages);
      await page.waitForFunction((lang) => document.documentElement.lang === lang,
        code.replace('_', '-'), { timeout: 5000 }).catch(() => {});
      assert.equal(await page.evaluate(() => document.documentElement.lang), code.replace('_', '-'),
        languages.join(', '));
    }
    assert.deepEqual(errors, []);
    await page.context().close();
  });
});

describe('the page\'s texts of one language at a time', () => {
  test('the page fetches the texts of the language it shows only, and offline still changes to another it has kept', async () => {
    const page = await pageWith(['de-DE']);
    const asked = [];
    page.context().on('request', (request) => {
      const m = /\/texts\/([^/]+)\.json$/.exec(new URL(request.url()).pathname);
      if (m) asked.push(m[1]);
    });
    await page.goto(site.server.url);
    assert.deepEqual(await shownTexts(page, expectedTexts('de')), expectedTexts('de'));
    assert.ok(asked.length > 0 && asked.every((code) => code === 'de'),
      `only the German texts were fetched: ${asked.join(', ')}`);
    const file = await (await page.request.get(site.server.url)).text();
    assert.ok(file.includes('How to play') && !file.includes(catalogue('de')['How to play']) &&
      !file.includes(catalogue('fr')['How to play']), 'the page\'s file carries its English texts only');

    // Once the service worker keeps the site, a change offline finds the other language's texts.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.context().setOffline(true);
    await page.prefer(['fr-FR']);
    assert.deepEqual(await shownTexts(page, expectedTexts('fr')), expectedTexts('fr'));
    assert.ok(asked.includes('fr'), 'the French texts were asked for at the change');
    await page.context().close();
  });
});
