// Stages the page as one static folder:
//   node build.mjs <folder of the built modules> <output folder> [--tests]
// bundles the TypeScript shell (with the module's JavaScript half) into app.js and the service
// worker into sw.js with esbuild, and copies the HTML, CSS, manifest, icons, pictures and the
// WebAssembly beside them. Each text and WebAssembly file gets a gzip (.gz) and a Brotli (.br)
// copy beside it, for servers that send precompressed files.
//
// --tests stages the page with the test build of the module instead (referee-tests: scripted
// draws, the table of cases, the benchmark's hooks) and publishes globalThis.referee, for the
// browser tests and the benchmarks. The page that ships has neither.

import { build } from "esbuild";
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const here = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const tests = args.includes("--tests");
const [moduleDir, outDir] = args.filter((arg) => arg !== "--tests").map((path) => resolve(path));
if (!moduleDir || !outDir) {
  console.error("usage: node build.mjs <module folder> <output folder> [--tests]");
  process.exit(2);
}
const moduleName = tests ? "referee-tests" : "referee";
const resources = join(here, "..", "resources");

rmSync(outDir, { recursive: true, force: true });
mkdirSync(join(outDir, "pictures"), { recursive: true });
mkdirSync(join(outDir, "icons"), { recursive: true });

await build({
  entryPoints: [join(here, "page/src/main.ts")],
  outfile: join(outDir, "app.js"),
  bundle: true,
  format: "esm",
  minify: true,
  target: "es2022",
  alias: { "referee-module": join(moduleDir, `${moduleName}.mjs`) },
  define: { REFEREE_TEST_HOOKS: JSON.stringify(tests) },
  logLevel: "warning",
});

const copy = (from, to) => copyFileSync(from, join(outDir, to));
copy(join(moduleDir, `${moduleName}.wasm`), `${moduleName}.wasm`);
for (const file of ["index.html", "style.css", "manifest.webmanifest"]) copy(join(here, "page", file), file);
for (const picture of ["missiles-scene.png", "missiles-scene@2x.png", "nuclear-flash.png", "nuclear-flash@2x.png"])
  copy(join(resources, picture), join("pictures", picture));
for (const icon of ["icon.svg", "icon-64.png", "icon-128.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png"]) copy(join(resources, icon), join("icons", icon));

// The service worker caches every file of the folder, under a name that changes with them.
const files = [];
const walk = (dir) => {
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) walk(path);
    else files.push(relative(outDir, path).split("\\").join("/"));
  }
};
walk(outDir);
const version = createHash("sha256");
for (const file of files) version.update(file).update(readFileSync(join(outDir, file)));
await build({
  entryPoints: [join(here, "page/src/sw.ts")],
  outfile: join(outDir, "sw.js"),
  bundle: true,
  format: "iife",
  minify: true,
  target: "es2022",
  define: {
    PAGE_FILES: JSON.stringify(["./", ...files]),
    PAGE_VERSION: JSON.stringify(version.digest("hex").slice(0, 16)),
  },
  logLevel: "warning",
});
// The precompressed copies, at each format's highest level: the files change only with a build.
for (const file of [...files, "sw.js"].filter((name) => /\.(html|js|mjs|css|webmanifest|svg|wasm)$/.test(name))) {
  const bytes = readFileSync(join(outDir, file));
  writeFileSync(join(outDir, `${file}.gz`), gzipSync(bytes, { level: 9 }));
  writeFileSync(
    join(outDir, `${file}.br`),
    brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }),
  );
}
console.log(`page staged in ${outDir}`);
