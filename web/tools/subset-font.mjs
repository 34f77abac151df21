// The page's font holds only the letters the game can show: printable ASCII and every other
// character written in the game's sources and resources (its texts all come from there).
// The rest of the font would be most of the page's resources.
//   node web/tools/subset-font.mjs SOURCE_DIR FONT.ttf OUT.ttf
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [sourceDir, font, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node subset-font.mjs SOURCE_DIR FONT.ttf OUT.ttf');
  process.exit(2);
}
const textTypes = new Set(['.cpp', '.h', '.json', '.csv', '.txt', '.ini', '.svg']);
const codes = new Set();
for (let c = 0x20; c <= 0x7e; c++)
  codes.add(c);
function scan(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory())
      scan(file);
    else if (textTypes.has(path.extname(entry.name)))
      for (const letter of fs.readFileSync(file, 'utf8'))
        if (letter.codePointAt(0) > 0x7e)
          codes.add(letter.codePointAt(0));
  }
}
scan(path.join(sourceDir, 'src'));
scan(path.join(sourceDir, 'resources'));
const unicodes = [...codes].sort((a, b) => a - b).map((c) => c.toString(16)).join(',');
// Hinting is kept: small labels are drawn as on the desktop.
execFileSync('pyftsubset', [font, `--unicodes=${unicodes}`, `--output-file=${out}`,
                            '--layout-features=kern'], { stdio: ['ignore', 'inherit', 'pipe'] });
console.log(`font: ${codes.size} letters, ${fs.statSync(out).size} bytes (${fs.statSync(font).size} whole)`);
