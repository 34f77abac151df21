// Makes the page folder: only the files a phone fetches, each beside its precompressed .gz
// and .br, and the service worker that keeps them, versioned by their content.
//   node web/tools/make-page.mjs BUILD_DIR PAGE_DIR
// BUILD_DIR holds the linked game (mergekeep.js, .wasm, .data) and icons/; PAGE_DIR is
// replaced whole, so no file of an older build stays in it.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import util from 'node:util';
import zlib from 'node:zlib';

const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const gameFiles = ['mergekeep.js', 'mergekeep.wasm', 'mergekeep.data'];
const compressed = ['.gz', '.br'];
export const themeColour = '#1d2b53';

const manifest = {
  name: 'MergeKeep',
  short_name: 'MergeKeep',
  description: 'Merge towers, hold the keep.',
  start_url: './index.html',
  scope: './',
  display: 'standalone',
  orientation: 'portrait',
  background_color: themeColour,
  theme_color: themeColour,
  icons: [192, 512].flatMap((size) => ['any', 'maskable'].map((purpose) => (
    { src: `icon-${size}.png`, sizes: `${size}x${size}`, type: 'image/png', purpose }))),
};

// The files of a page folder that the worker keeps: all but the worker and the packed copies.
export function pageFiles(dir) {
  return fs.readdirSync(dir)
    .filter((name) => name !== 'sw.js' && !compressed.includes(path.extname(name)))
    .sort();
}

// Writes the service worker for the files now in `dir`, then the .gz and .br of each file.
// Tests that change a copy of the page call it again to make that copy a new build.
export async function finishPage(dir) {
  const files = pageFiles(dir);
  const hash = crypto.createHash('sha256');
  for (const name of files) {
    hash.update(`${name}\0`);
    hash.update(fs.readFileSync(path.join(dir, name)));
  }
  const version = hash.digest('hex').slice(0, 16);
  const worker = fs.readFileSync(path.join(webDir, 'sw.js'), 'utf8')
    .replace('@VERSION@', version)
    .replace('@FILES@', files.map((name) => JSON.stringify(name)).join(', '));
  fs.writeFileSync(path.join(dir, 'sw.js'), worker);

  const gzip = util.promisify(zlib.gzip);
  const brotli = util.promisify(zlib.brotliCompress);
  // PNG pictures are packed already.
  const packable = [...files, 'sw.js'].filter((name) => path.extname(name) !== '.png');
  await Promise.all(packable.map(async (name) => {
    const file = path.join(dir, name);
    const body = fs.readFileSync(file);
    const [gz, br] = await Promise.all([
      gzip(body, { level: 9 }),
      brotli(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                               [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length } }),
    ]);
    fs.writeFileSync(`${file}.gz`, gz);
    fs.writeFileSync(`${file}.br`, br);
  }));
  return version;
}

async function makePage(buildDir, pageDir) {
  const fresh = `${pageDir}.new`;
  fs.rmSync(fresh, { recursive: true, force: true });
  fs.mkdirSync(fresh, { recursive: true });
  const sizes = {};
  for (const name of gameFiles) {
    fs.copyFileSync(path.join(buildDir, name), path.join(fresh, name));
    sizes[name] = fs.statSync(path.join(fresh, name)).size;
  }
  for (const name of fs.readdirSync(path.join(buildDir, 'icons')))
    fs.copyFileSync(path.join(buildDir, 'icons', name), path.join(fresh, name));
  fs.copyFileSync(path.join(webDir, 'page.js'), path.join(fresh, 'page.js'));
  // The page knows its files' sizes, so its progress bar counts real bytes from the start.
  const html = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8').replace(
    '<!--page-files-->', `<script>var pageFiles = ${JSON.stringify(sizes)};</script>`);
  fs.writeFileSync(path.join(fresh, 'index.html'), html);
  fs.writeFileSync(path.join(fresh, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 1)}\n`);
  const version = await finishPage(fresh);
  fs.rmSync(pageDir, { recursive: true, force: true });
  fs.renameSync(fresh, pageDir);
  console.log(`page: ${pageDir} (version ${version})`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  if (process.argv.length !== 4) {
    console.error('usage: node make-page.mjs BUILD_DIR PAGE_DIR');
    process.exit(2);
  }
  await makePage(path.resolve(process.argv[2]), path.resolve(process.argv[3]));
}
