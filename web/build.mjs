// Stages the page as one static folder:
//   node build.mjs <folder of the built modules> <output folder> [--tests]
// bundles the TypeScript shell (with the module's JavaScript half), the check of a session (with
// its own module's) into check.js and the service worker into sw.js with esbuild, and copies the
// manifest, icons, pictures and the check's WebAssembly beside them. The manifest's shortcuts and
// the pictures come from the registry's tables, which the tools' module gives here in Node: a
// tool of the registry is a shortcut, and its pictures are staged, with no word of it here. The
// page's script, its style sheet and the tools' WebAssembly go into index.html itself: the first
// response holds all that the page needs, and nothing waits for a second round trip (a style
// sheet of its own would also hold back every script after it). Each text and WebAssembly file gets a gzip (.gz) and a
// Brotli (.br) copy beside it, for servers that send precompressed files.
//
// The windows are drawn into index.html here, at build time, by the page's own drawing code: the
// staged page, without its windows yet, is opened in headless Chromium (Debian's, through
// playwright-core, as the browser tests do), which draws them from the module's tables; the
// drawn markup then goes into index.html, so that the windows paint with the first response. So
// do the tools' entries in the list of tools, and each tool's address and window for the script
// that shows the addressed view before the page's script has come.
//
// --tests stages the page with the test build of the module instead (referee-tests: scripted
// draws, the table of cases, the benchmark's hooks) and publishes globalThis.referee, for the
// browser tests and the benchmarks. The page that ships has neither.
//
// A folder staged from the same inputs (the modules, the page's sources, the icons and the
// pictures the module's tables name, this script and the locked tools), byte for byte, is left
// as it is: the browser tests stage the page before every run (web/CMakeLists.txt), and after
// tools/build-web that costs nothing.

import { createServer } from "node:http";
import { createHash } from "node:crypto";
import { copyFileSync, existsSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { basename, dirname, extname, join, normalize, relative, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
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
const icons = ["icon.svg", "icon-64.png", "icon-128.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png"];
const moduleBytes = readFileSync(join(moduleDir, `${moduleName}.wasm`));

// The registry's tools and their windows' tables (module.ts's WindowTable), from the module's own
// window_tables(): its glue runs in Node too, given the WebAssembly's bytes.
const { default: createRefereeModule } = await import(pathToFileURL(join(moduleDir, `${moduleName}.mjs`)).href);
const toolsModule = await createRefereeModule({ wasmBinary: moduleBytes });
const tablesAt = toolsModule._window_tables();
const heap = toolsModule.HEAPU8; // read after the call: a memory that grew has a new buffer
const answer = JSON.parse(new TextDecoder().decode(heap.subarray(tablesAt, heap.indexOf(0, tablesAt))));
if (answer.error !== undefined) throw new Error(`window_tables(): ${answer.error}: ${answer.message}`);
const tables = answer.value;
if (tables.length === 0) throw new Error("the module's registry holds no tools");

// Every picture the page shows, by its path in the staged folder, each the file of its name under
// resources/: the icons, each tool's picture in the list, and each Picture control's picture,
// which the table names by the desktop's file (*.ppm) and the page shows as the PNG of the same
// name with its @2x sibling for screens of more pixels (render.ts).
const pictures = [
  ...new Set([
    ...icons.map((icon) => `icons/${icon}`),
    ...tables.flatMap((table) => [
      table.picture,
      ...table.controls
        .filter((row) => row.kind === "picture")
        .flatMap((row) => ["", "@2x"].map((suffix) => `pictures/${row.picture.replace(/\.[a-z]+$/, "")}${suffix}.png`)),
    ]),
  ]),
];
for (const picture of pictures)
  if (!/^(icons|pictures)\/[\w@-]+\.(png|svg)$/.test(picture)) throw new Error(`a picture not under icons/ or pictures/: ${picture}`);

// Every file below dir, in a fixed order.
const filesUnder = (dir) =>
  readdirSync(dir)
    .sort()
    .flatMap((name) => (statSync(join(dir, name)).isDirectory() ? filesUnder(join(dir, name)) : [join(dir, name)]));

// The digest of what the staged folder is made of, kept beside it (not in it: the folder is what
// a host serves) once the folder is complete.
const inputs = [
  fileURLToPath(import.meta.url),
  join(here, "package-lock.json"),
  ...filesUnder(join(here, "page")),
  ...[`${moduleName}.mjs`, `${moduleName}.wasm`, "referee-check.mjs", "referee-check.wasm"].map((name) => join(moduleDir, name)),
  ...pictures.map((picture) => join(resources, basename(picture))),
];
const inputDigest = createHash("sha256").update(JSON.stringify({ tests }));
for (const file of inputs) inputDigest.update(`${relative(here, file)}\0`).update(readFileSync(file));
const stagedFrom = inputDigest.digest("hex");
const stamp = join(dirname(outDir), `.${basename(outDir)}.staged-from`);
if (existsSync(stamp) && readFileSync(stamp, "utf8") === stagedFrom && existsSync(join(outDir, "sw.js"))) {
  console.log(`page in ${outDir} is up to date`);
  process.exit(0);
}

// The tools take seconds to load: not for a folder that is up to date.
const { build } = await import("esbuild");
const { chromium } = await import("playwright-core");

rmSync(stamp, { force: true });
rmSync(outDir, { recursive: true, force: true });
mkdirSync(join(outDir, "pictures"), { recursive: true });
mkdirSync(join(outDir, "icons"), { recursive: true });

// The page's script, which goes into index.html; check.js, the check of a session with its own
// module, which the page imports only when the check's view is opened; and log.js, the roll log
// and the page's sessions (with its style sheet as text), which the page imports once a press is
// shown or the log opened, and which takes check.js for the log's lines.
const scripts = {};
for (const [entry, output] of [["main.ts", "app.js"], ["check.ts", "check.js"], ["log.ts", "log.js"]]) {
  const { outputFiles } = await build({
    entryPoints: [join(here, "page/src", entry)],
    outfile: join(outDir, output),
    write: false,
    bundle: true,
    format: "esm",
    minify: true,
    target: "es2022",
    external: ["./check.js", "./log.js"],
    loader: { ".css": "text" },
    alias: {
      "referee-module": join(moduleDir, `${moduleName}.mjs`),
      "referee-check-module": join(moduleDir, "referee-check.mjs"),
    },
    define: { REFEREE_TEST_HOOKS: JSON.stringify(tests) },
    logLevel: "warning",
  });
  scripts[output] = outputFiles[0].text;
}
for (const output of ["check.js", "log.js"]) writeFileSync(join(outDir, output), scripts[output]);

const copy = (from, to) => copyFileSync(from, join(outDir, to));
copy(join(moduleDir, "referee-check.wasm"), "referee-check.wasm");

// The tools' WebAssembly as the text of a JavaScript template literal, a character a byte (U+0000
// to U+00FF), which the page turns back into bytes (module.ts). Escaped are the bytes that the HTML
// parser would change (NUL, CR), those that would end the literal or start a substitution (`, \,
// $) and every "<", which could end the script. Brotli packs the rest nearly as tight as the bytes
// themselves.
function literalOf(bytes) {
  const parts = [];
  for (let i = 0; i < bytes.length; ++i) {
    const byte = bytes[i];
    if (byte === 0) parts.push(bytes[i + 1] >= 0x30 && bytes[i + 1] <= 0x39 ? "\\x00" : "\\0");
    else if (byte === 0x0d) parts.push("\\r");
    else if (byte === 0x60 || byte === 0x5c || byte === 0x24) parts.push(`\\${String.fromCharCode(byte)}`);
    else if (byte === 0x3c) parts.push("\\x3c");
    else parts.push(String.fromCharCode(byte));
  }
  return `\`${parts.join("")}\``;
}
// The manifest, with each tool as a shortcut to its address, named by its window's caption and
// described by its line in the list.
const manifest = JSON.parse(readFileSync(join(here, "page", "manifest.webmanifest"), "utf8"));
if ("shortcuts" in manifest) throw new Error("manifest.webmanifest: the shortcuts are the registry's, not the file's");
manifest.shortcuts = tables.map((table) => ({
  name: table.caption,
  description: table.summary,
  url: `./#${table.tool}`,
  icons: [{ src: "icons/icon-192.png", sizes: "192x192", type: "image/png" }],
}));
writeFileSync(join(outDir, "manifest.webmanifest"), `${JSON.stringify(manifest, null, 2)}\n`);
// The page's HTML holds the tools' module, the style sheet and the script. Neither of the last two
// may end the element it stands in.
const style = readFileSync(join(here, "page", "style.css"), "utf8");
if (/<\/style/i.test(style) || /<\/script|<!--/i.test(scripts["app.js"])) throw new Error("the style sheet or the script would end its element in index.html");
const inlined = {
  "self.refereeWasm=``;": () => `self.refereeWasm=${literalOf(moduleBytes)};`,
  '<link rel="stylesheet" href="style.css">': () => `<style>\n${style.trimEnd()}\n</style>`,
  '<script type="module" src="app.js"></script>': () => `<script type="module">${scripts["app.js"].trimEnd()}</script>`,
};
let html = readFileSync(join(here, "page", "index.html"), "utf8");
for (const [from, to] of Object.entries(inlined)) {
  if (html.indexOf(from) < 0) throw new Error(`index.html: no ${from}`);
  html = html.replace(from, to);
}
if (html.indexOf('<div id="windows"></div>') < 0) throw new Error("index.html: no place for the windows");
writeFileSync(join(outDir, "index.html"), html);
for (const picture of pictures) copy(join(resources, basename(picture)), picture);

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
    // The bytes the page made of the text in its HTML are the module's, every one.
    const digest = await page.evaluate(async () => {
      const text = globalThis.refereeWasm;
      if ([...text].some((c) => c.charCodeAt(0) > 0xff)) return "a character beyond U+00FF";
      const bytes = Uint8Array.from(text, (c) => c.charCodeAt(0));
      return [...new Uint8Array(await crypto.subtle.digest("SHA-256", bytes))].map((b) => b.toString(16).padStart(2, "0")).join("");
    });
    if (digest !== createHash("sha256").update(moduleBytes).digest("hex"))
      throw new Error(`index.html: the module's text does not give back its bytes (${digest})`);
    return await page.evaluate(() => ({
      windows: document.getElementById("windows").innerHTML,
      // Each tool's address, window and entry in the list, as the page drew them from the tables.
      tools: [...document.querySelectorAll("#windows > section.window")].map((section) => ({
        address: `#${section.dataset.tool}`,
        window: section.id,
        entry: document.querySelector(`#start a[href="#${section.dataset.tool}"]`).parentElement.outerHTML,
      })),
    }));
  } finally {
    await browser.close();
    server.close();
  }
}
const { windows, tools } = await drawnWindows();
if (!/<section class="window"/.test(windows) || tools.length === 0) throw new Error("the page drew no windows");
// The places of the windows, the list's entries and the addresses, each found once.
const places = ['<div id="windows"></div>', '<ul class="tools">', "{/* the tools' addresses */}"];
for (const place of places) if (html.split(place).length !== 2) throw new Error(`index.html: not one ${place}`);
const addresses = JSON.stringify(Object.fromEntries(tools.map((tool) => [tool.address, tool.window]))).replace(/</g, "\\u003c");
html = html
  .replace(places[0], () => `<div id="windows">${windows}</div>`)
  .replace(places[1], (list) => [list, ...tools.map((tool) => tool.entry)].join("\n        "))
  .replace(places[2], () => addresses);
writeFileSync(join(outDir, "index.html"), html);

// The service worker caches every file of the folder, under a name that changes with them; it
// fetches at its install only what the page shows at once (no double-density pictures, no icons
// but the page's own two) and keeps the others once the page has used them.
const files = filesUnder(outDir).map((path) => relative(outDir, path).split("\\").join("/"));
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
    // "./" is index.html: the page, fetched once.
    PAGE_FILES: JSON.stringify(["./", ...files.filter((file) => file !== "index.html" && !/@2x\./.test(file) && !(file.startsWith("icons/") && !["icons/icon.svg", "icons/icon-192.png"].includes(file)))]),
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
writeFileSync(stamp, stagedFrom);
console.log(`page staged in ${outDir}`);
