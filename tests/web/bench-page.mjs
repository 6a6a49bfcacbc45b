#!/usr/bin/env node
// Benchmark of the statistics page on ten years of data: generates the heavy data file (2000 tasks
// with 100 intervals each, 3650 daily records), turns it into what the statistics viewer hands the
// page (horalog-export --statistics, the same text), opens the built page on it in headless chromium and
// prints, over several loads, the time from navigation to the first complete render (painted) and
// the time of each change of range (figures computed, page redrawn and painted).
//
//   node tests/web/bench-page.mjs [--runs N] [--tasks N] [--counts N] [--days N]
//
// The page must be built first (cmake --build <build dir>); STATS_PAGE_DIR names its folder
// (default build/bin). Times on a busy machine vary a lot: the load average is printed with them, and
// so is the CPU time chromium's processes spent until the first render, which varies much less.
//
// Chromium is driven over its DevTools pipe with the few commands needed here and no other: a
// driver that watches the network (as playwright does) makes chromium keep and decode a copy of the
// 14 MB response, which the program's web view never does and which would be measured with the page.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { loadavg, tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CHROMIUM, PAGE_DIR, pageUrl } from './browser.mjs';

const RANGES = [['7d', 'last 7 days'], ['12m', 'last 12 months'], ['all', 'all (10 years)'], ['custom', 'two dates (8 years)'], ['30d', 'last 30 days']];

function options(argv) {
  const result = { runs: 5, generator: [] };
  for (let i = 0; i < argv.length; i += 2) {
    if (argv[i] === '--runs') result.runs = Number(argv[i + 1]);
    else if (['--tasks', '--counts', '--days'].includes(argv[i])) result.generator.push(argv[i], argv[i + 1]);
    else throw new Error(`unknown option ${argv[i]}`);
  }
  return result;
}

// Headless chromium with the DevTools protocol on file descriptors 3 (commands) and 4 (replies),
// messages separated by NUL bytes.
class Chromium {
  constructor(profile) {
    this.process = spawn(CHROMIUM, ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--allow-file-access-from-files', `--user-data-dir=${profile}`,
      '--remote-debugging-pipe', '--window-size=1280,760', 'about:blank'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
    this.nextId = 1;
    this.waiting = new Map();
    let buffered = '';
    this.process.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffered.slice(0, end));
        buffered = buffered.slice(end + 1);
        const waiter = this.waiting.get(message.id);
        if (!waiter) continue;
        this.waiting.delete(message.id);
        if (message.error) waiter.reject(new Error(message.error.message));
        else waiter.resolve(message.result);
      }
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.process.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }

  async openTab() {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return {
      navigate: (url) => this.send('Page.navigate', { url }, sessionId),
      // Evaluates an expression in the page, awaiting it when it is a promise.
      evaluate: async (expression) => {
        const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true }, sessionId);
        if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
        return result.value;
      },
      close: () => this.send('Target.closeTarget', { targetId }),
    };
  }

  // CPU seconds used so far by each of chromium's processes: { id: { type, cpuTime } }.
  async cpuSeconds() {
    const { processInfo } = await this.send('SystemInfo.getProcessInfo');
    return Object.fromEntries(processInfo.map((process) => [process.id, process]));
  }

  async close() {
    const exited = new Promise((resolve) => this.process.once('exit', resolve));
    this.send('Browser.close').catch(() => {});
    await exited;
  }
}

// Waits in the page until a condition holds, polling every 20 ms.
const until = (condition) => `new Promise((resolve) => { const check = () => (${condition}) ? resolve(true) : setTimeout(check, 20); check(); })`;

// Chooses a range as a person does with the select (and the date fields) and returns how long the
// page took from the change to the painted result.
async function changeRange(tab, choice) {
  const before = await tab.evaluate("performance.getEntriesByName('range-change').length");
  await tab.evaluate(`(() => {
    const fire = (id, value) => { const input = document.getElementById(id); input.value = value; input.dispatchEvent(new Event('change')); };
    fire('range-select', '${choice}');
    if ('${choice}' === 'custom') { fire('range-from', '2019-01-01'); }
  })()`);
  const changes = choice === 'custom' ? 2 : 1;
  await tab.evaluate(until(`performance.getEntriesByName('range-change').length >= ${before + changes}`));
  return tab.evaluate("performance.getEntriesByName('range-change').at(-1).duration");
}

async function oneLoad(browser, url) {
  const tab = await browser.openTab();
  try {
    const cpuBefore = await browser.cpuSeconds();
    await tab.navigate(url);
    await tab.evaluate(until("document.documentElement && ['ready', 'problem'].includes(document.documentElement.dataset.state)"));
    const state = await tab.evaluate('document.documentElement.dataset.state');
    await tab.evaluate(until("performance.getEntriesByName('first-render').length > 0 || document.documentElement.dataset.state === 'problem'"));
    if (state !== 'ready') throw new Error(`the page shows no figures: ${await tab.evaluate("document.getElementById('problem-text').textContent")}`);
    const cpuAfter = await browser.cpuSeconds();
    // What each kind of process spent in between; a process started since counts from zero.
    const cpu = (type) => 1000 * Object.entries(cpuAfter).filter(([, p]) => p.type === type)
      .reduce((sum, [id, p]) => sum + p.cpuTime - (cpuBefore[id]?.cpuTime ?? 0), 0);
    const figures = await tab.evaluate(`({
      read: performance.getEntriesByName('data-read')[0].startTime,
      indexed: performance.getEntriesByName('data-indexed')[0].startTime,
      rendered: performance.getEntriesByName('first-render')[0].duration,
    })`);
    figures.rendererCpu = cpu('renderer');
    figures.browserCpu = cpu('browser');
    for (const [choice] of RANGES) figures[choice] = await changeRange(tab, choice);
    await changeRange(tab, 'all');
    figures.csv = await tab.evaluate(`(() => {
      const start = performance.now();
      document.getElementById('csv-button').click();
      return performance.now() - start;
    })()`);
    return figures;
  } finally {
    await tab.close();
  }
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (value) => `${Math.round(value)} ms`.padStart(8);
const load = () => loadavg().map((l) => l.toFixed(2)).join(' ');

const settings = options(process.argv.slice(2));
const dir = mkdtempSync(join(tmpdir(), 'stats-page-bench-'));
const browser = new Chromium(join(dir, 'profile'));
try {
  const xmlPath = join(dir, 'Horalog.xml');
  const dataPath = join(dir, 'statistics.json');
  const generator = fileURLToPath(new URL('../../tools/make-heavy-datafile.mjs', import.meta.url));
  console.log(execFileSync(process.execPath, [generator, xmlPath, ...settings.generator], { encoding: 'utf8' }).trim());
  writeFileSync(dataPath, execFileSync(join(PAGE_DIR, 'horalog-export'), ['--statistics', xmlPath], { maxBuffer: 1 << 30 }));
  console.log(`data file: ${(statSync(xmlPath).size / 1e6).toFixed(1)} MB, the viewer's data ${(statSync(dataPath).size / 1e6).toFixed(1)} MB; load average before: ${load()}`);

  await oneLoad(browser, pageUrl(dataPath)); // warms the disk cache and chromium
  const runs = [];
  for (let i = 0; i < settings.runs; i++) runs.push(await oneLoad(browser, pageUrl(dataPath)));

  const rows = [
    ['data file read (since navigation)', 'read'],
    ['data read and indexed (since navigation)', 'indexed'],
    ['first complete render, painted (since navigation)', 'rendered'],
    ['  CPU time until then: the page\'s renderer process', 'rendererCpu'],
    ['  CPU time until then: the browser process (file read)', 'browserCpu'],
    ...RANGES.map(([choice, label]) => [`change of range to ${label}`, choice]),
    ['CSV of all 200,000 intervals built', 'csv'],
  ];
  console.log(`\n${settings.runs} loads, median and best:`);
  for (const [label, key] of rows) {
    const values = runs.map((run) => run[key]);
    console.log(`  ${label.padEnd(52)} ${ms(median(values))} ${ms(Math.min(...values))}`);
  }
  console.log(`load average after: ${load()}`);
} finally {
  await browser.close();
  rmSync(dir, { recursive: true, force: true });
}
