#!/usr/bin/env node
// Stands in for the desktop's opener ("xdg-open <address>") in the browser sign-in tests: it
// opens the address in the system's chromium, headless, and plays the user on the sign-in
// provider's page. What it saw goes to the JSON file BROWSER_REPORT (appended, one object per
// line): every address the browser went to, the status and text of the page it landed on, a
// screenshot, and whether a local file it was handed was the user's own and private.
//
//   BROWSER_ACTION    signin (default) | cancel | mistype (a wrong password first) |
//                     twice (signs in, then loads the return again) | forge (signs in, then
//                     loads the return with another state) | visit (only follows the address
//                     to wherever it leads) | stay (opens the provider's form and leaves it);
//                     a comma list gives one action per opening, in turn (the last one repeats)
//   BROWSER_USER, BROWSER_PASSWORD   the account (a comma list of users: one per opening)
//   BROWSER_ARTEFACTS                folder for the screenshots
//   CHROMIUM                         the browser (default /usr/bin/chromium)
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const address = process.argv[2] || '';
const report = process.env.BROWSER_REPORT;
const actions = (process.env.BROWSER_ACTION || 'signin').split(',');

// This opening's turn: how many openings the report holds already.
function turn() {
  try {
    return fs.readFileSync(report, 'utf8').split('\n').filter((l) => l.trim()).length;
  } catch (e) {
    return 0;
  }
}
const opening = report ? turn() : 0;
const action = actions[Math.min(opening, actions.length - 1)];
// BROWSER_USER may also be a comma list: one account per opening, in turn (the last repeats).
const users = (process.env.BROWSER_USER || '').split(',');
const user = users[Math.min(opening, users.length - 1)];

function write(entry) {
  if (report) fs.appendFileSync(report, JSON.stringify(entry) + '\n');
}

function fileFacts(url) {
  if (!url.startsWith('file://')) return null;
  const p = decodeURIComponent(new URL(url).pathname);
  const st = fs.statSync(p);
  // Where the redirect page sends the browser on.
  const m = /http-equiv="refresh" content="0; URL=([^"]*)"/.exec(fs.readFileSync(p, 'latin1'));
  const target = m ? m[1].replace(/&amp;/g, '&') : null;
  return { path: p, mode: st.mode & 0o777, mine: st.uid === process.getuid(), regular: st.isFile(), target };
}

async function main() {
  const entry = { address, action, urls: [], requested: [], statuses: {} };
  try {
    entry.file = fileFacts(address);
  } catch (e) {
    entry.file = { error: String(e) };
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // Chromium refuses to run its sandbox as root; as anyone else it keeps it. Nothing on a
    // closed test network is fetched in the background. Certificate checks stay on: the test
    // CA is trusted through the NSS database in HOME.
    args: [
      ...(process.getuid() === 0 ? ['--no-sandbox'] : []),
      '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-gpu', '--disable-dev-shm-usage',
    ],
  });
  try {
    const page = await browser.newPage();
    page.on('framenavigated', (f) => {
      if (f === page.mainFrame()) entry.urls.push(f.url());
    });
    page.on('request', (r) => {
      if (r.isNavigationRequest()) entry.requested.push(r.url());
    });
    page.on('response', (r) => {
      if (!r.url().startsWith('data:')) entry.statuses[r.url()] = r.status();
    });
    await page.goto(address, { waitUntil: 'domcontentloaded' });
    if (action === 'visit') {
      // Wherever the redirect page leads; an address nobody answers is recorded as reached.
      await page.waitForFunction(() => location.protocol !== 'file:', { timeout: 20000 }).catch(() => {});
      await page.waitForNetworkIdle({ idleTime: 200, timeout: 5000 }).catch(() => {});
      entry.landing = page.url();
      entry.status = entry.statuses[page.url()] || 0;
      entry.text = await page.evaluate(() => document.body ? document.body.innerText : '').catch(() => '');
      return;
    }
    // The redirect page moves on by itself to the provider's form.
    await page.waitForSelector('#signin', { timeout: 20000 });
    entry.formUrl = page.url();
    if (action === 'stay') return;
    const password = process.env.BROWSER_PASSWORD || '';
    if (action === 'mistype') {
      await page.type('#username', user);
      await page.type('#password', password + '-wrong');
      await Promise.all([page.waitForNavigation({ waitUntil: 'domcontentloaded' }), page.click('#login')]);
      entry.mistypeError = await page.$eval('#error', (e) => e.textContent).catch(() => null);
      await page.waitForSelector('#signin', { timeout: 10000 });
    }
    if (action === 'cancel') {
      await Promise.all([page.waitForNavigation({ waitUntil: 'domcontentloaded' }), page.click('#cancel')]);
    } else {
      await page.type('#username', user);
      await page.type('#password', password);
      await Promise.all([page.waitForNavigation({ waitUntil: 'domcontentloaded' }), page.click('#login')]);
    }
    entry.landing = page.url();
    entry.status = entry.statuses[page.url()] || 0;
    entry.text = await page.evaluate(() => document.body ? document.body.innerText : '');
    const folder = process.env.BROWSER_ARTEFACTS;
    if (folder) {
      fs.mkdirSync(folder, { recursive: true });
      entry.screenshot = path.join(folder, 'browser-' + action + '-' + Date.now() + '.png');
      await page.screenshot({ path: entry.screenshot });
    }
    if (action === 'twice' || action === 'forge') {
      let again = entry.landing;
      if (action === 'forge') {
        const u = new URL(again);
        u.searchParams.set('state', 'forged-state-0123456789');
        again = u.toString();
      }
      const r = await page.goto(again, { waitUntil: 'domcontentloaded' });
      entry.againStatus = r ? r.status() : 0;
      entry.againText = await page.evaluate(() => document.body ? document.body.innerText : '');
    }
  } catch (e) {
    entry.error = String(e && e.stack ? e.stack : e);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
    write(entry);
  }
}

main().catch((e) => {
  write({ address, error: String(e) });
  process.exit(1);
});
