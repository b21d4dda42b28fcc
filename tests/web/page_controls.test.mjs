// The page around the game's screen, in Chromium: its buttons (Undo, Redo, Help) by touch on a
// phone held upright and sideways and from the keyboard, their disabled states, the level and the
// score, the help word for word, the note that the game stands still, zoom allowed on the page and
// not on the screen, and the web app manifest.
// Needs the site built in build-web/site (bash scripts/web.sh build). KORVALO_SCREENSHOTS=FOLDER
// writes the phone's page upright and sideways there (web-upright.png, web-sideways.png).
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { START, answeredBoard, click, clientPoint, count, firstScreenShown, screen, settledBoard,
  siteInBrowser, squareCentre, stateOf } from './game_page.mjs';
import { boardNow } from './web_support.mjs';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The page's texts beside the screen and in its help, word for word.
const TEXT = {
  undo: 'Undo',
  redo: 'Redo',
  help: 'Help',
  score: (level, black, white) => `Level ${level} · ${black} – ${white}`,
  scoreSpoken: (level, black, white) => `Level ${level}. Black ${black}, white ${white}.`,
  paused: 'Paused. Tap, click or press a key to play on.',
  helpTitle: 'How to play',
  keptTitle: 'Your game is kept',
  kept: 'The game in progress is kept in this browser, in the storage of this site, after every ' +
    'move, PASS, undo, redo and new game, and comes back when the page is opened again, exactly ' +
    'as you left it, however the page was left, your own quit included; only a new game ' +
    'replaces it. One tab at a time keeps its game.',
  about: 'About Korvalo',
  close: 'Close',
};
// The help's items as the README writes them, bold in **.
const HELP_ITEMS = [
  '**Move**: tap or click a square with a dot. Your disc is placed, the discs it closes in turn ' +
    'over, and the status line reads "Thinking..." until the computer has replied.',
  '**Arrow keys** show a cursor on the first square with a dot (reading row by row from the ' +
    "top) and then move it; **Enter** or **Space** plays on the cursor's square. A tap or a " +
    'click hides the cursor.',
  '**NEW** or **N** opens the level menu: tap a digit, or press **1** to **6**, from 6 ' +
    '(strongest) to 1 to start a new game at that level. A tap anywhere else or any other key ' +
    'closes the menu.',
  '**PASS** or **P** lets the computer move now. Use it when the status line says "You have to ' +
    'pass". When the computer cannot move after your move, the status line says "Passed." and ' +
    'you move again.',
  '**Undo**, **Ctrl+Z** or **Backspace** (also Alt+Backspace) takes back your last move or PASS ' +
    'together with all the computer did after it; press it again to go further back, up to the ' +
    'start of the game. **Redo**, **Ctrl+Y** or **Ctrl+Shift+Z** plays the taken-back turns ' +
    'again, just as they went. Neither does anything while the computer is thinking; a new move ' +
    'forgets what was taken back, and a new game forgets both.',
  'The **X** button or **Escape** ends the program.',
  '**F1**, or **About Korvalo** in the page\'s help, shows the About box; Enter, Escape or its ' +
    'OK button closes it. While the game does not have the focus, it stands still.',
  'The game ends when neither side can move: "You won.", "Sorry. You lost." or "Game over. ' +
    'Tie.".',
  'The letter keys reach the game while the focus is on its screen or on the board beside it; on ' +
    'the page\'s buttons a screen reader may take them for its own. After **Pass** or a new game ' +
    'the focus goes back to the board.',
  '**Review** or **R** reviews the game so far, and every game is reviewed when it ends: how it ' +
    'ended, the move where it turned, your biggest mistakes, then every move with its mark: ' +
    'best, an inaccuracy (1 to 4 discs lost against the best move), a mistake (5 to 10) or a ' +
    'blunder (11 or more), its value exact or estimated. Choose a move, or press **J** and ' +
    '**K**, to see its position with the best move marked; **Escape** goes back to the game.',
  '**Hint** or **B** marks the best move for you now and says what it is worth. **T** says ' +
    'your statistics per level; **Delete** asks to reset them (**Y** for yes). A game with a ' +
    'hint or an undo counts apart, as helped. On the desktop **F2** hides the panel beside the ' +
    'screen and shows it again.',
];
// The help on a phone, which has taps and no keys.
const HELP_ITEMS_TOUCH = [
  HELP_ITEMS[0],
  '**NEW** opens the level menu: tap a digit, from 6 (strongest) to 1, to start a new game at ' +
    'that level. A tap anywhere else closes the menu.',
  '**PASS** lets the computer move now. Use it when the status line says "You have to pass".',
  '**Undo** takes back your last move or PASS together with all the computer did after it; ' +
    '**Redo** plays it again. Neither does anything while the computer is thinking.',
  'The **X** button ends the program. **About Korvalo** below shows the About box; its OK button ' +
    'closes it.',
  HELP_ITEMS[7],
];

const PHONE = { deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const site = siteInBrowser();

async function open(options = {}) {
  const context = await site.browser.newContext(options);
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page error:', error.message));
  await page.goto(site.server.url);
  await firstScreenShown(page);
  return { context, page };
}

const button = (page, name) => page.getByRole('button', { name, exact: true });

// The score line and whether Undo and Redo can be pressed, as the page shows them now.
function sideNow(page) {
  return page.evaluate(() => ({
    score: document.getElementById('score-shown').textContent,
    undo: document.getElementById('undo').getAttribute('aria-disabled') !== 'true',
    redo: document.getElementById('redo').getAttribute('aria-disabled') !== 'true',
  }));
}

// Waits until the page shows this score line and these buttons.
async function sideShown(page, want, timeout = 10000) {
  const end = Date.now() + timeout;
  let now;
  do {
    now = await sideNow(page);
    if (JSON.stringify(now) === JSON.stringify(want)) return;
    await page.waitForTimeout(50);
  } while (Date.now() < end);
  assert.deepEqual(now, want, 'the score line and the buttons');
}

// What the score line and the buttons showed, each time one of them changed.
function recordSide(page) {
  return page.evaluate(() => {
    window.korvaloSides = [];
    const note = () => {
      const disabled = (id) => document.getElementById(id).getAttribute('aria-disabled') === 'true';
      window.korvaloSides.push({ score: document.getElementById('score-shown').textContent,
        undo: !disabled('undo'), redo: !disabled('redo') });
    };
    new MutationObserver(note).observe(document.getElementById('side'),
      { subtree: true, childList: true, characterData: true, attributes: true });
  });
}

// The board's counts as the score line words them.
const scoreOf = (board) => TEXT.score(2, count(board, 'X'), count(board, 'O'));

const boxOf = (page, id) => page.evaluate((id) => {
  const box = document.getElementById(id).getBoundingClientRect();
  return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
}, id);

// The About box with its blue caption, on the game's screen.
async function aboutBoxShown(page) {
  const end = Date.now() + 10000;
  do {
    const pixels = await screen(page);
    const caption = pixels.subarray((97 * 240 + 60) * 4, (97 * 240 + 60) * 4 + 3);
    if (caption[2] > caption[0] + 60) return;
    await page.waitForTimeout(100);
  } while (Date.now() < end);
  assert.fail('the About box never showed');
}

describe('the page around the screen', () => {
  for (const [held, viewport] of [['upright', { width: 360, height: 740 }],
    ['sideways', { width: 740, height: 360 }]]) {
    test(`on a phone held ${held}, Undo, Redo and Help are tapped beside the screen`, { timeout: 120000 }, async () => {
      const { context, page } = await open({ viewport, ...PHONE });
      // The screen as large as the room beside (or below) the buttons allows; nothing overlaps.
      const screenBox = await boxOf(page, 'screen');
      const sideBox = await boxOf(page, 'side');
      if (held === 'upright') {
        assert.deepEqual(screenBox, { left: 0, top: screenBox.top, right: 360, bottom: screenBox.top + 480 });
        assert.ok(sideBox.top >= screenBox.bottom, 'the buttons are below the screen');
      } else {
        assert.deepEqual(screenBox, { left: screenBox.left, top: 0, right: screenBox.left + 270, bottom: 360 });
        assert.ok(sideBox.left >= screenBox.right, 'the buttons are beside the screen');
      }
      for (const id of ['undo', 'redo', 'help-button']) {
        const box = await boxOf(page, id);
        assert.ok(box.right - box.left >= 44 && box.bottom - box.top >= 44, `${id} is big enough for a thumb`);
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width &&
          box.bottom <= viewport.height, `${id} is on the page`);
      }
      assert.deepEqual(await sideNow(page), { score: TEXT.score(2, 2, 2), undo: false, redo: false });
      assert.equal(await page.locator('#score-spoken').textContent(), TEXT.scoreSpoken(2, 2, 2));
      assert.equal(await button(page, TEXT.undo).isDisabled(), true);

      // A move: while the computer thinks Undo waits; then it takes the turn back.
      await recordSide(page);
      const [x, y] = await clientPoint(page, squareCentre('d3'));
      await page.touchscreen.tap(x, y);
      const answered = await answeredBoard(page);
      await sideShown(page, { score: scoreOf(answered), undo: true, redo: false });
      const seen = await page.evaluate(() => window.korvaloSides);
      assert.ok(seen.some((s) => s.score === TEXT.score(2, 4, 1) && !s.undo && !s.redo),
        `Undo waited while the computer thought: ${JSON.stringify(seen)}`);
      // A disabled button does nothing.
      await button(page, TEXT.redo).tap({ force: true });
      await page.waitForTimeout(500);
      assert.equal(await boardNow(page), answered);

      await button(page, TEXT.undo).tap();
      await settledBoard(page, (b) => b === START);
      await sideShown(page, { score: TEXT.score(2, 2, 2), undo: false, redo: true });
      await button(page, TEXT.redo).tap();
      assert.equal(await answeredBoard(page), answered);
      await sideShown(page, { score: scoreOf(answered), undo: true, redo: false });
      if (process.env.KORVALO_SCREENSHOTS) {
        mkdirSync(process.env.KORVALO_SCREENSHOTS, { recursive: true });
        await page.screenshot({ path: join(process.env.KORVALO_SCREENSHOTS, `web-${held}.png`), scale: 'css' });
      }

      await button(page, TEXT.help).tap();
      const help = page.getByRole('dialog', { name: TEXT.helpTitle });
      await help.waitFor({ state: 'visible', timeout: 5000 });
      if (process.env.KORVALO_SCREENSHOTS) {
        await page.screenshot({ path: join(process.env.KORVALO_SCREENSHOTS, `web-help-${held}.png`), scale: 'css' });
      }
      // The phone's help speaks of taps, and Close is in reach without scrolling.
      assert.deepEqual(await help.locator('li').allTextContents(), HELP_ITEMS_TOUCH.map((i) => i.replaceAll('**', '')));
      const close = await button(page, TEXT.close).boundingBox();
      assert.ok(close.y >= 0 && close.y + close.height <= viewport.height,
        `Close is on the screen: ${JSON.stringify(close)} in ${viewport.height}`);
      await button(page, TEXT.close).tap();
      await help.waitFor({ state: 'hidden', timeout: 5000 });
      // Closed, the help hands the keys back to the game's screen.
      assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
      await context.close();
    });
  }

  test('the buttons work from the keyboard; Enter or Space on a button never reaches the game', { timeout: 120000 }, async () => {
    const { context, page } = await open({ viewport: { width: 800, height: 700 } });
    await page.focus('#screen');
    // The cursor on d3, played: from now on a stray Enter would play the cursor's square.
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    const answered = await answeredBoard(page);
    await sideShown(page, { score: scoreOf(answered), undo: true, redo: false });
    // Tab reaches Undo (after the board and the controls for screen readers).
    for (let tabs = 0; tabs < 20 && await page.evaluate(() => document.activeElement.id) !== 'undo'; ++tabs) {
      await page.keyboard.press('Tab');
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'undo');
    await page.keyboard.press('Enter');
    await settledBoard(page, (b) => b === START);
    await sideShown(page, { score: TEXT.score(2, 2, 2), undo: false, redo: true });
    // Undo, now disabled, keeps the focus; Space on it does nothing, in the game either, but the
    // game says why.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'undo');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => [...document.querySelectorAll('#said p')]
      .some((p) => p.textContent === 'Nothing to take back.'), null, { timeout: 5000 });
    await page.waitForTimeout(1500);
    assert.equal(await boardNow(page), START, 'no move was played');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'redo');
    await page.keyboard.press('Space');
    assert.equal(await answeredBoard(page), answered);
    await context.close();
  });

  test('the help says how to play, the keys and where the game is kept; Escape closes it, not the game; About shows the About box', { timeout: 120000 }, async () => {
    const { context, page } = await open({ viewport: { width: 800, height: 700 } });
    await button(page, TEXT.help).click();
    const help = page.getByRole('dialog', { name: TEXT.helpTitle });
    await help.waitFor({ state: 'visible', timeout: 5000 });
    assert.deepEqual(await help.locator('h2, h3').allTextContents(), [TEXT.helpTitle, TEXT.keptTitle]);
    assert.deepEqual(await help.locator('li').allTextContents(), HELP_ITEMS.map((i) => i.replaceAll('**', '')));
    assert.deepEqual(await help.locator('li strong').first().textContent(), 'Move');
    assert.equal(await help.locator('p').textContent(), TEXT.kept);
    // The README's "How to play" is the same list.
    const readme = readFileSync(join(ROOT, 'README.md'), 'utf8');
    const list = /## How to play\n\n((?:- .*\n(?: {2}.*\n)*)+)/.exec(readme);
    assert.ok(list !== null, 'the README has a list under "How to play"');
    assert.deepEqual(list[1].split(/\n- /).map((item) => item.replace(/^- /, '').replace(/\s+/g, ' ').trim()),
      HELP_ITEMS);

    // Escape closes the help and leaves the game running.
    await page.keyboard.press('Escape');
    await help.waitFor({ state: 'hidden', timeout: 5000 });
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    // Opened from the keyboard, the help has the focus, on the panel a screen reader names by its
    // title; what the game said before is not left to be read again as new when it closes.
    const saidLines = () => page.locator('#said p').allTextContents();
    await page.keyboard.press('s');  // the game says the score
    await page.waitForFunction(() => document.querySelectorAll('#said p').length > 0, null, { timeout: 5000 });
    await button(page, TEXT.help).focus();
    await page.keyboard.press('Enter');
    await help.waitFor({ state: 'visible', timeout: 5000 });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'help');
    assert.deepEqual(await saidLines(), []);
    await page.keyboard.press('Escape');
    await help.waitFor({ state: 'hidden', timeout: 5000 });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'help-button');
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    await page.waitForTimeout(500);
    assert.deepEqual(await saidLines(), [], 'nothing re-read');
    // About from the help, by the keyboard: the game reads its box out, and the focus is back
    // where it was before the help, there again once the box is closed.
    await page.keyboard.press('Enter');
    await help.waitFor({ state: 'visible', timeout: 5000 });
    await help.getByRole('button', { name: TEXT.about, exact: true }).focus();
    await page.keyboard.press('Enter');
    await help.waitFor({ state: 'hidden', timeout: 5000 });
    await aboutBoxShown(page);
    await page.waitForFunction(() => [...document.querySelectorAll('#said p')]
      .some((p) => p.textContent.startsWith('About Korvalo: Korvalo Version ')), null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'help-button');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => [...document.querySelectorAll('#said p')]
      .some((p) => p.textContent === 'About box closed.'), null, { timeout: 5000 });
    assert.equal(await page.evaluate(() => document.activeElement.id), 'help-button');

    await button(page, TEXT.help).click();
    await help.getByRole('button', { name: TEXT.about, exact: true }).click();
    await help.waitFor({ state: 'hidden', timeout: 5000 });
    await aboutBoxShown(page);
    await page.keyboard.press('Enter');
    await click(page, squareCentre('d3'));
    await answeredBoard(page);
    await context.close();
  });

  test('sound off is a switch in its off position, told apart from a button that cannot act now', { timeout: 60000 }, async () => {
    const { context, page } = await open({ viewport: { width: 800, height: 700 } });
    await page.locator('#sound-switch').waitFor({ state: 'visible', timeout: 10000 });
    await button(page, 'Sound').click();
    await page.waitForFunction(() => document.getElementById('sound-switch').getAttribute('aria-pressed') === 'false',
      null, { timeout: 5000 });
    const look = (id) => page.evaluate((id) => {
      const s = getComputedStyle(document.getElementById(id));
      return { opacity: s.opacity, border: s.borderTopStyle, line: s.textDecorationLine, colour: s.color };
    }, id);
    const off = await look('sound-switch');
    const disabled = await look('undo');  // nothing to take back at the start
    assert.equal(await page.locator('#undo').getAttribute('aria-disabled'), 'true');
    assert.deepEqual(off, { opacity: '1', border: 'dashed', line: 'line-through', colour: disabled.colour });
    assert.equal(disabled.opacity, '0.4');
    assert.equal(disabled.border, 'solid');
    await context.close();
  });

  test('the buttons hold in every language: one above the other beside the screen, two by two below it, no word broken', { timeout: 180000 }, async () => {
    const languages = readFileSync(join(ROOT, 'po', 'LINGUAS'), 'utf8').split(/\s+/).filter(Boolean);
    for (const [arrangement, viewport, options] of [['beside', { width: 800, height: 500 }, {}],
      ['below', { width: 360, height: 740 }, PHONE]]) {
      for (const language of ['en', ...languages]) {
        const context = await site.browser.newContext({ viewport, ...options, locale: language.replace('_', '-') });
        await context.addInitScript((l) => Object.defineProperty(navigator, 'languages',
          { get: () => [l], configurable: true }), language.replace('_', '-'));
        const page = await context.newPage();
        await page.goto(site.server.url);
        await stateOf(page, 'running');
        await page.locator('#sound-switch').waitFor({ state: 'visible', timeout: 10000 });
        // Each button's place, and whether its word fits on one line of it.
        const boxes = await page.evaluate(() => [...document.querySelectorAll('#buttons .page-button')]
          .map((b) => {
            const box = b.getBoundingClientRect();
            const line = parseFloat(getComputedStyle(b).lineHeight);
            const text = document.createRange();
            text.selectNodeContents(b);
            return { text: b.textContent, top: Math.round(box.top), left: Math.round(box.left),
              lines: Math.round(text.getBoundingClientRect().height / line),
              cut: b.scrollWidth > b.clientWidth + 1 };
          }));
        const shown = `${language} ${arrangement}: ${JSON.stringify(boxes)}`;
        assert.equal(await page.evaluate(() => document.body.dataset.arrangement), arrangement, shown);
        assert.equal(boxes.length, 4, shown);
        const rows = [...new Set(boxes.map((b) => b.top))];
        const columns = [...new Set(boxes.map((b) => b.left))];
        assert.deepEqual([rows.length, columns.length], arrangement === 'beside' ? [4, 1] : [2, 2], shown);
        assert.ok(boxes.every((b) => !b.cut && b.lines === 1), shown);
        await context.close();
      }
    }
  });

  test('without the focus the game stands still under a note that a tap or a key plays on; the About box needs none', { timeout: 90000 }, async () => {
    const { context, page } = await open();
    const note = page.locator('#paused');
    assert.equal(await note.isHidden(), true);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await note.waitFor({ state: 'visible', timeout: 5000 });
    assert.equal(await note.textContent(), TEXT.paused);
    // The note is over the page, not in the game's screen, and lets a tap through to it.
    const [x, y] = await clientPoint(page, squareCentre('d3'));
    assert.equal(await page.evaluate(([x, y]) => document.elementFromPoint(x, y).id, [x, y]), 'screen');
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await note.waitFor({ state: 'hidden', timeout: 5000 });
    await page.keyboard.press('F1');
    await aboutBoxShown(page);
    await page.waitForTimeout(500);
    assert.equal(await note.isHidden(), true, 'no note over the About box');
    await page.keyboard.press('Enter');
    await context.close();
  });

  test('a page the browser freezes stands still as a hidden one does, and plays on when it resumes', { timeout: 90000 }, async () => {
    const { context, page } = await open();
    const note = page.locator('#paused');
    const [x, y] = await clientPoint(page, squareCentre('d3'));
    // Frozen right after a move: the computer's reply waits for the page to resume.
    await page.evaluate(([x, y]) => {
      const pointer = { clientX: x, clientY: y, pointerId: 1, pointerType: 'mouse', button: 0, bubbles: true };
      document.dispatchEvent(new PointerEvent('pointerdown', pointer));
      document.dispatchEvent(new PointerEvent('pointerup', pointer));
      document.dispatchEvent(new Event('freeze'));
    }, [x, y]);
    await note.waitFor({ state: 'visible', timeout: 5000 });
    await page.waitForTimeout(1500);
    const frozen = await boardNow(page);
    assert.notEqual(count(frozen, 'X') + count(frozen, 'O'), 6, `no reply while frozen: ${frozen}`);
    await page.evaluate(() => document.dispatchEvent(new Event('resume')));
    await note.waitFor({ state: 'hidden', timeout: 5000 });
    await answeredBoard(page);
    await context.close();
  });

  test('the page can be zoomed with two fingers; the game\'s screen cannot', { timeout: 90000 }, async () => {
    // Two fingers spread apart around a point: on the page's controls, and on the screen's
    // bottom row (empty squares, so that the first finger plays nothing).
    for (const [where, zooms] of [['side', true], ['screen', false]]) {
      const { context, page } = await open({ viewport: { width: 360, height: 740 }, ...PHONE });
      const viewportMeta = await page.locator('meta[name="viewport"]').getAttribute('content');
      assert.doesNotMatch(viewportMeta, /user-scalable|maximum-scale/);
      assert.deepEqual(await page.evaluate(() => ['body', '#screen'].map((s) =>
        getComputedStyle(document.querySelector(s)).touchAction)), ['manipulation', 'none']);
      const box = await boxOf(page, 'side');
      const [x, y] = where === 'side' ? [(box.left + box.right) / 2, (box.top + box.bottom) / 2] :
        await clientPoint(page, [120, 218]);
      const cdp = await context.newCDPSession(page);
      const touch = (type, spread) => cdp.send('Input.dispatchTouchEvent', { type,
        touchPoints: spread === null ? [] : [{ x: x - spread, y, id: 1 }, { x: x + spread, y, id: 2 }] });
      await touch('touchStart', 20);
      for (let spread = 30; spread <= 120; spread += 10) {
        await touch('touchMove', spread);
        await page.waitForTimeout(16);
      }
      await touch('touchEnd', null);
      await page.waitForTimeout(300);
      const zoom = await page.evaluate(() => window.visualViewport.scale);
      assert.equal(zoom > 1.5, zooms, `pinched on the ${where}, the page's zoom is ${zoom}`);
      assert.equal(await boardNow(page), START);
      await context.close();
    }
  });

  test('the manifest installs a full-screen game held either way, with a maskable icon', { timeout: 30000 }, async () => {
    const manifest = await (await fetch(new URL('manifest.webmanifest', site.server.url))).json();
    assert.equal(manifest.display, 'fullscreen');
    assert.equal(manifest.orientation, 'any');
    const maskable = manifest.icons.filter((icon) => icon.purpose.split(' ').includes('maskable'));
    assert.deepEqual(maskable.map((icon) => [icon.sizes, icon.type]), [['512x512', 'image/png']]);
    const png = Buffer.from(await (await fetch(new URL(maskable[0].src, site.server.url))).arrayBuffer());
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [512, 512]);
    // The README says so.
    const readme = readFileSync(join(ROOT, 'README.md'), 'utf8').replace(/\s+/g, ' ');
    assert.match(readme, /as a full-screen game, held upright or sideways/);
  });
});
