// Puts the page together as one file: every stylesheet and script that
// index.html names is written into it, the engine's wasm among them (already
// inside quorvel-engine.js as base64), the page's modules bundled by esbuild
// into one script. A page opened from disk may fetch nothing, so the result
// must stand alone.
//
//   node web/build-page.mjs ENGINE_DIR OUT_DIR
//
// ENGINE_DIR holds quorvel-engine.js from the emscripten build. Writes
// OUT_DIR/index.html, OUT_DIR/quorvel.js (the engine and window.quorvel, for
// other pages to embed) and OUT_DIR/quorvel-engine.wasm (the module on its own,
// only to be measured), and prints their sizes.
import { readFileSync, writeFileSync, mkdirSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { buildSync } from 'esbuild';

const webDir = dirname(fileURLToPath(import.meta.url));
const [engineDir, outDir] = process.argv.slice(2);
if (!engineDir || !outDir) {
  console.error('usage: node build-page.mjs ENGINE_DIR OUT_DIR');
  process.exit(2);
}

function source(name) {
  for (const dir of [webDir, engineDir]) {
    try {
      return readFileSync(join(dir, name), 'utf8');
    } catch (error) {
      if (error.code !== 'ENOENT') throw error;
    }
  }
  throw new Error(`index.html names ${name}, which is neither in web/ nor in ${engineDir}`);
}

// The modules an entry point imports, as one classic script: a page opened
// from disk may not load modules from files.
function bundle(entry) {
  const result = buildSync({
    entryPoints: [join(webDir, entry)],
    bundle: true,
    format: 'iife',
    target: 'es2022',
    minify: true,
    write: false,
    logLevel: 'warning',
  });
  return result.outputFiles[0].text;
}

// The page's own scripts are modules under src/; any other script is taken
// as it stands.
const script = (name) => (name.startsWith('src/') ? bundle(name) : source(name));

// Text that would end the element early, or open a comment inside it, is
// written with an escape that means the same to the script or stylesheet.
const inlineScript = (text) => text.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--');
const inlineStyle = (text) => text.replace(/<\/(style)/gi, '<\\/$1');

let page = source('index.html');
let replaced = 0;
page = page.replace(/<link rel="stylesheet" href="([^"]+)">/g, (_, name) => {
  replaced++;
  return `<style>\n${inlineStyle(source(name))}</style>`;
});
// A script of type text/plain is kept as text, for the page to start a
// worker with.
page = page.replace(/<script( type="text\/plain")? src="([^"]+)"([^>]*)><\/script>/g, (_, type, name, rest) => {
  replaced++;
  return `<script${type ?? ''}${rest}>\n${inlineScript(script(name))}</script>`;
});
if (/<(script|link)\b[^>]*\b(src|href)="(?!data:|#)/i.test(page)) {
  throw new Error('index.html still refers to a file outside itself');
}

const engine = source('quorvel-engine.js');
const base64 = engine.match(/data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/);
if (!base64) throw new Error('quorvel-engine.js holds no embedded wasm: build it with -sSINGLE_FILE=1');
const wasm = Buffer.from(base64[1], 'base64');

mkdirSync(outDir, { recursive: true });
writeFileSync(join(outDir, 'index.html'), page);
// quorvel.js makes its search workers from its own parts: the engine's
// script kept whole as a function's source, which the worker runs, and
// worker.js's as text.
writeFileSync(join(outDir, 'quorvel.js'),
  `function quorvelEngineScript() {\n${engine}\nreturn createQuorvelEngine;\n}\n` +
  'var createQuorvelEngine = quorvelEngineScript();\n' +
  `var quorvelWorkerScript = ${JSON.stringify(bundle('src/worker.js'))};\n` +
  bundle('src/api.js'));
writeFileSync(join(outDir, 'quorvel-engine.wasm'), wasm);

const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
console.log(`${join(outDir, 'index.html')}: ${kib(statSync(join(outDir, 'index.html')).size)} ` +
  `(${replaced} files inlined)`);
console.log(`engine wasm: ${wasm.length} bytes (${kib(wasm.length)}), ` +
  `${kib(Buffer.byteLength(engine))} as quorvel-engine.js with the wasm in base64`);
