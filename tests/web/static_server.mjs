// A small static server for the web build: the site's files with the MIME types a browser
// needs (wasm, web manifest, video), and, for the tests, extra folders mounted by prefix.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.mp4': 'video/mp4',
  '.webm': 'video/webm',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
  '.txt': 'text/plain; charset=utf-8',
};

// The file under root that the request's path names, or null for one outside it.
function resolve(root, urlPath) {
  const decoded = decodeURIComponent(urlPath.split('?')[0]);
  const file = path.normalize(path.join(root, decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return file.endsWith(path.sep) || decoded.endsWith('/') ? path.join(file, 'index.html') : file;
}

// Serves site (and each mount: {prefix: folder}) on host:port (0: any free port). Resolves to
// {server, url}.
export function startServer(site, {host = '127.0.0.1', port = 0, mounts = {}} = {}) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    let file = null;
    for (const [prefix, folder] of Object.entries(mounts))
      if (request.url.startsWith(prefix))
        file = resolve(path.resolve(folder), request.url.slice(prefix.length - 1));
    if (!file) file = resolve(root, request.url);
    if (!file || request.method !== 'GET') {
      response.writeHead(file ? 405 : 403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        return;
      }
      const headers = {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        // The service worker decides what is kept; the page and it are always asked for anew.
        'Cache-Control': /(index\.html|service-worker\.js)$/.test(file) ? 'no-cache' : 'max-age=3600',
      };
      response.writeHead(200, headers);
      fs.createReadStream(file).pipe(response);
    });
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => {
      const address = server.address();
      done({server, url: `http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${address.port}`});
    });
  });
}
