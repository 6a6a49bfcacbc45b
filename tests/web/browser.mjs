// Starts Debian's chromium headless through playwright-core (from web/node_modules; it never
// downloads a browser) and opens the built statistics page in it.
import { createRequire } from 'node:module';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const require = createRequire(new URL('../../web/package.json', import.meta.url));
const { chromium } = require('playwright-core');

export const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
// The folder of the built page: the executables' folder, stats.html with its stats/ beside it.
export const PAGE_DIR = process.env.STATS_PAGE_DIR || new URL('../../build/bin', import.meta.url).pathname;

// fileAccess: whether local pages may read local files, as in the program's web view; without
// it chromium behaves like a browser in which the page was opened by hand.
export async function launchBrowser({ fileAccess = true } = {}) {
  const home = mkdtempSync(join(tmpdir(), 'stats-page-home-'));
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      ...(fileAccess ? ['--allow-file-access-from-files'] : [])],
    env: { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, 'config'), XDG_CACHE_HOME: join(home, 'cache'), XDG_DATA_HOME: join(home, 'data') },
  });
  browser.on('disconnected', () => rmSync(home, { recursive: true, force: true }));
  return browser;
}

export function pageUrl(dataPath, pageDir = PAGE_DIR) {
  const url = pathToFileURL(join(pageDir, 'stats.html')).href;
  return dataPath === undefined ? url : url + '?data=' + encodeURIComponent(dataPath);
}

// Opens the page and waits until it shows figures or a problem. locale: the browser's language
// (navigator.languages), English unless given.
export async function openPage(browser, url, { now, timezoneId = 'UTC', locale = 'en-US', viewport = { width: 1280, height: 900 } } = {}) {
  const context = await browser.newContext({ timezoneId, locale, viewport, acceptDownloads: true });
  const page = await context.newPage();
  if (now !== undefined) await page.clock.setFixedTime(now);
  const seen = { requests: [], errors: [], dialogs: [] };
  page.on('request', (request) => seen.requests.push(request.url()));
  page.on('pageerror', (error) => seen.errors.push(error.message));
  page.on('dialog', (dialog) => { seen.dialogs.push(dialog.message()); dialog.dismiss(); });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.state !== 'loading', null, { timeout: 60000 });
  return { page, context, seen };
}
