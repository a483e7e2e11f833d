// Writes beside each of the site's files a gzip and a brotli copy (NAME.gz,
// NAME.br) at the best compression, for a server that sends them to a
// browser that takes them instead of compressing on every request. Files
// that compression would not make smaller get none.
//   node scripts/precompress.js SITE_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const COPIES = new Set(['.gz', '.br']);

function walk(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) {
      walk(file);
      continue;
    }
    if (!entry.isFile() || COPIES.has(path.extname(entry.name))) continue;
    const bytes = fs.readFileSync(file);
    const copies = {
      '.gz': zlib.gzipSync(bytes, { level: 9 }),
      '.br': zlib.brotliCompressSync(bytes, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
      }),
    };
    for (const [suffix, copy] of Object.entries(copies)) {
      if (copy.length < bytes.length) fs.writeFileSync(file + suffix, copy);
    }
  }
}

walk(process.argv[2]);
