// Stages the page as one static folder:
//   node build.mjs <folder of referee.mjs and referee.wasm> <output folder>
// bundles the TypeScript shell (with the module's JavaScript half) into app.js and the service
// worker into sw.js with esbuild, and copies the HTML, CSS, manifest, icons, pictures and the
// WebAssembly beside them.

import { build } from "esbuild";
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, readdirSync, rmSync, statSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const [moduleDir, outDir] = process.argv.slice(2).map((path) => resolve(path));
if (!moduleDir || !outDir) {
  console.error("usage: node build.mjs <module folder> <output folder>");
  process.exit(2);
}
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
  alias: { "referee-module": join(moduleDir, "referee.mjs") },
  logLevel: "warning",
});

const copy = (from, to) => copyFileSync(from, join(outDir, to));
copy(join(moduleDir, "referee.wasm"), "referee.wasm");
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
console.log(`page staged in ${outDir}`);
