// Stages the page as one static folder:
//   node build.mjs <folder of the built modules> <output folder> [--tests]
// bundles the TypeScript shell (with the module's JavaScript half) into app.js, the check of a
// session (with its own module's) into check.js and the service worker into sw.js with esbuild,
// and copies the HTML, CSS, manifest, icons, pictures and the WebAssembly beside them. Each text and WebAssembly file gets a gzip (.gz) and a Brotli (.br)
// copy beside it, for servers that send precompressed files.
//
// The windows are drawn into index.html here, at build time, by the page's own drawing code: the
// staged page, without its windows yet, is opened in headless Chromium (Debian's, through
// playwright-core, as the browser tests do), which draws them from the module's tables; the
// drawn markup then goes into index.html, so that the windows paint with the first response.
//
// --tests stages the page with the test build of the module instead (referee-tests: scripted
// draws, the table of cases, the benchmark's hooks) and publishes globalThis.referee, for the
// browser tests and the benchmarks. The page that ships has neither.

import { build } from "esbuild";
import { chromium } from "playwright-core";
import { createServer } from "node:http";
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { dirname, extname, join, normalize, relative, resolve } from "node:path";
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

// app.js, the page; and check.js, the check of a session with its own module, which app.js
// imports only when the check's view is opened.
for (const [entry, output] of [["main.ts", "app.js"], ["check.ts", "check.js"]]) {
  await build({
    entryPoints: [join(here, "page/src", entry)],
    outfile: join(outDir, output),
    bundle: true,
    format: "esm",
    minify: true,
    target: "es2022",
    external: ["./check.js"],
    alias: {
      "referee-module": join(moduleDir, `${moduleName}.mjs`),
      "referee-check-module": join(moduleDir, "referee-check.mjs"),
    },
    define: { REFEREE_TEST_HOOKS: JSON.stringify(tests) },
    logLevel: "warning",
  });
}

const copy = (from, to) => copyFileSync(from, join(outDir, to));
for (const wasm of [moduleName, "referee-check"]) copy(join(moduleDir, `${wasm}.wasm`), `${wasm}.wasm`);
for (const file of ["style.css", "manifest.webmanifest"]) copy(join(here, "page", file), file);
// The page's HTML names the module the page loads, which it has fetched at once.
const html = readFileSync(join(here, "page", "index.html"), "utf8").replace('fetch("referee.wasm"', `fetch("${moduleName}.wasm"`);
if (html.indexOf(`fetch("${moduleName}.wasm"`) < 0 || html.indexOf('<div id="windows"></div>') < 0)
  throw new Error("index.html: no early fetch of the module or no place for the windows");
writeFileSync(join(outDir, "index.html"), html);
for (const picture of ["missiles-scene.png", "missiles-scene@2x.png", "nuclear-flash.png", "nuclear-flash@2x.png"])
  copy(join(resources, picture), join("pictures", picture));
for (const icon of ["icon.svg", "icon-64.png", "icon-128.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png"]) copy(join(resources, icon), join("icons", icon));

// The windows, drawn by the staged page itself in Chromium, into index.html.
async function drawnWindows() {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm", ".png": "image/png", ".svg": "image/svg+xml" };
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = normalize(join(outDir, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(outDir) || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "content-type": types[extname(file)] ?? "application/octet-stream" });
    response.end(readFileSync(file));
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  try {
    const context = await browser.newContext({ serviceWorkers: "block" });
    const page = await context.newPage();
    const errors = [];
    page.on("pageerror", (error) => errors.push(error));
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await page.waitForSelector("body[data-ready=true]", { timeout: 60000 });
    if (errors.length > 0) throw errors[0];
    return await page.evaluate(() => document.getElementById("windows").innerHTML);
  } finally {
    await browser.close();
    server.close();
  }
}
const windows = await drawnWindows();
if (!/<section class="window"/.test(windows)) throw new Error("the page drew no windows");
writeFileSync(join(outDir, "index.html"), html.replace('<div id="windows"></div>', `<div id="windows">${windows}</div>`));

// The service worker caches every file of the folder, under a name that changes with them; it
// fetches at its install only what the page shows at once (no double-density pictures, no icons
// but the page's own two) and keeps the others once the page has used them.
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
    PAGE_FILES: JSON.stringify(["./", ...files.filter((file) => !/@2x\./.test(file) && !(file.startsWith("icons/") && !["icons/icon.svg", "icons/icon-192.png"].includes(file)))]),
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
