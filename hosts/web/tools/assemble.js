// assemble.js: puts the web site together after the game is linked.
// Usage: node assemble.js PAGE_DIR SITE_DIR [ICONS_DIR]
// Copies the page's files and the icons (192 and 512 pixels, from a native build's icon
// tool) into the site, stamps the service worker with the build's version (a digest of
// every file it keeps) and its list of files, and writes a gzip copy of each file worth
// compressing, for servers that send those (serve.js does).
'use strict';
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');
const zlib = require('zlib');

const [pageDir, siteDir, iconsDir] = process.argv.slice(2);
if (!pageDir || !siteDir) {
  console.error('usage: node assemble.js PAGE_DIR SITE_DIR [ICONS_DIR]');
  process.exit(64);
}

function copy(from, to) {
  fs.copyFileSync(from, to);
}

for (const name of fs.readdirSync(pageDir)) {
  if (name === 'sw.js') continue;
  copy(path.join(pageDir, name), path.join(siteDir, name));
}
const icons = [];
if (iconsDir) {
  for (const size of [192, 512]) {
    const from = path.join(iconsDir, `${size}x${size}`, 'rallyhawk.png');
    if (!fs.existsSync(from)) {
      console.error(`assemble: the ${size} pixel icon is missing (${from})`);
      process.exit(1);
    }
    copy(from, path.join(siteDir, `icon-${size}.png`));
    icons.push(`icon-${size}.png`);
  }
}

const files = ['index.html', 'app.js', 'style.css', 'manifest.webmanifest', 'rallyhawk.js', 'rallyhawk.wasm',
               'rallyhawk.data', ...icons];
const later = ['rallyhawk-cjk.js', 'rallyhawk-cjk.data'];
const digest = crypto.createHash('sha256');
for (const f of [...files, ...later]) {
  const full = path.join(siteDir, f);
  if (!fs.existsSync(full)) {
    console.error(`assemble: ${f} is missing from the site`);
    process.exit(1);
  }
  digest.update(f).update(fs.readFileSync(full));
}
const version = digest.digest('hex').slice(0, 16);
const sw = fs.readFileSync(path.join(pageDir, 'sw.js'), 'utf8')
  .replace("'@VERSION@'", JSON.stringify(version))
  .replace('@FILES@', JSON.stringify(['./', ...files]))
  .replace('@LATER@', JSON.stringify(later));
fs.writeFileSync(path.join(siteDir, 'sw.js'), sw);

// PNG pictures are compressed already; everything else gets a .gz beside it.
const sizes = {};
for (const f of [...files, ...later, 'sw.js']) {
  const full = path.join(siteDir, f);
  const raw = fs.readFileSync(full);
  sizes[f] = {bytes: raw.length};
  if (f.endsWith('.png')) continue;
  const gz = zlib.gzipSync(raw, {level: 9});
  fs.writeFileSync(full + '.gz', gz);
  sizes[f].gzip = gz.length;
}
fs.writeFileSync(path.join(siteDir, 'site.json'), JSON.stringify({version, files: sizes}, null, 2) + '\n');
console.log(`assemble: site ${version} in ${siteDir}`);
