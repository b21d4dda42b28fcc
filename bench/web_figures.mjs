// Figures of the browser version in Chromium, on the local server (tools/web/serve.mjs):
// - the time from navigation to the first frame on the canvas (data-state="running"), five fresh
//   visits, each in a fresh browser context, with the median time of each start-up step that the
//   page marks; beside it, how long an empty page takes to run its first script, which is the
//   browser's own share;
// - the size of the site's files;
// - the CPU that the browser's processes use over 10 s while the game rests on its first screen,
//   beside a blank page, and the part of it in the program's workers.
//   node bench/web_figures.mjs   (after bash scripts/web.sh build; uses tests/web's packages;
//                                 KORVALO_SITE=FOLDER measures another build of the site)
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(join(ROOT, 'tests', 'web', 'package.json'));
const { chromium } = require('playwright-core');
const { CHROMIUM_ARGS, SITE, serve } = await import(join(ROOT, 'tests', 'web', 'web_support.mjs'));
const VISITS = 5;

function siteBytes(folder) {
  let total = 0;
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    total += statSync(path).isDirectory() ? siteBytes(path) : statSync(path).size;
  }
  return total;
}

// CPU ticks (user + system) of the descendants of a process (here the browser's processes and
// the site's server), in all and in the threads of the page's workers.
function treeTicks(pid) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const fields = readFileSync(`/proc/${name}/stat`, 'utf8').replace(/^.*\) /, '').split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push([Number(name), Number(fields[11]) + Number(fields[12])]);
    } catch {
      // a process that ended meanwhile
    }
  }
  const ticks = { all: 0, workers: 0 };
  const walk = (id) => {
    for (const [child, own] of children.get(id) || []) {
      ticks.all += own;
      try {
        for (const task of readdirSync(`/proc/${child}/task`)) {
          const stat = readFileSync(`/proc/${child}/task/${task}/stat`, 'utf8');
          if (!stat.includes('(DedicatedWorker')) continue;
          const fields = stat.replace(/^.*\) /, '').split(' ');
          ticks.workers += Number(fields[11]) + Number(fields[12]);
        }
      } catch {
        // a thread that ended meanwhile
      }
      walk(child);
    }
  };
  walk(pid);
  return ticks;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const server = await serve();
const empty = mkdtempSync(join(tmpdir(), 'korvalo-empty-'));
writeFileSync(join(empty, 'index.html'),
  '<!doctype html><body><script>performance.mark("first script")</script></body>');
const emptyServer = await serve(false, empty);
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });

const times = [];
const steps = new Map();  // step -> ms from navigation, one per visit
const emptyTimes = [];
for (let run = 0; run < VISITS; ++run) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(() => {
    new MutationObserver(() => {
      if (document.body.dataset.state === 'running' && !window.korvaloFirstFrame) {
        window.korvaloFirstFrame = performance.now();
      }
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-state'] });
  });
  await page.goto(server.url);
  await page.waitForFunction(() => window.korvaloFirstFrame !== undefined, null, { timeout: 30000 });
  times.push(await page.evaluate(() => window.korvaloFirstFrame));
  const marks = await page.evaluate(() => [
    ['document received', performance.getEntriesByType('navigation')[0].responseEnd],
    ...performance.getEntriesByType('mark').filter((m) => m.name.startsWith('korvalo: '))
      .map((m) => [m.name.slice(9), m.startTime])]);
  for (const [step, time] of marks) {
    if (!steps.has(step)) steps.set(step, []);
    steps.get(step).push(time);
  }
  await context.close();

  const emptyContext = await browser.newContext();
  const emptyPage = await emptyContext.newPage();
  await emptyPage.goto(emptyServer.url);
  emptyTimes.push(await emptyPage.evaluate(() => performance.getEntriesByName('first script')[0].startTime));
  await emptyContext.close();
}

// At rest: a page with nothing to do, then the game on its first screen.
const ticksPerSecond = 100;
async function idleShare(url, settle) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await settle(page);
  await page.waitForTimeout(3000);
  const before = treeTicks(process.pid);
  await page.waitForTimeout(10000);
  const after = treeTicks(process.pid);
  await context.close();
  return { all: (after.all - before.all) / ticksPerSecond / 10,
    workers: (after.workers - before.workers) / ticksPerSecond / 10 };
}
const blank = await idleShare('about:blank', async () => {});
const game = await idleShare(server.url, (page) =>
  page.waitForFunction(() => document.body.dataset.state === 'running'));

await browser.close();
server.stop();
emptyServer.stop();
rmSync(empty, { recursive: true });

const percent = (share) => `${(100 * share).toFixed(1)}%`;
console.log(`navigation to first frame, ms: ${times.map((t) => t.toFixed(0)).join(' ')}` +
  ` (median ${median(times).toFixed(0)}, max ${Math.max(...times).toFixed(0)})`);
console.log(`  steps, median ms from navigation: ${[...steps]
  .sort((a, b) => median(a[1]) - median(b[1]))
  .map(([step, values]) => `${step} ${median(values).toFixed(0)}`).join(', ')}`);
console.log(`  an empty page runs its first script after, ms: ${emptyTimes.map((t) => t.toFixed(0)).join(' ')}` +
  ` (median ${median(emptyTimes).toFixed(0)})`);
console.log(`site: ${siteBytes(SITE)} bytes in ${SITE}`);
console.log(`idle CPU of the browser's processes over 10 s: blank page ${percent(blank.all)},` +
  ` game at rest ${percent(game.all)} of one core (the program's workers ${percent(game.workers)})`);
