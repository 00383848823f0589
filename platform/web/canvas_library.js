// The page's side of the web backend, linked into the game's script: the canvas it draws on,
// pictures, fonts, clips in video elements, sounds through Web Audio, fetch, new tabs and the
// share sheet. The C++ side (platform/web/*.cpp) calls these through platform/web/page_calls.h.
mergeInto(LibraryManager.library, {
  $ZC: {
    canvas: null,
    ctx: null,
    images: {},      // sprite name -> Image, once asked for
    tinted: {},      // sprite name and colour -> canvas of the tinted picture
    videos: {},      // clip id -> video element
    nextVideo: 1,
    // The playing clips are shown as the page's own video elements in this layer under the
    // canvas, which is cleared where they show: the browser composites them (on a phone's GPU)
    // instead of the page scaling every picture of them into the canvas. A frame that is read
    // back (a screenshot) draws them into the canvas.
    clipLayer: null,
    composite: false,
    clipRect: [0, 0, 0, 0],
    shown: {},       // clip id -> its element's placement, while it shows in the layer
    faces: ['', 'bold ', 'italic ', 'bold italic ', '', ''],
    families: ['"Zumbly Sans", "Zumbly Symbols"', '"Zumbly Sans", "Zumbly Symbols"',
               '"Zumbly Sans", "Zumbly Symbols"', '"Zumbly Sans", "Zumbly Symbols"',
               '"Zumbly Icons"', '"Zumbly Symbols"'],
    font: '',
    colour: function (rgba, alpha) {
      return 'rgba(' + (rgba >>> 24) + ',' + ((rgba >>> 16) & 255) + ',' + ((rgba >>> 8) & 255) +
             ',' + alpha + ')';
    },
    setFont: function (px, face) {
      var font = ZC.faces[face] + px + 'px ' + ZC.families[face];
      if (font !== ZC.font) {
        ZC.ctx.font = font;
        ZC.font = font;
      }
    },
    image: function (name) {
      var image = ZC.images[name];
      if (!image) {
        image = new Image();
        image.src = 'assets/sprites/' + name + '.png';
        ZC.images[name] = image;
      }
      return image.complete && image.naturalWidth > 0 ? image : null;
    },
    // A sprite in a colour: its pixels multiplied by the colour, made once per colour.
    tint: function (name, image, rgba) {
      if ((rgba | 255) === -1 || (rgba >>> 8) === 0xffffff) return image;
      var key = name + '/' + (rgba >>> 8);
      var made = ZC.tinted[key];
      if (made) return made;
      made = document.createElement('canvas');
      made.width = image.naturalWidth;
      made.height = image.naturalHeight;
      var c = made.getContext('2d');
      c.drawImage(image, 0, 0);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = ZC.colour(rgba, 1);
      c.fillRect(0, 0, made.width, made.height);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(image, 0, 0);
      ZC.tinted[key] = made;
      return made;
    },
    // Shows a clip's element at a canvas area, cut to the clip rectangle, as drawImage would.
    place: function (id, video, x, y, w, h) {
      if (video.parentNode !== ZC.clipLayer) ZC.clipLayer.appendChild(video);
      var s = ZC.canvas.clientWidth / ZC.canvas.width;
      var c = ZC.clipRect;
      var cut = [c[1] - y, x + w - c[0] - c[2], y + h - c[1] - c[3], c[0] - x].map(function (v) {
        return Math.max(0, v) * s + 'px';
      });
      var placed = 'transform:translate(' + x * s + 'px,' + y * s + 'px);width:' + w * s +
                   'px;height:' + h * s + 'px;clip-path:inset(' + cut.join(' ') + ')';
      if (ZC.shown[id] !== placed) video.style.cssText = placed;
      ZC.shown[id] = placed;
    },
  },

  zc_canvas_pixels: function (size) {
    var canvas = Module['canvas'];
    var ratio = window.devicePixelRatio || 1;
    HEAP32[size >> 2] = Math.round(canvas.clientWidth * ratio);
    HEAP32[(size >> 2) + 1] = Math.round(canvas.clientHeight * ratio);
  },

  zc_begin_frame__deps: ['$ZC'],
  zc_begin_frame: function (width, height, rgba, shown) {
    if (!window.zumblyFirstFrame) window.zumblyFirstFrame = performance.now();
    if (!ZC.canvas) {
      ZC.canvas = Module['canvas'];
      ZC.clipLayer = document.getElementById('clips');
      ZC.ctx = ZC.canvas.getContext('2d', {alpha: !!ZC.clipLayer});
    }
    // window.zumblyClipsInCanvas: the benchmark page's way to compare both.
    ZC.composite = !!shown && !!ZC.clipLayer && !window.zumblyClipsInCanvas;
    ZC.clipRect = [0, 0, width, height];
    ZC.drawn = {};
    if (ZC.canvas.width !== width || ZC.canvas.height !== height) {
      ZC.canvas.width = width;
      ZC.canvas.height = height;
      ZC.font = '';
    }
    var ctx = ZC.ctx;
    ctx.restore();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = ZC.colour(rgba, 1);
    ctx.fillRect(0, 0, width, height);
    ctx.save();
  },

  zc_clip__deps: ['$ZC'],
  zc_clip: function (x, y, w, h) {
    var ctx = ZC.ctx;
    ctx.restore();
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    ZC.clipRect = [x, y, w, h];
  },

  // Hides the clips' elements that this frame did not show.
  zc_end_frame__deps: ['$ZC'],
  zc_end_frame: function () {
    for (var id in ZC.shown) {
      if (ZC.drawn[id]) continue;
      var video = ZC.videos[id];
      if (video) video.style.cssText = 'visibility:hidden';
      delete ZC.shown[id];
    }
  },

  zc_fill__deps: ['$ZC'],
  zc_fill: function (x, y, w, h, rgba, alpha, radius) {
    var ctx = ZC.ctx;
    ctx.fillStyle = ZC.colour(rgba, alpha);
    if (radius <= 0) {
      ctx.fillRect(x, y, w, h);
      return;
    }
    ctx.beginPath();
    ctx.roundRect(x, y, w, h, Math.min(radius, w / 2, h / 2));
    ctx.fill();
  },

  zc_disc__deps: ['$ZC'],
  zc_disc: function (x, y, radius, rgba, alpha) {
    var ctx = ZC.ctx;
    ctx.fillStyle = ZC.colour(rgba, alpha);
    ctx.beginPath();
    ctx.arc(x, y, radius, 0, 2 * Math.PI);
    ctx.fill();
  },

  zc_sprite_size__deps: ['$ZC'],
  zc_sprite_size: function (name, size) {
    var image = ZC.image(UTF8ToString(name));
    HEAP32[size >> 2] = image ? image.naturalWidth : 0;
    HEAP32[(size >> 2) + 1] = image ? image.naturalHeight : 0;
  },

  zc_sprite__deps: ['$ZC'],
  zc_sprite: function (name, x, y, w, h, rgba, alpha) {
    var text = UTF8ToString(name);
    var image = ZC.image(text);
    if (!image) return;
    ZC.ctx.globalAlpha = alpha;
    ZC.ctx.drawImage(ZC.tint(text, image, rgba), x, y, w, h);
    ZC.ctx.globalAlpha = 1;
  },

  zc_font_metrics__deps: ['$ZC'],
  zc_font_metrics: function (px, face, out) {
    ZC.setFont(px, face);
    var m = ZC.ctx.measureText('Mg');
    HEAPF32[out >> 2] = m.fontBoundingBoxAscent;
    HEAPF32[(out >> 2) + 1] = m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
  },

  zc_measure__deps: ['$ZC'],
  zc_measure: function (text, px, face) {
    ZC.setFont(px, face);
    return ZC.ctx.measureText(UTF8ToString(text)).width;
  },

  // A run of text with its left end at x on the baseline y, scaled by sx, sy about that point.
  zc_text__deps: ['$ZC'],
  zc_text: function (text, x, y, px, face, rgba, alpha, sx, sy) {
    var ctx = ZC.ctx;
    ZC.setFont(px, face);
    ctx.fillStyle = ZC.colour(rgba, alpha);
    if (sx === 1 && sy === 1) {
      ctx.fillText(UTF8ToString(text), x, y);
      return;
    }
    ctx.setTransform(sx, 0, 0, sy, x, y);
    ctx.fillText(UTF8ToString(text), 0, 0);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
  },

  zc_video_open__deps: ['$ZC'],
  zc_video_open: function (address) {
    var path = UTF8ToString(address);
    var video = document.createElement('video');
    video.muted = true;
    video.loop = true;
    video.playsInline = true;
    video.autoplay = true;
    video.preload = 'auto';
    var stem = path.replace(/\.[a-z0-9]+$/i, '');
    // The browser picks the first it can play: VP9 in WebM where it has it, H.264 else.
    var kinds = [['.webm', 'video/webm; codecs="vp9"'], ['.mp4', 'video/mp4; codecs="avc1.42E01E"']];
    kinds.forEach(function (kind, i) {
      var source = document.createElement('source');
      source.src = 'assets/' + stem + kind[0];
      source.type = kind[1];
      // Only when the last the browser could try fails is the clip beyond it.
      if (i === kinds.length - 1) source.onerror = function () { video.zumblyFailed = true; };
      video.appendChild(source);
    });
    var id = ZC.nextVideo++;
    ZC.videos[id] = video;
    window.zumblyVideos = ZC.videos;  // for the tests and the benchmark page
    video.play().catch(function () {});
    return id;
  },

  zc_video_state__deps: ['$ZC'],
  // 1: a picture to show, with its size written at size; 0: not yet; -1: it cannot be played.
  zc_video_state: function (id, size) {
    var video = ZC.videos[id];
    if (!video) return -1;
    if (video.error || video.zumblyFailed) return -1;
    if (video.readyState < 2 || !video.videoWidth) return 0;
    HEAP32[size >> 2] = video.videoWidth;
    HEAP32[(size >> 2) + 1] = video.videoHeight;
    return 1;
  },

  zc_video_close__deps: ['$ZC'],
  zc_video_close: function (id) {
    var video = ZC.videos[id];
    if (!video) return;
    delete ZC.videos[id];
    delete ZC.shown[id];
    video.remove();
    video.pause();
    video.removeAttribute('src');
    while (video.firstChild) video.removeChild(video.firstChild);
    video.load();
  },

  zc_video_draw__deps: ['$ZC'],
  zc_video_draw: function (id, x, y, w, h, alpha) {
    var video = ZC.videos[id];
    if (!video || video.readyState < 2) return 0;
    // A fading clip shows what is under it: drawn into the canvas.
    if (ZC.composite && alpha >= 1) {
      ZC.ctx.clearRect(x, y, w, h);
      ZC.place(id, video, x, y, w, h);
      ZC.drawn[id] = true;
      return 1;
    }
    ZC.ctx.globalAlpha = alpha;
    ZC.ctx.drawImage(video, x, y, w, h);
    ZC.ctx.globalAlpha = 1;
    return 1;
  },

  // The canvas's pixels as RGB rows from the top, into out (width * height * 3 bytes).
  zc_read_pixels__deps: ['$ZC'],
  zc_read_pixels: function (out, width, height) {
    if (!ZC.ctx || ZC.canvas.width !== width || ZC.canvas.height !== height) return 0;
    var rgba = ZC.ctx.getImageData(0, 0, width, height).data;
    for (var i = 0, o = out; i < rgba.length; i += 4) {
      HEAPU8[o++] = rgba[i];
      HEAPU8[o++] = rgba[i + 1];
      HEAPU8[o++] = rgba[i + 2];
    }
    return 1;
  },

  zc_open_tab: function (address) {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
  },

  zc_date_now: function () {
    return Date.now();
  },

  zc_share: function (title, text, png, size) {
    if (!navigator.share || !navigator.canShare || typeof File === 'undefined') return 0;
    var file = new File([HEAPU8.slice(png, png + size)], 'zumbly.png', {type: 'image/png'});
    var data = {title: UTF8ToString(title), text: UTF8ToString(text), files: [file]};
    if (!navigator.canShare(data)) return 0;
    navigator.share(data).catch(function (e) {
      if (e.name !== 'AbortError') console.warn('zumbly: the share sheet refused: ' + e);
    });
    return 1;
  },

  // The page's clipboard (platform/web/page/clipboard.js): it copies, or shows the line to
  // copy by hand; it reads, or asks the player to paste; the answer goes back to the game.
  zc_clipboard_write: function (text) {
    if (!window.zumblyClipboard) return 0;
    window.zumblyClipboard.copy(UTF8ToString(text));
    return 1;
  },

  zc_clipboard_read__deps: ['malloc', 'free'],
  zc_clipboard_read: function () {
    var read = window.zumblyClipboard ? window.zumblyClipboard.paste() : Promise.resolve(null);
    read.then(function (text) {
      if (typeof text !== 'string') {
        Module['_zumbly_clipboard_text'](0);
        return;
      }
      var size = lengthBytesUTF8(text) + 1;
      var copy = _malloc(size);
      stringToUTF8(text, copy, size);
      Module['_zumbly_clipboard_text'](copy);
      _free(copy);
    });
  },

  zc_utc_offset_seconds: function (milliseconds) {
    return -new Date(milliseconds).getTimezoneOffset() * 60;
  },

  zc_set_language: function (language, title) {
    document.documentElement.lang = UTF8ToString(language);
    document.title = UTF8ToString(title);
  },

  // Writes what changed in the data folder to the browser's storage, one sync at a time.
  zc_persist: function () {
    if (Module['zumblyPersist']) Module['zumblyPersist']();
  },
});

mergeInto(LibraryManager.library, {
  $ZF: {requests: {}, next: 1},

  // A GET limited in time and in the size of its body, as the desktop's web client is.
  zc_fetch_start__deps: ['$ZF'],
  zc_fetch_start: function (address, timeoutMs, maxBytes) {
    var id = ZF.next++;
    var request = {state: -1, bytes: null};
    ZF.requests[id] = request;
    var finish = function (state, text) {
      if (request.state !== -1) return;
      request.state = state;
      request.bytes = typeof text === 'string' ? new TextEncoder().encode(text) : text;
    };
    var url = UTF8ToString(address);
    if (!/^https?:\/\//i.test(url)) {
      finish(0, 'not a web address');
      return id;
    }
    var abort = new AbortController();
    var timer = setTimeout(function () {
      abort.abort();
      finish(0, 'timed out after ' + timeoutMs / 1000 + ' s');
    }, timeoutMs);
    fetch(url, {signal: abort.signal, cache: 'no-store', redirect: 'follow'})
        .then(function (response) {
          var reader = response.body.getReader();
          var parts = [], length = 0;
          var pump = function () {
            return reader.read().then(function (chunk) {
              if (chunk.done) {
                var body = new Uint8Array(length), at = 0;
                parts.forEach(function (p) { body.set(p, at); at += p.length; });
                clearTimeout(timer);
                finish(1, body);
                return;
              }
              length += chunk.value.length;
              if (length > maxBytes) {
                abort.abort();
                clearTimeout(timer);
                finish(0, 'the reply is larger than ' + maxBytes + ' bytes');
                return;
              }
              parts.push(chunk.value);
              return pump();
            });
          };
          return pump();
        })
        .catch(function (error) {
          clearTimeout(timer);
          finish(0, String(error && error.message || error));
        });
    return id;
  },

  // -1 while under way, 0 failed, 1 answered; then the length of the body or the error.
  zc_fetch_state__deps: ['$ZF'],
  zc_fetch_state: function (id, length) {
    var request = ZF.requests[id];
    if (!request) return 0;
    if (request.state !== -1) HEAP32[length >> 2] = request.bytes.length;
    return request.state;
  },

  zc_fetch_take__deps: ['$ZF'],
  zc_fetch_take: function (id, out) {
    var request = ZF.requests[id];
    delete ZF.requests[id];
    if (request && request.bytes) HEAPU8.set(request.bytes, out);
  },

  $ZA: {context: null, buffers: {}, voices: {}, next: 1},

  // Sounds are read from the game's file system (the page put them there before the game
  // started) and decoded once; a voice is a buffer source with its own gain.
  zc_sound_play__deps: ['$ZA'],
  zc_sound_play: function (path, volume, pitch, loop) {
    var AudioContext = window.AudioContext || window.webkitAudioContext;
    if (!AudioContext) return -1;
    if (!ZA.context) ZA.context = new AudioContext();
    var name = UTF8ToString(path);
    var id = ZA.next++;
    var voice = {source: null, gain: ZA.context.createGain(), playing: true, stopped: false};
    voice.gain.gain.value = volume;
    voice.gain.connect(ZA.context.destination);
    ZA.voices[id] = voice;
    var start = function (buffer) {
      if (voice.stopped) return;
      var source = ZA.context.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.playbackRate.value = pitch;
      source.connect(voice.gain);
      source.onended = function () { voice.playing = false; };
      source.start();
      voice.source = source;
    };
    var decoded = ZA.buffers[name];
    if (decoded instanceof AudioBuffer) {
      start(decoded);
    } else {
      if (!decoded) {
        var bytes = FS.readFile(name);
        decoded = ZA.buffers[name] = ZA.context.decodeAudioData(bytes.buffer.slice(0))
            .then(function (buffer) { ZA.buffers[name] = buffer; return buffer; });
      }
      decoded.then(start, function () { voice.playing = false; });
    }
    return id;
  },

  zc_sound_stop__deps: ['$ZA'],
  zc_sound_stop: function (id) {
    var voice = ZA.voices[id];
    if (!voice) return;
    voice.stopped = true;
    voice.playing = false;
    if (voice.source) voice.source.stop();
    voice.gain.disconnect();
    delete ZA.voices[id];
  },

  zc_sound_playing__deps: ['$ZA'],
  zc_sound_playing: function (id) {
    var voice = ZA.voices[id];
    return voice && voice.playing ? 1 : 0;
  },

  zc_sound_volume__deps: ['$ZA'],
  zc_sound_volume: function (id, volume) {
    var voice = ZA.voices[id];
    if (voice) voice.gain.gain.value = volume;
  },

  // The browser lets sound start only after a touch: the page resumes the context then.
  zc_sound_resume__deps: ['$ZA'],
  zc_sound_resume: function () {
    if (ZA.context && ZA.context.state === 'suspended') ZA.context.resume();
  },
});
