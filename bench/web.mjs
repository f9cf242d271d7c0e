// The web edition's three benchmarks, in headless Chromium (Debian's), each against a baseline
// measured in the same run:
//  1. the size of the shipped page, compressed with gzip, without and with the pictures
//     (target: under 250 KiB without);
//  2. the time from navigation to the first usable window, against a blank page with one button;
//  3. the largest re-seeded volley in the browser (2 * 32766 draws, each after its own re-seed),
//     against as many readings of the browser's clock.
// Usage: node bench/web.mjs [repetitions]   (after tools/build-web)
// Exits 1 when a figure is missing or zero: a benchmark never prints a figure it did not measure.

import { readFileSync, readdirSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";
// playwright-core comes from web/node_modules, through the tests' harness.
import { chromium, serve, site } from "../web/tests/harness.mjs";

const repetitions = Number(process.argv[2] ?? 15);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => (bytes / 1024).toFixed(1);
const missing = [];
// Takes note of a figure that is not a number above zero; the run then ends with status 1.
const figure = (name, value) => {
  if (!(Number.isFinite(value) && value > 0)) missing.push(`${name} (${value})`);
  return value;
};

// 1. Size.
const files = [];
const walk = (dir) => {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) walk(path);
    else files.push(path);
  }
};
walk(site);
let code = 0;
let pictures = 0;
console.log("gzip -9 sizes of the staged page:");
for (const file of files.sort()) {
  const size = gzipSync(readFileSync(file), { level: 9 }).length;
  const isPicture = file.includes("/pictures/") || file.includes("/icons/");
  if (isPicture) pictures += size;
  else code += size;
  console.log(`  ${relative(site, file).padEnd(32)} ${kib(size).padStart(8)} KiB`);
}
figure("the page's size without pictures", code);
figure("the size of the pictures and icons", pictures);
console.log(`without pictures: ${kib(code)} KiB (target < 250 KiB); pictures and icons: ${kib(pictures)} KiB; all: ${kib(code + pictures)} KiB`);

// 2. Start-up, alternating with the baseline page, each load in a fresh browser context (no
// cache, no service worker).
const blank = `<!doctype html><html lang="en"><title>Blank</title><button>Go</button>
<script>window.readyAt = performance.now();</script></html>`;
const server = await serve(site, { "/blank.html": blank });
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
async function startup(path, readyExpression) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(server.url + path);
  await page.waitForFunction(readyExpression);
  const readyAt = await page.evaluate(readyExpression);
  await context.close();
  return readyAt;
}
const pageTimes = [];
const blankTimes = [];
for (let i = 0; i < repetitions; ++i) {
  pageTimes.push(await startup("", "globalThis.referee?.readyAt"));
  blankTimes.push(await startup("blank.html", "globalThis.readyAt"));
}
figure("the page's time to the first usable window", median(pageTimes));
figure("the blank page's time", median(blankTimes));
console.log(`navigation to the first usable window: page ${median(pageTimes).toFixed(1)} ms, blank page with one button ${median(blankTimes).toFixed(1)} ms (medians of ${repetitions}); ratio ${(median(pageTimes) / median(blankTimes)).toFixed(2)}`);

// 3. The largest volley against as many clock readings, alternating, in one page.
const context = await browser.newContext({ serviceWorkers: "block" });
const page = await context.newPage();
await page.goto(server.url);
await page.waitForFunction("globalThis.referee?.readyAt");
const { volley, clock, hits, draws } = await page.evaluate((n) => {
  const module = globalThis.referee.module;
  const volley = [];
  const clock = [];
  let hits = 0;
  for (let i = 0; i < n; ++i) {
    let start = performance.now();
    hits = module.largestVolley();
    volley.push(performance.now() - start);
    start = performance.now();
    module.readTheClock();
    clock.push(performance.now() - start);
  }
  return { volley, clock, hits, draws: module.largestVolleyDraws };
}, repetitions);
figure("the volley's time", median(volley));
figure("the clock readings' time", median(clock));
figure("the volley's hits", hits);
figure("the volley's draws", draws);
console.log(`largest re-seeded volley (${hits} hits, ${draws} draws): ${median(volley).toFixed(2)} ms; ${draws} clock readings ${median(clock).toFixed(2)} ms (medians of ${repetitions}); ratio ${(median(volley) / median(clock)).toFixed(2)}`);
await context.close();
await browser.close();
server.close();
if (missing.length > 0) {
  console.error(`web.mjs: no figure for ${missing.join(", ")}`);
  process.exit(1);
}
