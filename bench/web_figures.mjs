// Figures of the browser version in Chromium, side by side in one run, each the median of ROUNDS
// rounds, on the local server (tools/web/serve.mjs):
// - the first real picture: ms from navigation to the first picture on the canvas that is not
//   black (a wrapped putImageData looks at the board's middle), for the game and for the smallest
//   threaded WebAssembly program (bench/minimal), beside the time an empty page runs its first
//   script; once as it is and once with the page's thread slowed four times (CDP
//   Emulation.setCPUThrottlingRate). For the game also when the page says data-state="running",
//   and the median time of each start-up step it marks;
// - the CPU of all the browser's processes (their threads' time on a processor, from
//   /proc/*/task/*/schedstat) over windows of REST_MS (the local servers, which stand in for the
//   site's host and are not on the player's machine, are counted apart), as percent of one core: a blank page, the
//   smallest threaded program at rest, the game on its first screen, the game after moves with
//   their sounds, the game hidden (the page's visibility set to hidden, as behind another tab) and
//   frozen (CDP Page.setWebLifecycleState); each beside the blank page, with the share of the
//   program's workers and how often a second they wake (their voluntary context switches);
// - the size of the site's files.
//   node bench/web_figures.mjs [--threads]
//     (after bash scripts/web.sh build; uses tests/web's packages; KORVALO_SITE=FOLDER measures
//     another build of the site, KORVALO_MINIMAL=FOLDER another smallest program; --threads adds,
//     for each case at rest, where its CPU went: the busiest threads by process type and name,
//     with their wake-ups a second, over all its windows)
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(join(ROOT, 'tests', 'web', 'package.json'));
const { chromium } = require('playwright-core');
const { CHROMIUM_ARGS, SITE, serve } = await import(join(ROOT, 'tests', 'web', 'web_support.mjs'));
const MINIMAL = process.env.KORVALO_MINIMAL || join(ROOT, 'build-web', 'minimal');
const ROUNDS = 5;
const REST_MS = 4000;
const BY_THREAD = process.argv.includes('--threads');
// A page just shown is not at rest yet: its service worker copies the site into its cache, and
// for some twenty seconds the browser compiles the program's hot functions again at its top tier
// as they turn hot (a trace shows wasm.TopTierCompilation 10 to 22 s after the first screen).
// The windows begin this long after the page is where its case leaves it (KORVALO_SETTLE_MS
// overrides, to measure that aftermath too).
const SETTLE_MS = Number(process.env.KORVALO_SETTLE_MS || 30000);

function siteBytes(folder) {
  let total = 0;
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    total += statSync(path).isDirectory() ? siteBytes(path) : statSync(path).size;
  }
  return total;
}

// Nanoseconds on a processor of every thread of the descendants of a process (the browser's
// processes), in all and in the page's workers, and apart those of the sites' servers (`servers`,
// their process ids); with the workers' voluntary context switches, and, by "process type thread
// name" (a renderer's "DedicatedWorker"), each group's nanoseconds and switches.
function treeCpu(pid, servers) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const fields = readFileSync(`/proc/${name}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch {
      // a process that ended meanwhile
    }
  }
  const cpu = { all: 0, workers: 0, servers: 0, wakes: 0, groups: new Map() };
  const walk = (id, server) => {
    for (const child of children.get(id) || []) {
      const isServer = server || servers.includes(child);
      try {
        const type = (readFileSync(`/proc/${child}/cmdline`, 'utf8').match(/--type=([a-z-]+)/) ||
          [null, 'browser'])[1];
        for (const task of readdirSync(`/proc/${child}/task`)) {
          const ns = Number(readFileSync(`/proc/${child}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
          if (isServer) {
            cpu.servers += ns;
            continue;
          }
          cpu.all += ns;
          const name = readFileSync(`/proc/${child}/task/${task}/comm`, 'utf8').trim();
          const status = readFileSync(`/proc/${child}/task/${task}/status`, 'utf8');
          const switches = Number(status.match(/^voluntary_ctxt_switches:\s+(\d+)/m)[1]);
          if (name.startsWith('DedicatedWorker')) {
            cpu.workers += ns;
            cpu.wakes += switches;
          }
          const group = cpu.groups.get(`${type} ${name}`) || { ns: 0, switches: 0 };
          group.ns += ns;
          group.switches += switches;
          cpu.groups.set(`${type} ${name}`, group);
        }
      } catch {
        // a thread that ended meanwhile
      }
      walk(child, isServer);
    }
  };
  walk(pid, false);
  return cpu;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Records when the page first puts a picture on a canvas that is not black in its middle.
function watchPictures() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const middle = ((image.height >> 1) * image.width + (image.width >> 1)) * 4;
    const d = image.data;
    if (window.firstPicture === undefined && d[middle] + d[middle + 1] + d[middle + 2] > 0) {
      window.firstPicture = performance.now();
    }
    return put.call(this, image, ...rest);
  };
  new MutationObserver(() => {
    if (document.body && document.body.dataset.state === 'running' && !window.running) {
      window.running = performance.now();
    }
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
}

const game = await serve();
const minimal = await serve(false, MINIMAL);
const empty = mkdtempSync(join(tmpdir(), 'korvalo-empty-'));
writeFileSync(join(empty, 'index.html'),
  '<!doctype html><body><script>performance.mark("first script")</script></body>');
const emptyServer = await serve(false, empty);
const servers = [game.pid, minimal.pid, emptyServer.pid];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });

async function visit(url, throttle, measure) {
  const context = await browser.newContext();
  const page = await context.newPage();
  if (throttle > 1) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  }
  await page.addInitScript(watchPictures);
  await page.goto(url);
  const result = await measure(page);
  await context.close();
  return result;
}

const starts = {};
for (const throttle of [1, 4]) {
  const figures = { game: [], running: [], minimal: [], empty: [], steps: new Map() };
  for (let round = 0; round < ROUNDS; ++round) {
    await visit(game.url, throttle, async (page) => {
      await page.waitForFunction(() => window.firstPicture !== undefined && window.running,
        null, { timeout: 30000 });
      figures.game.push(await page.evaluate(() => window.firstPicture));
      figures.running.push(await page.evaluate(() => window.running));
      const marks = await page.evaluate(() => [
        ['document received', performance.getEntriesByType('navigation')[0].responseEnd],
        ...performance.getEntriesByType('mark').filter((m) => m.name.startsWith('korvalo: '))
          .map((m) => [m.name.slice(9), m.startTime])]);
      for (const [step, time] of marks) {
        if (!figures.steps.has(step)) figures.steps.set(step, []);
        figures.steps.get(step).push(time);
      }
    });
    await visit(minimal.url, throttle, async (page) => {
      await page.waitForFunction(() => window.firstPicture !== undefined, null, { timeout: 30000 });
      figures.minimal.push(await page.evaluate(() => window.firstPicture));
    });
    await visit(emptyServer.url, throttle, async (page) => {
      figures.empty.push(await page.evaluate(() =>
        performance.getEntriesByName('first script')[0].startTime));
    });
  }
  starts[throttle] = figures;
}

// The CPU while a page rests as `settle` left it: ROUNDS windows, each as percent of one core.
// A settle may hand back a check, called after the windows, that says how the page really was.
async function restingCpu(url, settle, keepWindows = false) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(watchPictures);
  if (url) await page.goto(url);
  const check = await settle(page, context);
  await new Promise((r) => setTimeout(r, SETTLE_MS));
  const all = [];
  const workers = [];
  const serving = [];
  const wakes = [];
  const groups = new Map();  // over all the windows: nanoseconds, switches
  let windowsNs = 0;
  for (let round = 0; round < ROUNDS; ++round) {
    const before = treeCpu(process.pid, servers);
    const started = process.hrtime.bigint();
    await new Promise((r) => setTimeout(r, REST_MS));
    const after = treeCpu(process.pid, servers);
    const ns = Number(process.hrtime.bigint() - started);
    all.push((100 * (after.all - before.all)) / ns);
    workers.push((100 * (after.workers - before.workers)) / ns);
    serving.push((100 * (after.servers - before.servers)) / ns);
    wakes.push(((after.wakes - before.wakes) * 1e9) / ns);
    windowsNs += ns;
    for (const [name, group] of after.groups) {
      const was = before.groups.get(name) || { ns: 0, switches: 0 };
      const sum = groups.get(name) || { ns: 0, switches: 0 };
      sum.ns += group.ns - was.ns;
      sum.switches += group.switches - was.switches;
      groups.set(name, sum);
    }
  }
  const note = typeof check === 'function' ? await check() : '';
  await context.close();
  const threads = [...groups].sort((a, b) => b[1].ns - a[1].ns).slice(0, 6)
    .map(([name, g]) => `${name} ${(100 * g.ns / windowsNs).toFixed(3)} ` +
      `(${(g.switches * 1e9 / windowsNs).toFixed(1)}/s)`);
  return { all: median(all), workers: median(workers), servers: median(serving), wakes: median(wakes),
    windows: keepWindows ? all : undefined, threads, note };
}

const pictureShown = (page) => page.waitForFunction(() => window.firstPicture !== undefined,
  null, { timeout: 30000 });
const gameShown = async (page) => {
  await pictureShown(page);
  await page.waitForFunction(() => /you may move here/.test(
    document.getElementById('board')?.textContent || ''), null, { timeout: 30000 });
};
// Three moves of the user's, by the keyboard's cursor, each with the computer's reply, after a
// tap that lets the page make sounds.
const afterMoves = async (page) => {
  await gameShown(page);
  await page.mouse.click(2, 2);
  for (let move = 0; move < 3; ++move) {
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(2500);
  }
};
const hidden = async (page) => {
  await gameShown(page);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
};
// Frozen, the page runs no timer: a page timer counts on through the windows when the browser
// does not freeze the page after all (a headless one leaves a visible page running), and the
// figure then says so.
const frozen = async (page, context) => {
  await gameShown(page);
  await page.evaluate(() => {
    window.benchTicks = 0;
    setInterval(() => { window.benchTicks += 1; }, 250);
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Page.setWebLifecycleState', { state: 'frozen' });
  const frozenAt = Date.now();
  return async () => {
    await cdp.send('Page.setWebLifecycleState', { state: 'active' });
    const ticks = await page.evaluate(() => window.benchTicks);
    const seconds = (Date.now() - frozenAt) / 1000;
    return ticks > seconds ? `, not frozen: its 250 ms timer ran ${ticks} times in ${seconds.toFixed(0)} s` : '';
  };
};

// The blank page is measured first and last, its windows taken together: the browser's own
// work at rest drifts over a run.
const blankFirst = await restingCpu('about:blank', async () => {}, true);
const rest = {
  minimal: await restingCpu(minimal.url, pictureShown),
  first: await restingCpu(game.url, gameShown),
  moves: await restingCpu(game.url, afterMoves),
  hidden: await restingCpu(game.url, hidden),
  frozen: await restingCpu(game.url, frozen),
};
const blankLast = await restingCpu('about:blank', async () => {}, true);
rest.blank = { all: median([...blankFirst.windows, ...blankLast.windows]), workers: 0, wakes: 0,
  threads: blankLast.threads };

await browser.close();
game.stop();
minimal.stop();
emptyServer.stop();
rmSync(empty, { recursive: true });

const ms = (values) => `${median(values).toFixed(0)} (${values.map((t) => t.toFixed(0)).join(' ')})`;
for (const [throttle, f] of Object.entries(starts)) {
  const slowed = throttle === '1' ? 'as it is' : `the page's thread slowed ${throttle}x`;
  console.log(`first real picture, ms after navigation, median (rounds), ${slowed}:`);
  console.log(`  game ${ms(f.game)}; its data-state="running" ${ms(f.running)}`);
  console.log(`  smallest threaded program ${ms(f.minimal)}; empty page's first script ${ms(f.empty)}`);
  console.log(`  the game's steps, median ms: ${[...f.steps]
    .sort((a, b) => median(a[1]) - median(b[1]))
    .map(([step, values]) => `${step} ${median(values).toFixed(0)}`).join(', ')}`);
}
console.log(`site: ${siteBytes(SITE)} bytes in ${SITE}`);
const points = (share) => share.toFixed(2);
console.log(`CPU at rest, % of one core, median of ${ROUNDS} windows of ${REST_MS / 1000} s ` +
  `from ${SETTLE_MS / 1000} s after the page is set ` +
  `(over the blank page; the program's workers; the local server, not counted):`);
console.log(`  blank page ${points(rest.blank.all)} (first ${points(median(blankFirst.windows))},` +
  ` last ${points(median(blankLast.windows))})`);
if (BY_THREAD) console.log(`    busiest threads (the last), % (wake-ups a second): ${rest.blank.threads.join('; ')}`);
for (const [name, label] of [['minimal', 'smallest threaded program'], ['first', 'game, first screen'],
  ['moves', 'game after moves with sounds'], ['hidden', 'game hidden'], ['frozen', 'game frozen']]) {
  const r = rest[name];
  console.log(`  ${label} ${points(r.all)} (+${points(r.all - rest.blank.all)}; workers ` +
    `${points(r.workers)}, waking ${r.wakes.toFixed(0)} times a second; the local server apart ` +
    `${points(r.servers)}${r.note})`);
  if (BY_THREAD) console.log(`    busiest threads, % (wake-ups a second): ${r.threads.join('; ')}`);
}
