// The page in the system's Chromium, through the DevTools protocol
// (puppeteer-core): node drive.mjs URL FACTS.json OUT_DIR. Prints one line
// a check, "PASS what" or "FAIL what: why", then "N passed, N failed";
// exits 1 on a failure. Leaves the window's pictures (main-1x.png,
// main-2x.png) in OUT_DIR.
import puppeteer from 'puppeteer-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { readFileSync } from 'node:fs';

const [url, factsFile, outDir] = process.argv.slice(2);
const facts = JSON.parse(readFileSync(factsFile, 'utf8'));
// The first paint comes within this time of the page's start: a loose
// bound for a busy machine (./dev bench measures it against its goal).
const firstPaintLimitMs = 5000;

let passed = 0, failed = 0;
const check = (what, ok, why = '') => {
  if (ok) { passed++; console.log(`PASS ${what}`); } else { failed++; console.log(`FAIL ${what}: ${why}`); }
};

const profile = mkdtempSync(join(tmpdir(), 'vellix-chromium-'));
const args = ['--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
              '--disable-gpu', '--force-device-scale-factor=1', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0)
  args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args, userDataDir: profile });
const errors = [];
try {
  const origin = new URL(url).origin;
  await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write',
                                                                     'clipboard-sanitized-write']);
  const page = await browser.newPage();
  page.on('pageerror', error => errors.push(String(error)));
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  await page.setViewport({ width: 1024, height: 768, deviceScaleFactor: 1 });
  await page.goto(url, { waitUntil: 'load' });

  await page.waitForFunction(() => window.vellixFirstPaint !== undefined, { timeout: 60000 });
  const firstPaint = await page.evaluate(() => window.vellixFirstPaint);
  check(`first paint within ${firstPaintLimitMs} ms`, firstPaint <= firstPaintLimitMs, `${Math.round(firstPaint)} ms`);
  console.log(`first paint: ${Math.round(firstPaint)} ms`);
  check('page title is the caption', (await page.title()) === facts.mainTitle, await page.title());

  // The shown windows: their titles and client areas, in CSS pixels.
  const shown = () => page.evaluate(() => [...document.querySelector('#qt-shadow-container').shadowRoot.querySelectorAll('.qt-window')]
    .filter(w => getComputedStyle(w).display !== 'none' && w.getBoundingClientRect().width > 0)
    .map(w => {
      const r = w.querySelector('.qt-window-contents').getBoundingClientRect();
      return { title: w.querySelector('.window-name')?.textContent ?? '', x: r.x, y: r.y, width: r.width,
               height: r.height };
    }));
  const settle = () => page.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
  let windows = await shown();
  const main = windows.find(w => w.title === facts.mainTitle);
  check('the main window is shown with its caption', main !== undefined, JSON.stringify(windows));
  if (!main)
    throw new Error('no main window');
  check(`the main window is ${facts.mainSize.join('x')}`,
        main.width === facts.mainSize[0] && main.height === facts.mainSize[1], `${main.width}x${main.height}`);

  const centre = name => {
    const [x, y, w, h] = facts.controls[name].map(v => v / facts.twipsPerPixel);
    return [main.x + x + w / 2, main.y + y + h / 2];
  };
  const click = async name => { const [x, y] = centre(name); await page.mouse.click(x, y); await settle(); };
  const chord = async (key) => {
    await page.keyboard.down('Control'); await page.keyboard.press(key); await page.keyboard.up('Control'); await settle();
  };
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  const copyOf = async name => {
    await page.evaluate(() => navigator.clipboard.writeText(''));
    await click(name); await chord('KeyA'); await chord('KeyC');
    for (let i = 0; i < 40; i++) {
      const text = await clipboard();
      if (text) return text;
      await new Promise(r => setTimeout(r, 50));
    }
    return '';
  };
  const typeInto = async (name, text) => {
    await click(name); await chord('KeyA'); await page.keyboard.press('Backspace');
    await page.keyboard.type(text); await settle();
  };

  // The picture of the main window as it opens, at 1x.
  await settle();
  await page.screenshot({ path: join(outDir, 'main-1x.png'),
                          clip: { x: main.x, y: main.y, width: main.width, height: main.height } });

  // The keyboard goes where the design puts it: into Name as the window
  // opens, and by Tab to the control after it in the tab order.
  await page.keyboard.type('first'); await page.keyboard.press('Tab'); await page.keyboard.type('second');
  await settle();
  check('typing as the window opens goes into Name', (await copyOf(facts.role.NameBox)) === 'first',
        JSON.stringify(await clipboard()));
  check('Tab goes on to the next box of the tab order', (await copyOf(facts.tabOrder[1])) === 'second',
        JSON.stringify(await clipboard()));

  const name = 'Vellix in the browser';
  await typeInto(facts.role.NameBox, name);
  check('text typed into Name copies to the browser\'s clipboard', (await copyOf(facts.role.NameBox)) === name,
        JSON.stringify(await clipboard()));

  const pasted = 'pasted from the browser';
  await page.evaluate(text => navigator.clipboard.writeText(text), pasted);
  await click(facts.role.NameBox); await chord('KeyA'); await chord('KeyV');
  check('a paste from the browser\'s clipboard arrives', (await copyOf(facts.role.NameBox)) === pasted,
        JSON.stringify(await clipboard()));

  // An input method's composition, as the browser hands it on: shown
  // while composing, then committed.
  const box = facts.tabOrder[2];
  await typeInto(box, 'caf');
  const cdp = await page.createCDPSession();
  await cdp.send('Input.imeSetComposition', { text: 'e', selectionStart: 1, selectionEnd: 1 });
  await settle();
  await cdp.send('Input.insertText', { text: '\u00e9' });
  await settle();
  check('an input method\'s composition commits', (await copyOf(box)) === 'caf\u00e9', JSON.stringify(await clipboard()));

  const address = 'https://example.org/~me?a=1&b="2"', caption = 'My <b>page</b>';
  await typeInto(facts.role.WebAddressBox, address);
  await typeInto(facts.role.WebCaptionBox, caption);
  await click(facts.role.MakeWebLinkButton);
  const link = await copyOf(facts.role.WebLinkCodeBox);
  const expected = '< a href= ' + address + ' >' + caption + '< /a>';
  check('Make Link! gives the web link', link === expected, JSON.stringify(link));

  // What is typed into the box after Clear Code is all it holds.
  await click(facts.role.ClearWebLinkCodeButton);
  await click(facts.role.WebLinkCodeBox); await page.keyboard.type('x');
  check('Clear Code empties the Link Code box', (await copyOf(facts.role.WebLinkCodeBox)) === 'x',
        JSON.stringify(await clipboard()));

  await click(facts.role.AboutButton);
  await page.waitForFunction(title => [...document.querySelector('#qt-shadow-container').shadowRoot.querySelectorAll('.qt-window')].some(
    w => getComputedStyle(w).display !== 'none' && w.querySelector('.window-name')?.textContent === title),
    { timeout: 10000 }, facts.aboutTitle).catch(() => {});
  windows = await shown();
  check('About opens in place of the main window',
        windows.length === 1 && windows[0].title === facts.aboutTitle, JSON.stringify(windows.map(w => w.title)));
  await page.keyboard.press('Escape');
  await page.waitForFunction(title => [...document.querySelector('#qt-shadow-container').shadowRoot.querySelectorAll('.qt-window')].some(
    w => getComputedStyle(w).display !== 'none' && w.querySelector('.window-name')?.textContent === title),
    { timeout: 10000 }, facts.mainTitle).catch(() => {});
  windows = await shown();
  check('Escape closes About and the main window shows again',
        windows.length === 1 && windows[0].title === facts.mainTitle, JSON.stringify(windows.map(w => w.title)));

  // A screen reader's mirror of the controls: once enabled, the buttons
  // carry their names, and a box its name once it has had the focus.
  const shadow = "document.querySelector('#qt-shadow-container').shadowRoot";
  await page.evaluate(`${shadow}.querySelector('.hidden-visually-read-by-screen-reader').click()`);
  await settle();
  await click(facts.role.NameBox);
  const mirrored = await page.evaluate(`(() => {
    const of = name => ${shadow}.querySelector('[id$="Form1.ClientArea.' + name + '"]');
    return { box: of('${facts.role.NameBox}')?.getAttribute('aria-label'),
             button: of('${facts.role.AboutButton}')?.textContent };
  })()`);
  check('the screen reader\'s mirror names Name and About', mirrored.box === 'Name' && mirrored.button === 'About',
        JSON.stringify(mirrored));

  // The page around the program: its icon and manifest, and its start
  // offline once its service worker has kept the files.
  const manifest = await page.evaluate(async () => {
    const icon = document.querySelector('link[rel="icon"]')?.href;
    const answer = await fetch('manifest.webmanifest');
    return { icon: icon && (await fetch(icon)).ok, ...(await answer.json()) };
  });
  check('the page has its icon and a manifest named for the program',
        manifest.icon === true && manifest.name === facts.mainTitle && manifest.icons?.length > 0,
        JSON.stringify(manifest));
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  const offline = await page.waitForFunction(() => window.vellixFirstPaint !== undefined, { timeout: 30000 })
                    .then(() => true, () => false);
  check('the page starts again offline', offline);
  await page.setOfflineMode(false);

  // The same window at a device pixel ratio of 2.
  const sharp = await browser.newPage();
  sharp.on('pageerror', error => errors.push(String(error)));
  await sharp.setViewport({ width: 1024, height: 768, deviceScaleFactor: 2 });
  await sharp.goto(url, { waitUntil: 'load' });
  await sharp.waitForFunction(() => window.vellixFirstPaint !== undefined, { timeout: 60000 });
  await sharp.evaluate(() => new Promise(r => setTimeout(r, 300)));
  const at2 = await sharp.evaluate(() => {
    const r = document.querySelector('#qt-shadow-container').shadowRoot.querySelector('.qt-window .qt-window-contents').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  await sharp.screenshot({ path: join(outDir, 'main-2x.png'), clip: at2 });

  check('no page error', errors.length === 0, errors.join(' | '));
} catch (error) {
  check('the page is driven to the end', false, String(error));
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
