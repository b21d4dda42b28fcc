// Figures of the browser version in Chromium: the time from navigation to the first frame on the
// canvas (five fresh visits, each in a fresh browser context, on the local server) with the
// times of the start-up's steps that the page marks, the size of the site's files, and the CPU
// that the browser's processes use while the game rests on its first screen, beside a blank page.
//   node bench/web_figures.mjs   (after bash scripts/web.sh build; uses tests/web's packages;
//                                 KORVALO_SITE=FOLDER measures another build of the site)
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = join(dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(join(ROOT, 'tests', 'web', 'package.json'));
const { chromium } = require('playwright-core');
const { CHROMIUM_ARGS, SITE, serve } = await import(join(ROOT, 'tests', 'web', 'web_support.mjs'));

function siteBytes(folder) {
  let total = 0;
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    total += statSync(path).isDirectory() ? siteBytes(path) : statSync(path).size;
  }
  return total;
}

// CPU ticks (user + system) of all the descendants of a process: here the browser's processes
// and the site's server.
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
  let ticks = 0;
  const walk = (id) => {
    for (const [child, own] of children.get(id) || []) {
      ticks += own;
      walk(child);
    }
  };
  walk(pid);
  return ticks;
}

const server = await serve();
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS });
const pid = process.pid;

const times = [];
const steps = new Map();  // step -> ms from navigation, one per visit
for (let run = 0; run < 5; ++run) {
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
}

// At rest: a page with nothing to do, then the game on its first screen.
const ticksPerSecond = 100;
async function idleShare(url, settle) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
  await settle(page);
  await page.waitForTimeout(3000);
  const before = treeTicks(pid);
  await page.waitForTimeout(10000);
  const share = (treeTicks(pid) - before) / ticksPerSecond / 10;
  await context.close();
  return share;
}
const blank = await idleShare('about:blank', async () => {});
const game = await idleShare(server.url, (page) =>
  page.waitForFunction(() => document.body.dataset.state === 'running'));

await browser.close();
server.stop();

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sorted = [...times].sort((a, b) => a - b);
console.log(`navigation to first frame, ms: ${times.map((t) => t.toFixed(0)).join(' ')}` +
  ` (median ${sorted[2].toFixed(0)}, max ${sorted[4].toFixed(0)})`);
console.log(`  steps, median ms from navigation: ${[...steps].sort((a, b) => median(a[1]) - median(b[1]))
  .map(([step, values]) => `${step} ${median(values).toFixed(0)}`).join(', ')}`);
console.log(`site: ${siteBytes(SITE)} bytes in ${SITE}`);
console.log(`idle CPU of the browser's processes over 10 s: blank page ${(100 * blank).toFixed(1)}%,` +
  ` game at rest ${(100 * game).toFixed(1)}% of one core`);
