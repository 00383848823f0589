// The web build in Debian's chromium, headless, over the DevTools protocol: the scenario
// scripts give the same results and dumps as headless runs, the browser's touch events move
// the feed, a save outlives a reload and a browser restart and loads in the desktop build, and
// screenshots of the page at a phone's size and at 1080 x 1920 in both languages.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from './devtools.mjs';
import {startServer} from './static_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.ZUMBLY_SITE || path.join(root, 'build/web/site');
const desktop = process.env.ZUMBLY_EXE || path.join(root, 'build/default/zumbly');
const scenarios = path.join(root, 'tests/scenarios');
const shots = process.env.ZUMBLY_SCREENSHOTS || path.join(root, 'build/web/screenshots');
const kPhone = {viewport: {width: 412, height: 915}, deviceScaleFactor: 2.625, isMobile: true,
                hasTouch: true};
const kTall = {viewport: {width: 1080, height: 1920}, deviceScaleFactor: 1};

let served;
let browser;
const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
const kArgs = ['--no-sandbox', '--disable-gpu', '--autoplay-policy=no-user-gesture-required',
               '--disable-dev-shm-usage'];

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'zumbly.wasm')), `no web build in ${site}`);
  served = await startServer(site, {mounts: {'/scenarios/': scenarios, '/web-tests/': here}});
  browser = await chromium.launch({executablePath: chromiumPath, args: kArgs});
  fs.mkdirSync(shots, {recursive: true});
});

after(async () => {
  await browser?.close();
  served?.server.close();
});

// Opens the page with a query and waits until the game has started (or a script has ended).
async function open(context, query = '') {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(`${served.url}/${query ? '?' + query : ''}`);
  await page.waitForFunction(() => window.zumblyReady === true, null, {timeout: 180000});
  return page;
}

async function lines(page) {
  return page.evaluate(() => window.zumblyLines);
}

// The script's exit code as the page printed it.
async function scriptResult(page) {
  const ended = (await lines(page)).find((l) => l.startsWith('zumbly: script ended with '));
  assert.ok(ended, 'the script did not end:\n' + (await lines(page)).join('\n'));
  return Number(ended.split(' ').pop());
}

async function sceneJson(page) {
  return JSON.parse(await page.evaluate(() => UTF8ToString(Module._zumbly_scene_json())));
}

// The first value under this key anywhere in the dump.
function find(json, key) {
  if (json === null || typeof json !== 'object') return undefined;
  if (key in json) return json[key];
  for (const value of Object.values(json)) {
    const found = find(value, key);
    if (found !== undefined) return found;
  }
  return undefined;
}

// The scenario run headless as tests/run_scenario.cmake runs it: its exit code and dumps.
function headlessRun(script) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbly-headless-'));
  fs.mkdirSync(path.join(work, 'data'));
  const text = fs.readFileSync(script, 'utf8');
  if (!/^# new player$/m.test(text))
    fs.writeFileSync(path.join(work, 'data/prefs.json'),
                     '{"PrivacyPolicy": {"int": 1}, "didTutorial": {"int": 1}}\n');
  const run = spawnSync(desktop, ['--headless', '--script', script, '--data-dir',
                                  path.join(work, 'data')], {cwd: work, encoding: 'utf8'});
  const dumps = {};
  for (const [, name] of text.matchAll(/^dump (\S+)$/gm))
    dumps[name] = JSON.parse(fs.readFileSync(path.join(work, name), 'utf8'));
  fs.rmSync(work, {recursive: true, force: true});
  return {status: run.status, dumps, output: run.stdout + run.stderr};
}

for (const name of fs.readdirSync(scenarios).filter((n) => n.endsWith('.txt')).sort()) {
  test(`scenario ${name} ends and dumps as it does headless`, async () => {
    const headless = headlessRun(path.join(scenarios, name));
    const context = await browser.newContext({viewport: {width: 540, height: 960}});
    try {
      const page = await open(context, `script=/scenarios/${name}`);
      const result = await scriptResult(page);
      assert.equal(result, headless.status,
                   `in the page:\n${(await lines(page)).join('\n')}\nheadless:\n${headless.output}`);
      assert.equal(result, 0);
      for (const [file, expected] of Object.entries(headless.dumps)) {
        const text = await page.evaluate((f) => FS.readFile('/scenario/' + f, {encoding: 'utf8'}), file);
        const dumped = JSON.parse(text);
        assert.deepEqual(dumped, expected, `${file} differs`);
      }
    } finally {
      await context.close();
    }
  });
}

// A touch moving from one point to another in steps, as a finger's events come.
async function swipe(cdp, from, to, steps = 8) {
  const point = ([x, y]) => [{x, y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(from)});
  for (let i = 1; i <= steps; ++i) {
    const at = [from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps];
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(at)});
    await new Promise((r) => setTimeout(r, 16));
  }
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function frames(page, count) {
  await page.evaluate((n) => new Promise((done) => {
    const next = () => (--n <= 0 ? done() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), count);
}

test('the browser\'s touch events tap a clip and swipe the feed up and back down', async () => {
  const context = await browser.newContext(kPhone);
  try {
    const page = await open(context, 'script=/web-tests/publish_two_videos.txt&then=play');
    assert.equal(await scriptResult(page), 0);
    const cdp = await context.newCDPSession(page);
    const before = await sceneJson(page);
    assert.equal(find(before, 'currentVideo'), 1);
    const money = find(before, 'money');
    // A tap on the clip in view, in the middle of the screen.
    await swipe(cdp, [206, 457], [206, 457], 1);
    await frames(page, 10);
    // The tap gives the video in view its views, as a tap in the window does.
    const views = (json) => json.SaveScript.videos.reduce((sum, v) => sum + v.Views, 0);
    assert.ok(views(await sceneJson(page)) > views(before), 'the tap gave no views');
    // Up: the finger goes from low to high on the screen, the older video comes in.
    await swipe(cdp, [206, 700], [206, 250]);
    await frames(page, 60);
    assert.equal(find(await sceneJson(page), 'currentVideo'), 2);
    await swipe(cdp, [206, 250], [206, 700]);
    await frames(page, 60);
    assert.equal(find(await sceneJson(page), 'currentVideo'), 1);
    assert.equal(find(await sceneJson(page), 'money'), money);
  } finally {
    await context.close();
  }
});

async function storageIdle(page) {
  await page.waitForFunction(() => window.zumblyStorageIdle(), null, {timeout: 30000});
}

// The game's data folder as the browser keeps it.
async function storedFile(page, name) {
  return Buffer.from(await page.evaluate((n) => Array.from(FS.readFile('/data/' + n)), name));
}

test('a save made in the page outlives a reload and a browser restart, loads on the desktop and back',
     async () => {
       const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbly-profile-'));
       const launch = () => chromium.launchPersistentContext(
           profile, {executablePath: chromiumPath, args: kArgs, ...kPhone});
       try {
         let context = await launch();
         let page = await open(context, 'script=/web-tests/make_a_save.txt&data=browser');
         assert.equal(await scriptResult(page), 0, (await lines(page)).join('\n'));
         await storageIdle(page);

         // The page again, as a player comes back to it: the game starts from the stored save.
         await page.goto(served.url + '/');
         await page.waitForFunction(() => window.zumblyReady === true, null, {timeout: 60000});
         assert.equal(find(await sceneJson(page), 'money'), 1234);
         await storageIdle(page);
         await context.close();

         context = await launch();
         page = await open(context);
         assert.equal(find(await sceneJson(page), 'money'), 1234);
         const save = await storedFile(page, 'data');
         const prefs = await storedFile(page, 'prefs.json');
         await context.close();

         const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbly-desktop-'));
         fs.mkdirSync(path.join(work, 'data'));
         fs.writeFileSync(path.join(work, 'data/data'), save);
         fs.writeFileSync(path.join(work, 'data/prefs.json'), prefs);
         // The desktop plays on from it and saves, and its files go back into a browser.
         fs.writeFileSync(path.join(work, 'check.txt'),
                          'frames 5\nexpect GameManager/SaveScript.money 1234\n' +
                              'expect-text Description#1 Saved in the browser\n' +
                              'set money 4321\nframes 660 0.0166667\nexpect-log saved\nquit\n');
         const run = spawnSync(desktop, ['--headless', '--script', path.join(work, 'check.txt'),
                                         '--data-dir', path.join(work, 'data')],
                               {cwd: work, encoding: 'utf8'});
         const back = {data: fs.readFileSync(path.join(work, 'data/data')),
                       prefs: fs.readFileSync(path.join(work, 'data/prefs.json'))};
         fs.rmSync(work, {recursive: true, force: true});
         assert.equal(run.status, 0, run.stdout + run.stderr);

         context = await browser.newContext(kPhone);
         page = await open(context);
         await page.evaluate(([data, prefs]) => new Promise((done) => {
           Module._zumbly_quit = () => {};  // the page's own game must not write over them
           FS.writeFile('/data/data', new Uint8Array(data));
           FS.writeFile('/data/prefs.json', new Uint8Array(prefs));
           FS.syncfs(false, done);
         }), [[...back.data], [...back.prefs]]);
         await page.reload();
         await page.waitForFunction(() => window.zumblyReady === true, null, {timeout: 60000});
         const json = await sceneJson(page);
         assert.equal(find(json, 'money'), 4321);
         assert.equal(find(json, 'SaveScript').videos[0].Description, 'Saved in the browser');
         await context.close();
       } finally {
         fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10});
       }
     });

// The progress as one line, carried through the page's clipboard: exported in the page and
// imported on the desktop, exported on the desktop and imported in the page; where the browser
// refuses its clipboard, the page's own fields carry the line instead.
const kClipboard = ['clipboardReadWrite', 'clipboardSanitizedWrite'];

// A tap on an object of the scene, at its middle (the dump's areas are virtual screen pixels
// from the bottom left; the page is 1080 x 1920 CSS pixels, as its virtual screen).
async function tapObject(page, name) {
  const json = await sceneJson(page);
  const object = json.objects.find((o) => o.name === name && o.activeInHierarchy);
  assert.ok(object, `no ${name} shows`);
  const [left, bottom, width, height] = object.rect;
  const x = left + width / 2, y = json.screen[1] - (bottom + height / 2);
  const cdp = await page.context.newCDPSession(page);
  for (const type of ['mousePressed', 'mouseReleased'])
    await cdp.send('Input.dispatchMouseEvent', {type, x, y, button: 'left', clickCount: 1});
  await frames(page, 40);  // past the half second in which a new popup ignores presses
}

// The parts of the progress a line carries, from a dump.
function progressOf(json) {
  const state = find(json, 'SaveScript');
  return {videos: state.videos, money: state.money, level: state.level, followers: state.followers,
          clickPower: state.clickPower, prefsVideos: json.prefs.videos};
}

// A page whose player has a desktop player's progress in the browser's storage, on the
// clipboard's terms.
async function playerPage(permissions, progress) {
  const context = await browser.newContext(kTall);
  await permissions(context);
  const page = await open(context);
  page.context = context;
  await page.evaluate(([data, prefs]) => new Promise((done) => {
    Module._zumbly_quit = () => {};  // the first game must not write over them
    FS.writeFile('/data/data', new Uint8Array(data));
    FS.writeFile('/data/prefs.json', new Uint8Array(prefs));
    FS.syncfs(false, done);
  }), [[...progress.data], [...progress.prefs]]);
  await page.reload();
  await page.waitForFunction(() => window.zumblyReady === true, null, {timeout: 60000});
  // The browser gives its clipboard to a page with the focus only.
  await page.send('Emulation.setFocusEmulationEnabled', {enabled: true});
  assert.equal(find(await sceneJson(page), 'money'), progressOf(progress.dump).money);
  return page;
}

function desktopRun(args, {input, cwd} = {}) {
  const run = spawnSync(desktop, args, {input, cwd, encoding: 'utf8'});
  assert.equal(run.status, 0, `zumbly ${args.join(' ')}:\n${run.stdout}${run.stderr}`);
  return run.stdout;
}

// The desktop build's dump of a data folder's game, a few frames after it starts.
function desktopDump(work, data) {
  fs.writeFileSync(path.join(work, 'dump.txt'), 'frames 2\ndump state.json\nquit\n');
  desktopRun(['--headless', '--script', path.join(work, 'dump.txt'), '--data-dir', data],
             {cwd: work});
  return JSON.parse(fs.readFileSync(path.join(work, 'state.json'), 'utf8'));
}

// A line imported on the desktop into an empty data folder: the game it then plays.
function desktopImport(work, line) {
  const data = fs.mkdtempSync(path.join(work, 'imported-'));
  desktopRun(['save', 'import', '--yes', '-', '--data-dir', data], {input: line + '\n'});
  return desktopDump(work, data);
}

// A desktop player's progress (two videos, this money): its exported line, its dump, its files.
function desktopProgress(work, money) {
  const data = fs.mkdtempSync(path.join(work, 'desktop-'));
  fs.writeFileSync(path.join(data, 'prefs.json'),
                   '{"PrivacyPolicy": {"int": 1}, "didTutorial": {"int": 1}}\n');
  fs.writeFileSync(path.join(work, 'play.txt'),
                   fs.readFileSync(path.join(here, 'publish_two_videos.txt'), 'utf8') +
                       `set money ${money}\nframes 660 0.0166667\nexpect-log saved\nquit\n`);
  desktopRun(['--headless', '--script', path.join(work, 'play.txt'), '--data-dir', data],
             {cwd: work});
  const line = desktopRun(['save', 'export', '--data-dir', data]).trim();
  const dump = desktopDump(work, data);
  assert.equal(progressOf(dump).money, money);
  assert.equal(progressOf(dump).videos.length, 2);
  return {line, dump, data: fs.readFileSync(path.join(data, 'data')),
          prefs: fs.readFileSync(path.join(data, 'prefs.json'))};
}

async function exportInPage(page) {
  await tapObject(page, 'SettingsButton');
  await tapObject(page, 'ExportProgressRow');
  const exported = await sceneJson(page);
  assert.equal(exported.objects.find((o) => o.name === 'ExportPopup').activeInHierarchy, true);
  return exported;
}

async function importInPage(page, line) {
  await tapObject(page, 'ExportCloseButton');
  await tapObject(page, 'SettingsButton');
  await tapObject(page, 'ImportProgressRow');
  if (line !== undefined) {
    // The browser refused: the page's paste field takes the line, typed as a paste would.
    await page.waitForFunction(() => !!document.querySelector('#clipboard-field textarea'));
    await page.screenshot({path: path.join(shots, 'web-paste-field.png')});
    await page.send('Input.insertText', {text: line});
    await page.evaluate(() => document.querySelector('#clipboard-field button.main').click());
    await frames(page, 40);
  }
  const asked = await sceneJson(page);
  assert.equal(asked.objects.find((o) => o.name === 'ImportPopup').activeInHierarchy, true);
  assert.match(asked.objects.find((o) => o.name === 'ImportPopupHolds').text, /\$/,
               asked.objects.find((o) => o.name === 'ImportPopupMessage').text + '\n' +
                   asked.log.slice(-3).map((l) => l.text).join('\n'));
  await tapObject(page, 'ImportConfirmButton');
  // The scene is built again from the loaded progress.
  for (let tries = 0; tries < 50; ++tries) {
    const json = await sceneJson(page);
    if (find(json, 'SaveScript')) return json;
    await frames(page, 10);
  }
  assert.fail('the game did not start again from the imported progress');
}

test('a line exported in the page imports on the desktop, and one from the desktop in the page',
     async () => {
       const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbly-line-'));
       const page = await playerPage((c) => c.grantPermissions(kClipboard, {origin: served.url}),
                                     desktopProgress(work, 1234));
       try {
         const exported = await exportInPage(page);
         const line = await page.evaluate(() => navigator.clipboard.readText());
         assert.equal(await page.evaluate(() => !!document.getElementById('clipboard-field')), false);
         assert.deepEqual(progressOf(desktopImport(work, line)), progressOf(exported));

         const desktop = desktopProgress(work, 4321);
         await page.evaluate((l) => navigator.clipboard.writeText(l), desktop.line);
         assert.deepEqual(progressOf(await importInPage(page)), progressOf(desktop.dump));
       } finally {
         await page.context.close();
         fs.rmSync(work, {recursive: true, force: true});
       }
     });

test('where the browser refuses its clipboard, the line goes out and in through the page\'s fields',
     async () => {
       const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbly-line-'));
       const page = await playerPage(async (c) => {
         await c.setPermission('clipboard-read', 'denied', {origin: served.url});
         await c.setPermission('clipboard-write', 'denied', {origin: served.url});
       }, desktopProgress(work, 1234));
       try {
         const exported = await exportInPage(page);
         // The line to copy by hand, in a field of the page, which closes when asked.
         await page.waitForFunction(() => !!document.querySelector('#clipboard-field textarea'));
         const shown = await page.evaluate(() => document.querySelector('#clipboard-field textarea').value);
         await page.screenshot({path: path.join(shots, 'web-copy-field.png')});
         await page.evaluate(() => [...document.querySelectorAll('#clipboard-field button')].pop().click());
         assert.equal(await page.evaluate(() => !!document.getElementById('clipboard-field')), false);
         assert.deepEqual(progressOf(desktopImport(work, shown)), progressOf(exported));

         const desktop = desktopProgress(work, 4321);
         assert.deepEqual(progressOf(await importInPage(page, desktop.line)), progressOf(desktop.dump));
       } finally {
         await page.context.close();
         fs.rmSync(work, {recursive: true, force: true});
       }
     });

// Leaving the page (hidden on a phone, closed, replaced) quits the game, which stores what the
// autosave has not yet: the video published a moment before is there when the player is back.
test('leaving the page before the autosave keeps the video just published', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbly-profile-'));
  const context = await chromium.launchPersistentContext(
      profile, {executablePath: chromiumPath, args: kArgs, ...kPhone});
  try {
    const page =
        await open(context, 'script=/web-tests/leave_before_autosave.txt&data=browser&then=play');
    assert.equal(await scriptResult(page), 0, (await lines(page)).join('\n'));
    await page.evaluate(() => Module._zumbly_quit());  // what the page's pagehide listener calls
    await storageIdle(page);
    await page.goto(served.url + '/');
    await page.waitForFunction(() => window.zumblyReady === true, null, {timeout: 60000});
    const videos = find(await sceneJson(page), 'SaveScript').videos;
    assert.equal(videos.length, 1);
    assert.equal(videos[0].Description, 'Kept when the page goes');
  } finally {
    await context.close();
    fs.rmSync(profile, {recursive: true, force: true, maxRetries: 10});
  }
});

// A new build served where the old one was installed: its worker fetches it whole while the
// old build plays on, and takes over only after the game has quit and its save is stored; the
// page then loads the new build's files alone.
test('a new build replaces the installed one whole, after the game has quit and stored its save',
     async () => {
       const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbly-site-'));
       fs.cpSync(site, copy, {recursive: true});
       const own = await startServer(copy);
       const context = await browser.newContext(kPhone);
       try {
         const page = await context.newPage();
         await page.goto(own.url + '/');
         await page.waitForFunction(
             () => window.zumblyReady === true && !!navigator.serviceWorker.controller, null,
             {timeout: 180000});
         const [oldBuild] = await page.evaluate(() => caches.keys());
         assert.match(oldBuild, /^zumbly-/);
         // What the old page sees: when the game quits, and whether it had quit and stored
         // everything by the time the new worker took over.
         await page.evaluate(() => {
           const quit = Module._zumbly_quit;
           Module._zumbly_quit = () => {
             sessionStorage.setItem('quit', 'yes');
             quit();
           };
           navigator.serviceWorker.addEventListener('controllerchange', () => sessionStorage.setItem(
               'takeOver', sessionStorage.getItem('quit') === 'yes' && window.zumblyStorageIdle() &&
                   !!FS.analyzePath('/data/prefs.json').exists ? 'after the quit' : 'too early'));
         });

         const workerFile = path.join(copy, 'service-worker.js');
         fs.writeFileSync(workerFile, fs.readFileSync(workerFile, 'utf8')
                                          .replace(/const BUILD = 'zumbly-[^']*'/, "const BUILD = 'zumbly-next'"));
         fs.appendFileSync(path.join(copy, 'boot.js'), '\nwindow.zumblyNext = true;\n');
         const reloaded = page.waitForEvent('load', {timeout: 120000});
         await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
         await reloaded;
         await page.waitForFunction(() => window.zumblyReady === true, null, {timeout: 120000});

         assert.equal(await page.evaluate(() => sessionStorage.getItem('takeOver')), 'after the quit');
         assert.equal(await page.evaluate(() => window.zumblyNext), true);
         assert.deepEqual(await page.evaluate(() => caches.keys()), ['zumbly-next']);
         // Every file the new page may load is the new build's, from the new cache.
         const stale = await page.evaluate(async () => {
           const cache = await caches.open('zumbly-next');
           const boot = await (await cache.match('boot.js')).text();
           return boot.includes('zumblyNext') ? [] : ['boot.js'];
         });
         assert.deepEqual(stale, []);
       } finally {
         await context.close();
         own.server.close();
         fs.rmSync(copy, {recursive: true, force: true});
       }
     });

for (const [screen, look] of [['phone', kPhone], ['1080x1920', kTall]]) {
  for (const language of ['en', 'pl']) {
    test(`a screenshot of the page at ${screen} in ${language}`, async () => {
      const context = await browser.newContext(look);
      try {
        const page = await open(context, `script=/web-tests/screen_${language}.txt&then=play`);
        assert.equal(await scriptResult(page), 0, (await lines(page)).join('\n'));
        // The clip loads and plays in its video element, and the page says its language.
        const playing = await page.waitForFunction(
            () => Object.values(window.zumblyVideos || {}).some((v) => v.readyState >= 2), null,
            {timeout: 30000}).then(() => true, () => false);
        await frames(page, 30);
        const file = path.join(shots, `web-${screen}-${language}.png`);
        await page.screenshot({path: file});
        assert.ok(playing, 'no clip plays');
        assert.equal(await page.evaluate(() => document.documentElement.lang), language);
        const size = await page.evaluate(
            () => [Math.round(innerWidth * devicePixelRatio), Math.round(innerHeight * devicePixelRatio)]);
        assert.deepEqual(size, screen === 'phone' ? [1082, 2402] : [1080, 1920]);
      } finally {
        await context.close();
      }
    });
  }
}
