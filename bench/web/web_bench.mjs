// The web build's benchmark page: the game's own page in Debian's chromium, headless, measured
// as a player meets it. Run by scripts/bench-web (chromium on two cores); prints a JSON report.
//   - the download: every file of the site, gzip-compressed, with the wasm alone;
//   - the first frame after the page's load with 100 videos in the save, the files cached;
//   - frames at 1080 x 1920 with three clips playing: step and draw, and the browser's frames,
//     with the clips composited by the browser as the page shows them and, in turn, drawn into
//     the canvas.
import {execFileSync, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const {chromium} = await import(path.join(root, 'tests/web/devtools.mjs'));
const {startServer} = await import(path.join(root, 'tests/web/static_server.mjs'));
const site = path.join(root, 'build/web/site');
const desktop = path.join(root, 'build/default/zumbly');
const kRuns = Number(process.env.ZUMBLY_BENCH_RUNS || 5);

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p / 100 * sorted.length))];
}
const summary = (v) => ({min: Math.min(...v), median: percentile(v, 50), p99: percentile(v, 99),
                         max: Math.max(...v), count: v.length});

function downloadSizes() {
  const sizes = {};
  const walk = (folder) => {
    for (const entry of fs.readdirSync(folder, {withFileTypes: true})) {
      const file = path.join(folder, entry.name);
      if (entry.isDirectory()) walk(file);
      else {
        const bytes = fs.readFileSync(file);
        const kind = path.relative(site, file).split(path.sep)[0].replace(/\.[a-z]+$/, '');
        const group = ['fonts', 'assets'].includes(kind) ? kind : entry.name === 'zumbly.wasm' ? 'wasm' : 'page and script';
        sizes[group] ??= {bytes: 0, gzip: 0};
        sizes[group].bytes += bytes.length;
        sizes[group].gzip += zlib.gzipSync(bytes, {level: 9}).length;
      }
    }
  };
  walk(site);
  const total = Object.values(sizes).reduce((t, s) => ({bytes: t.bytes + s.bytes, gzip: t.gzip + s.gzip}),
                                            {bytes: 0, gzip: 0});
  return {...sizes, total};
}

// A data folder whose save holds so many videos, made by the desktop build's own save code
// through a script that publishes them as a player would.
function hundredVideos(count) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbly-bench-'));
  fs.mkdirSync(path.join(work, 'data'));
  fs.writeFileSync(path.join(work, 'data/prefs.json'),
                   '{"PrivacyPolicy": {"int": 1}, "didTutorial": {"int": 1}, "pickedLanguage": {"int": 1}}\n');
  let script = 'frames 130\n';
  for (let i = 0; i < count; ++i)
    script += `set money 1000000\ntap NewVidButton\nframes 30\ntap ChooseVid#1\n` +
              `type DescriptionInput video number ${i}\nframes 2\ntap @VideoHandler.Publish\nframes 40\n`;
  // The autosave (every ten seconds) keeps them all; quitting alone leaves out the last ones.
  script += 'frames 660 0.0166667\nquit\n';
  fs.writeFileSync(path.join(work, 'make.txt'), script);
  const run = spawnSync(desktop, ['--headless', '--script', path.join(work, 'make.txt'), '--data-dir',
                                  path.join(work, 'data')], {encoding: 'utf8'});
  if (run.status !== 0) throw new Error('making the save failed:\n' + run.stdout + run.stderr);
  const files = {data: fs.readFileSync(path.join(work, 'data/data')),
                 prefs: fs.readFileSync(path.join(work, 'data/prefs.json'))};
  fs.rmSync(work, {recursive: true, force: true});
  return files;
}

const chromiumPath = execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
const served = await startServer(site, {mounts: {'/bench/': here}});
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbly-bench-profile-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath, viewport: {width: 1080, height: 1920}, deviceScaleFactor: 1,
  args: ['--no-sandbox', '--disable-gpu', '--autoplay-policy=no-user-gesture-required',
         '--disable-dev-shm-usage']});
const report = {download: downloadSizes(), chromium: execFileSync(chromiumPath, ['--version'], {encoding: 'utf8'}).trim()};
try {
  const page = context.pages()[0] || await context.newPage();
  const ready = () => page.waitForFunction(() => window.zumblyReady === true, null, {timeout: 120000});
  await page.goto(served.url + '/');
  await ready();
  // The save of 100 videos, put where the game keeps it; the game must not write over it.
  const save = hundredVideos(100);
  await page.evaluate(([data, prefs]) => new Promise((done) => {
    Module._zumbly_quit = () => {};
    FS.writeFile('/data/data', new Uint8Array(data));
    FS.writeFile('/data/prefs.json', new Uint8Array(prefs));
    FS.syncfs(false, done);
  }), [[...save.data], [...save.prefs]]);
  const firstFrames = [];
  for (let i = 0; i < kRuns + 1; ++i) {
    await page.reload();
    await ready();
    const ms = await page.evaluate(() => window.zumblyFirstFrame);
    if (i > 0) firstFrames.push(ms);  // the first load fills the caches
  }
  report.firstFrameMs = summary(firstFrames);
  // The videos the game loaded from the save (its state's list, in the scene's dump).
  report.videos = await page.evaluate(() => {
    const find = (json) => json && typeof json === 'object' &&
        (Array.isArray(json.SaveScript?.videos) ? json.SaveScript.videos.length
                                                 : Object.values(json).map(find).find((n) => n));
    return find(JSON.parse(UTF8ToString(Module._zumbly_scene_json())));
  });

  // On to a card with one on either side, so three clips play; then frames are timed.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.dispatchMouseEvent', {type: 'mousePressed', x: 540, y: 1400, button: 'left', clickCount: 1});
  for (let y = 1400; y >= 500; y -= 100)
    await cdp.send('Input.dispatchMouseEvent', {type: 'mouseMoved', x: 540, y, button: 'left'});
  await cdp.send('Input.dispatchMouseEvent', {type: 'mouseReleased', x: 540, y: 500, button: 'left', clickCount: 1});
  await page.waitForFunction(() => Object.values(window.zumblyVideos || {}).filter((v) => v.readyState >= 2).length >= 3,
                             null, {timeout: 30000}).catch(() => {});
  // The clips as the page shows them (video elements the browser composites under the canvas)
  // and, to compare, drawn into the canvas: blocks of 100 frames of each in turn.
  const frames = {composited: {stepped: [], browser: []}, inCanvas: {stepped: [], browser: []}};
  for (let block = 0; block < 12; ++block) {
    const way = block % 2 ? 'inCanvas' : 'composited';
    const {stepped, browser} = await page.evaluate((inCanvas) => new Promise((done) => {
      window.zumblyClipsInCanvas = inCanvas;
      const times = [];
      let last = 0, skipped = 0;
      const next = (now) => {
        // Two frames to settle into the way of drawing; then the timed ones from a clean start.
        if (skipped < 2) {
          if (++skipped === 2) UTF8ToString(Module._zumbly_frame_times());
        } else {
          times.push(now - last);
        }
        last = now;
        if (times.length < 101) requestAnimationFrame(next);
        else done({browser: times.slice(1), stepped: JSON.parse(UTF8ToString(Module._zumbly_frame_times())).ms});
      };
      requestAnimationFrame(next);
    }), way === 'inCanvas');
    frames[way].stepped.push(...stepped);
    frames[way].browser.push(...browser);
  }
  await page.evaluate(() => { window.zumblyClipsInCanvas = false; });
  report.clipsPlaying = await page.evaluate(
      () => Object.values(window.zumblyVideos || {}).filter((v) => v.readyState >= 2 && !v.paused).length);
  report.drawCalls = JSON.parse(await page.evaluate(() => UTF8ToString(Module._zumbly_frame_times()))).calls;
  report.stepAndDrawMs = summary(frames.composited.stepped);
  report.browserFrameMs = summary(frames.composited.browser);
  report.clipsInCanvas = {stepAndDrawMs: summary(frames.inCanvas.stepped),
                          browserFrameMs: summary(frames.inCanvas.browser)};

  // The choice of context: the same frame drawn both ways (bench/web/canvas_choice.html).
  for (const mode of ['2d', 'webgl']) {
    await page.goto(`${served.url}/bench/canvas_choice.html?mode=${mode}`);
    const times = await page.waitForFunction(() => window.result, null, {timeout: 180000})
                      .then((h) => h.jsonValue(), (e) => String(e));
    report[`canvasChoice_${mode}_ms`] = Array.isArray(times) ? summary(times.slice(10)) : times;
  }
} finally {
  await context.close();
  served.server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
console.log(JSON.stringify(report, null, 2));
