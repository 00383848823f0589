// A small client of the DevTools protocol for the browser tests: Debian's chromium, headless,
// driven over its WebSocket with Debian's `ws` module (node-ws), so the tests need nothing
// beyond the package archive. It gives the few things the tests use: browsers and their
// contexts (a context with a phone's screen and touch), pages that navigate, reload, evaluate
// functions, wait for a condition and take screenshots, and the raw protocol for touch events.
import {spawn} from 'node:child_process';
import {createRequire} from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const require = createRequire(import.meta.url);
const WebSocket = require('ws');

// One WebSocket to the browser; commands and events of every page travel on it, each page's
// under its own session.
class Connection {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = new Set();
    socket.on('message', (data) => {
      const message = JSON.parse(data.toString());
      if (message.id !== undefined) {
        const pending = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (!pending) return;
        if (message.error)
          pending.reject(new Error(`${pending.method}: ${message.error.message}`));
        else
          pending.resolve(message.result);
      } else {
        for (const listener of [...this.listeners]) listener(message);
      }
    });
    socket.on('close', () => {
      for (const pending of this.waiting.values())
        pending.reject(new Error(`${pending.method}: the browser closed the connection`));
      this.waiting.clear();
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    return new Promise((resolve, reject) => {
      this.waiting.set(id, {resolve, reject, method});
      this.socket.send(JSON.stringify({id, method, params, sessionId}));
    });
  }

  // Resolves with the first event of this name (in this session) that passes the test.
  waitFor(method, sessionId, timeout, test = () => true) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.listeners.delete(listener);
        reject(new Error(`no ${method} within ${timeout} ms`));
      }, timeout);
      const listener = (message) => {
        if (message.method !== method || message.sessionId !== sessionId ||
            !test(message.params))
          return;
        clearTimeout(timer);
        this.listeners.delete(listener);
        resolve(message.params);
      };
      this.listeners.add(listener);
    });
  }
}

// The text of what a function's evaluation threw, for the test's message.
function thrown(details) {
  return details.exception?.description || details.text || 'the evaluation threw';
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

class Page {
  constructor(connection, sessionId, look) {
    this.connection = connection;
    this.sessionId = sessionId;
    this.look = look;
    this.errorListener = null;
  }

  async start() {
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    const {viewport, deviceScaleFactor = 1, isMobile = false, hasTouch = false} = this.look;
    if (viewport)
      await this.send('Emulation.setDeviceMetricsOverride',
                      {width: viewport.width, height: viewport.height, deviceScaleFactor,
                       mobile: isMobile});
    if (hasTouch) await this.send('Emulation.setTouchEmulationEnabled', {enabled: true});
  }

  send(method, params = {}) {
    return this.connection.send(method, params, this.sessionId);
  }

  // Calls back with the message of every exception the page does not catch.
  on(event, callback) {
    if (event !== 'pageerror') throw new Error(`no such page event: ${event}`);
    this.connection.listeners.add((message) => {
      if (message.sessionId === this.sessionId && message.method === 'Runtime.exceptionThrown')
        callback(new Error(thrown(message.params.exceptionDetails)));
    });
  }

  async goto(url, {timeout = 120000} = {}) {
    const loaded = this.waitForLoad(timeout);
    await this.send('Page.navigate', {url});
    await loaded;
  }

  async reload({timeout = 120000} = {}) {
    const loaded = this.waitForLoad(timeout);
    await this.send('Page.reload');
    await loaded;
  }

  // Resolves once the page's next load event has fired.
  waitForLoad(timeout = 120000) {
    return this.connection.waitFor('Page.loadEventFired', this.sessionId, timeout);
  }

  waitForEvent(event, {timeout = 120000} = {}) {
    if (event !== 'load') throw new Error(`no such page event: ${event}`);
    return this.waitForLoad(timeout);
  }

  // The value the function returns (awaited, as JSON), called in the page with arg.
  async evaluate(fn, arg) {
    const expression = `(${fn.toString()})(${arg === undefined ? '' : JSON.stringify(arg)})`;
    const reply = await this.send('Runtime.evaluate',
                                  {expression, awaitPromise: true, returnByValue: true});
    if (reply.exceptionDetails) throw new Error(thrown(reply.exceptionDetails));
    return reply.result.value;
  }

  // Waits until the function returns a true value in the page, and gives that value (as
  // jsonValue()); a throw counts as not yet (the page may be between two documents).
  async waitForFunction(fn, arg, {timeout = 30000} = {}) {
    const giveUp = Date.now() + timeout;
    for (;;) {
      try {
        const value = await this.evaluate(fn, arg);
        if (value) return {jsonValue: async () => value};
      } catch (error) {
        if (Date.now() >= giveUp) throw error;
      }
      if (Date.now() >= giveUp) throw new Error(`waited ${timeout} ms for ${fn.toString()}`);
      await sleep(50);
    }
  }

  async screenshot({path: file}) {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }
}

// A set of pages sharing storage: the browser's own (a persistent profile) or one of its own,
// which is let go when it closes.
class Context {
  constructor(browser, contextId, look) {
    this.browser = browser;
    this.contextId = contextId;
    this.look = look;
    this.targets = [];
  }

  async newPage() {
    const {connection} = this.browser;
    const {targetId} = await connection.send(
        'Target.createTarget',
        {url: 'about:blank', ...(this.contextId ? {browserContextId: this.contextId} : {})});
    this.targets.push(targetId);
    const {sessionId} = await connection.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(connection, sessionId, this.look);
    await page.start();
    return page;
  }

  // The pages opened through this client (the browser's first blank tab is not one).
  pages() {
    return [];
  }

  // Lets the context's pages of an origin do what the permissions name (e.g. the clipboard's).
  async grantPermissions(permissions, {origin}) {
    await this.browser.connection.send(
        'Browser.grantPermissions',
        {permissions, origin, ...(this.contextId ? {browserContextId: this.contextId} : {})});
  }

  // Sets one permission of an origin for the context's pages: 'granted', 'denied' or 'prompt'.
  async setPermission(name, setting, {origin}) {
    await this.browser.connection.send(
        'Browser.setPermission',
        {permission: {name}, setting, origin,
         ...(this.contextId ? {browserContextId: this.contextId} : {})});
  }

  // The page's raw protocol, as a session the test sends commands on.
  async newCDPSession(page) {
    return {send: (method, params) => page.send(method, params)};
  }

  async close() {
    if (this.contextId) {
      await this.browser.connection.send('Target.disposeBrowserContext',
                                         {browserContextId: this.contextId});
      return;
    }
    await this.browser.close();
  }
}

class Browser {
  constructor(process, connection, profile, ownProfile) {
    this.process = process;
    this.connection = connection;
    this.profile = profile;
    this.ownProfile = ownProfile;
  }

  async newContext(look = {}) {
    const {browserContextId} = await this.connection.send('Target.createBrowserContext');
    return new Context(this, browserContextId, look);
  }

  async close() {
    const exited = new Promise((done) => {
      if (this.process.exitCode !== null) done();
      else this.process.once('exit', done);
    });
    await this.connection.send('Browser.close').catch(() => {});
    await Promise.race([exited, sleep(10000)]);
    if (this.process.exitCode === null) this.process.kill('SIGKILL');
    this.connection.socket.close();
    if (this.ownProfile) fs.rmSync(this.profile, {recursive: true, force: true, maxRetries: 10});
  }
}

// Starts the browser on a profile folder and connects to it once it says where it listens.
async function start(executablePath, args, profile, ownProfile) {
  const child = spawn(executablePath,
                      ['--headless=new', '--remote-debugging-port=0', `--user-data-dir=${profile}`,
                       '--no-first-run', '--no-default-browser-check', ...args, 'about:blank'],
                      {stdio: ['ignore', 'ignore', 'pipe']});
  const address = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error(`chromium did not start:\n${said}`)), 60000);
    child.stderr.on('data', (chunk) => {
      said += chunk.toString();
      const found = said.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`chromium exited with ${code}:\n${said}`));
    });
  });
  const socket = new WebSocket(address, {perMessageDeflate: false, maxPayload: 1 << 30});
  await new Promise((resolve, reject) => {
    socket.once('open', resolve);
    socket.once('error', reject);
  });
  return new Browser(child, new Connection(socket), profile, ownProfile);
}

export const chromium = {
  async launch({executablePath, args = []}) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zumbly-chromium-'));
    return start(executablePath, args, profile, true);
  },

  // A browser on a profile folder that outlives it: its default context, with this look.
  async launchPersistentContext(profile, {executablePath, args = [], ...look}) {
    const browser = await start(executablePath, args, profile, false);
    return new Context(browser, null, look);
  },
};
