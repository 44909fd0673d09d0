#!/usr/bin/env node
// serve.js: a small static server for the web site, for playing on this computer or on a
// phone in the same network, and for the tests. Usage:
//   node serve.js SITE_DIR [--port N] [--host ADDRESS]     (default 127.0.0.1:8080)
// Files are sent with their types (application/wasm for the game), compressed when the
// browser takes gzip and the site has a .gz copy, and revalidated on every visit (ETag),
// so a new build is picked up at once. Only files inside SITE_DIR are served.
// As a module: start(siteDir, {port, host, extra}) resolves to the server, whose `stats`
// count the requests and the bytes sent; `extra` maps URL prefixes ("/fixtures/") to more
// directories to serve (the tests' replay files).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.replay': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8'
};

function start(siteDir, options = {}) {
  const siteRoot = fs.realpathSync(siteDir);
  const extra = Object.entries(options.extra || {}).map(([prefix, dir]) => [prefix, fs.realpathSync(dir)]);
  const stats = {requests: 0, bytes: 0, byPath: {}};
  const server = http.createServer((req, res) => {
    stats.requests++;
    const send = (status, headers, body) => {
      res.writeHead(status, headers);
      if (body && req.method !== 'HEAD') {
        stats.bytes += body.length;
        stats.byPath[pathname] = (stats.byPath[pathname] || 0) + body.length;
        res.end(body);
      } else {
        res.end();
      }
    };
    let pathname;
    try {
      pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch (e) {
      pathname = '/';
      send(400, {'Content-Type': 'text/plain'}, Buffer.from('bad request\n'));
      return;
    }
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      send(405, {'Allow': 'GET, HEAD'}, Buffer.from('method not allowed\n'));
      return;
    }
    if (pathname.endsWith('/')) pathname += 'index.html';
    let root = siteRoot, inRoot = pathname;
    for (const [prefix, dir] of extra)
      if (pathname.startsWith(prefix)) {
        root = dir;
        inRoot = pathname.slice(prefix.length - 1);
      }
    // Resolved, then checked to be inside the site: no "..", no links out of it.
    let file;
    try {
      file = fs.realpathSync(path.join(root, inRoot));
    } catch (e) {
      send(404, {'Content-Type': 'text/plain'}, Buffer.from('not found\n'));
      return;
    }
    if (file !== root && !file.startsWith(root + path.sep)) {
      send(404, {'Content-Type': 'text/plain'}, Buffer.from('not found\n'));
      return;
    }
    let st;
    try {
      st = fs.statSync(file);
    } catch (e) {
      st = null;
    }
    if (!st || !st.isFile()) {
      send(404, {'Content-Type': 'text/plain'}, Buffer.from('not found\n'));
      return;
    }
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz');
    const etag = `"${st.size.toString(16)}-${Math.floor(st.mtimeMs).toString(16)}${gzip ? '-gz' : ''}"`;
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'ETag': etag,
      'Vary': 'Accept-Encoding',
      'X-Content-Type-Options': 'nosniff'
    };
    if (req.headers['if-none-match'] === etag) {
      send(304, headers, null);
      return;
    }
    if (gzip) headers['Content-Encoding'] = 'gzip';
    const body = fs.readFileSync(gzip ? file + '.gz' : file);
    headers['Content-Length'] = body.length;
    send(200, headers, body);
  });
  server.stats = stats;
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port === undefined ? 8080 : options.port, options.host || '127.0.0.1', () => resolve(server));
  });
}

module.exports = {start};

if (require.main === module) {
  const args = process.argv.slice(2);
  let site = null, port = 8080, host = '127.0.0.1';
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--host') host = args[++i];
    else if (!site) site = args[i];
    else { console.error(`serve.js: unexpected ${args[i]}`); process.exit(64); }
  }
  if (!site || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node serve.js SITE_DIR [--port N] [--host ADDRESS]');
    process.exit(64);
  }
  start(site, {port, host}).then((server) => {
    const a = server.address();
    console.log(`Rally Hawk is served at http://${a.address}:${a.port}/ (Ctrl+C stops)`);
  }).catch((e) => {
    console.error(`serve.js: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(1);
  });
}
