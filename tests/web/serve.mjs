// Serves the web build for a player: node tests/web/serve.mjs SITE [--lan] [--port N].
import os from 'node:os';
import {startServer} from './static_server.mjs';

const args = process.argv.slice(2);
const site = args.find((a) => !a.startsWith('--')) || 'build/web/site';
const lan = args.includes('--lan');
const portAt = args.indexOf('--port');
const port = portAt >= 0 ? Number(args[portAt + 1]) : 8080;
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve: not a port: ${args[portAt + 1]}`);
  process.exit(2);
}
try {
  const {url} = await startServer(site, {host: lan ? '0.0.0.0' : '127.0.0.1', port});
  console.log(`Zumbly Clicker is served at ${url}/`);
  if (lan)
    for (const list of Object.values(os.networkInterfaces()))
      for (const a of list || [])
        if (a.family === 'IPv4' && !a.internal) console.log(`  on the local network: http://${a.address}:${new URL(url).port}/`);
  console.log('Ctrl+C stops it.');
} catch (error) {
  console.error(`serve: cannot serve on port ${port}: ${error.message}`);
  process.exit(1);
}
