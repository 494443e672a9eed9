// node web_first_paint.mjs URL LOADS — the page's first paint in the
// system's Chromium: each load in a browser of its own with a fresh
// profile (nothing cached, no service worker yet), timed from the page's
// start to the first frame that shows the main window. Prints each, then the median and the slowest, in ms.
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, loads] = [process.argv[2], Number(process.argv[3] || 10)];
const times = [];
for (let i = 0; i < loads; i++) {
  const profile = mkdtempSync(join(tmpdir(), 'vellix-chromium-'));
  const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--disable-gpu', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args,
                                           userDataDir: profile });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.vellixFirstPaint !== undefined, { timeout: 60000 });
    times.push(await page.evaluate(() => window.vellixFirstPaint));
  } finally {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  }
}
times.sort((a, b) => a - b);
console.log(`loads: ${times.map(Math.round).join(' ')}`);
console.log(`median ${Math.round(times[Math.floor(times.length / 2)])} slowest ${Math.round(times[times.length - 1])}`);
