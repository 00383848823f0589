// Starts the game on the page: the screen's shape, the fonts, the data folder from the
// browser's storage, the sounds, then the game's main. With ?script=ADDRESS it runs that
// script instead (the browser tests' scenarios) and prints how it ended.
'use strict';
(function () {
  const canvas = document.getElementById('game');
  const query = new URLSearchParams(location.search);
  const script = query.get('script');
  const lines = [];
  window.zumblyLines = lines;

  function problem(text) {
    const shown = document.getElementById('problem');
    shown.textContent = text;
    shown.hidden = false;
    console.error(text);
  }

  // A phone held upright gets the whole screen at its own ratio; anything else (a desktop, a
  // phone on its side) the usual portrait screen, letterboxed.
  function screenSize() {
    const asked = query.get('screen');
    if (asked && /^\d+x\d+$/.test(asked)) return asked;
    const w = window.innerWidth, h = window.innerHeight;
    const phone = window.matchMedia('(pointer: coarse)').matches && h > w;
    if (!phone) return '1080x1920';
    const height = Math.round(1080 * Math.min(Math.max(h / w, 4 / 3), 2.6));
    return '1080x' + height;
  }

  function loadFonts() {
    const faces = [
      ['Zumbly Sans', 'fonts/DejaVuSans.ttf', {}],
      ['Zumbly Sans', 'fonts/DejaVuSans-Bold.ttf', {weight: 'bold'}],
      ['Zumbly Sans', 'fonts/DejaVuSans-Oblique.ttf', {style: 'italic'}],
      ['Zumbly Sans', 'fonts/DejaVuSans-BoldOblique.ttf', {weight: 'bold', style: 'italic'}],
      ['Zumbly Icons', 'fonts/fontawesome-webfont.ttf', {}],
      ['Zumbly Symbols', 'fonts/Symbola_hint.ttf', {}],
    ];
    return Promise.all(faces.map(([family, file, look]) => {
      const face = new FontFace(family, 'url(' + file + ')', look);
      document.fonts.add(face);
      return face.load();
    }));
  }

  // The sounds are read by the game from its file system: fetched once, here.
  function loadSounds() {
    return fetch('assets/sounds.json').then((r) => r.json()).then((names) => Promise.all(
        names.map((name) => fetch('assets/' + name)
                                .then((r) => r.ok ? r.arrayBuffer() : Promise.reject(name))
                                .then((bytes) => {
                                  const folder = '/assets/' + name.replace(/\/[^/]*$/, '');
                                  FS.mkdirTree(folder);
                                  FS.writeFile('/assets/' + name, new Uint8Array(bytes));
                                }))));
  }

  // The data folder lives in IndexedDB; changes are written there one sync at a time.
  let syncing = false, again = false;
  window.zumblyStorageIdle = () => !syncing && !again;
  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn('zumbly: the save could not be stored in the browser: ' + error);
      if (again) {
        again = false;
        persist();
      }
    });
  }

  // Resolves once no write to the browser's storage is under way or waiting.
  function whenStored() {
    return new Promise((resolve) => {
      const check = () => window.zumblyStorageIdle() ? resolve() : setTimeout(check, 20);
      check();
    });
  }

  function mountData() {
    return new Promise((resolve) => {
      FS.mkdirTree('/data');
      FS.mount(IDBFS, {}, '/data');
      FS.syncfs(true, (error) => {
        if (error) console.warn('zumbly: the browser\'s storage could not be read: ' + error);
        resolve();
      });
    });
  }

  function args() {
    const list = ['--screen', screenSize()];
    if (query.get('seed')) list.push('--seed', query.get('seed'));
    // A script plays in a data folder of its own, or (data=browser) in the browser's storage.
    if (script) list.push('--script', '/scenario/script.txt', '--data-dir', scriptData());
    if (script && query.get('then') === 'play') list.push('--then-play');
    return list;
  }

  function scriptData() {
    return query.get('data') === 'browser' ? '/data' : '/scenario/data';
  }

  // The scripts a script includes, each fetched from beside the one that names it and written
  // beside it, where the game's script loader looks; one that cannot be fetched is left for the
  // loader to name. Nested no deeper than the loader takes.
  function fetchIncludes(text, url, folder, depth) {
    if (depth > 8) return Promise.resolve();
    const names = [...text.matchAll(/^include[ \t]+(\S+)[ \t]*$/gm)].map((m) => m[1])
        .filter((name) => !name.startsWith('/'));
    return Promise.all(names.map((name) => {
      const from = new URL(name, url).href;
      const into = folder + '/' + name;
      return fetch(from).then((r) => r.ok ? r.text() : null).then((included) => {
        if (included === null) return;
        const inFolder = into.substring(0, into.lastIndexOf('/'));
        FS.mkdirTree(inFolder);
        FS.writeFile(into, included);
        return fetchIncludes(included, from, inFolder, depth + 1);
      }, () => {});
    }));
  }

  function prepareScript() {
    const url = new URL(script, location.href).href;
    return fetch(script).then((r) => r.ok ? r.text() : Promise.reject('cannot fetch ' + script))
        .then((text) => {
          FS.mkdirTree('/scenario/data');
          FS.writeFile('/scenario/script.txt', text);
          return fetchIncludes(text, url, '/scenario', 1).then(() => text);
        })
        .then((text) => {
          // As the desktop's scenario runner: a returning player unless the script says not.
          if (!/^# new player$/m.test(text) && scriptData() !== '/data')
            FS.writeFile('/scenario/data/prefs.json',
                         '{"PrivacyPolicy": {"int": 1}, "didTutorial": {"int": 1}}\n');
          FS.chdir('/scenario');
        });
  }

  function listen() {
    const ratio = () => window.devicePixelRatio || 1;
    let finger = null;
    const at = (e) => {
      const box = canvas.getBoundingClientRect();
      return [(e.clientX - box.left) * ratio(), (e.clientY - box.top) * ratio()];
    };
    canvas.addEventListener('pointerdown', (e) => {
      if (Module.zumblyResumeAudio) Module.zumblyResumeAudio();
      if (finger !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      finger = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
      Module._zumbly_pointer(0, ...at(e));
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
      if (e.pointerId === finger) Module._zumbly_pointer(1, ...at(e));
    });
    const up = (e) => {
      if (e.pointerId !== finger) return;
      finger = null;
      Module._zumbly_pointer(2, ...at(e));
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('wheel', (e) => {
      Module._zumbly_wheel(...at(e), -e.deltaY / 100);
      e.preventDefault();
    }, {passive: false});
    window.addEventListener('keydown', (e) => {
      // Keys in the page's own fields (the clipboard's) are theirs.
      if (e.target instanceof Element && e.target.closest('#clipboard-field')) return;
      if (e.key === 'Backspace') Module._zumbly_key(8);
      else if (e.key === 'Enter' || e.key === 'Escape') Module._zumbly_key(13);
      else if (e.key.length >= 1 && [...e.key].length === 1 && !e.ctrlKey && !e.metaKey) {
        const size = lengthBytesUTF8(e.key) + 1;
        const text = _malloc(size);
        stringToUTF8(e.key, text, size);
        Module._zumbly_type(text);
        _free(text);
      } else return;
      e.preventDefault();
    });
    // A phone may end a hidden page without a word: the game quits as on a desktop.
    window.addEventListener('pagehide', () => Module._zumbly_quit());
  }

  // A new build, once its worker has fetched all of its files, replaces this one whole: the
  // game quits, what it wrote is stored, the new worker takes over and the page loads again.
  function watchUpdates() {
    if (!('serviceWorker' in navigator) || script) return;
    const takeOver = (worker) => {
      if (!navigator.serviceWorker.controller) return;  // the first visit: nothing to replace
      if (window.zumblyReady) Module._zumbly_quit();
      whenStored().then(() => worker.postMessage('take-over'));
    };
    navigator.serviceWorker.register('service-worker.js').then((registration) => {
      if (registration.waiting) takeOver(registration.waiting);
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed') takeOver(worker);
        });
      });
    }).catch((e) => console.warn(e));
    // The first worker takes over the page it was installed from, with this build's files; any
    // later one (asked by this page or another tab of the game) brings a new build.
    let controlled = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!controlled) {
        controlled = true;
        return;
      }
      if (window.zumblyReady) Module._zumbly_quit();
      whenStored().then(() => location.reload());
    });
  }

  window.Module = {
    canvas: canvas,
    zumblyPersist: persist,
    print: (line) => {
      lines.push(line);
      console.log(line);
    },
    printErr: (line) => {
      lines.push(line);
      console.warn(line);
    },
    onAbort: (what) => problem('The game stopped: ' + what),
    onRuntimeInitialized: () => {
      const ready = [loadFonts(), mountData(), loadSounds()];
      if (script) ready.push(prepareScript());
      Promise.all(ready).then(() => {
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
        listen();
        Module.callMain(args());
        window.zumblyReady = true;
      }).catch((e) => problem('The game could not start: ' + e));
    },
  };
  watchUpdates();
})();
