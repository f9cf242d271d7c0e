// The web edition's benchmarks, in headless Chromium (Debian's), each against its target or a
// baseline measured in the same run:
//  1. the compressed size of the page as it ships, without the pictures (target: 64 KiB), the
//     files as a static host sends them (.br); the check of a session (check.js and its module)
//     and the roll log (log.js, which takes the check's module for its lines), which the page
//     loads only with their views or after a press, apart;
//  2. the time from navigation to the first usable window (a press on Calculate has given its
//     result) against a blank page with one button, on the loopback (target: 1.5 times); beside
//     them, for reference, the same blank page with its text in the windows' two faces and laid
//     out once: what showing any text in those faces costs a fresh renderer; the addressed window
//     alone, cut from the shipped page (no page script, no module); and that window with the
//     module's text parsed and compiled: the floor under any page script's start;
//  3. the same over a slow link (1.6 Mbit/s, 150 ms round trip, emulated through the DevTools
//     protocol; the files sent compressed) (target: 1.0 s);
//  4. the bytes a first visit fetches, the service worker's included;
//  5. endurance: many presses on each tool; the JavaScript heap after the first tenth of them
//     grows by less than 1 MiB;
//  6. the largest re-seeded volley in the browser (2 * 32766 draws, each after its own re-seed),
//     against as many readings of the browser's clock (test build of the module).
// Usage: node bench/web.mjs [repetitions]   (after tools/build-web)
// REFEREE_BENCH_PRESSES sets the presses per tool (default 10000; 200 in a plumbing run).
// Exits 1 when a figure is missing or zero: a benchmark never prints a figure it did not measure.

import { existsSync, readFileSync, readdirSync, statSync } from "node:fs";
import { join, relative } from "node:path";
// playwright-core comes from web/node_modules, through the tests' harness.
import { chromium, serve, shippedSite, site } from "../web/tests/harness.mjs";
import { pressAtOnce, startPages, toolsInPage } from "./web-pages.mjs";

const repetitions = Number(process.argv[2] ?? 15);
const plumbing = process.env.REFEREE_BENCH_PLUMBING === "1";
const presses = Number(process.env.REFEREE_BENCH_PRESSES ?? (plumbing ? 200 : 10000));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => (bytes / 1024).toFixed(1);
const missing = [];
const rows = [];
// Takes note of a figure that is not a number above zero; the run then ends with status 1.
const figure = (name, value) => {
  if (!(Number.isFinite(value) && value > 0)) missing.push(`${name} (${value})`);
  return value;
};
// One line of the closing table: the figure, its target, and whether it was met; a figure shown
// for reference, with no target (met left out), has nothing in that last column.
const row = (name, shown, target, met) => rows.push([name, shown, target, met === undefined ? "" : met ? "met" : "NOT met"]);

// 1. Size of the shipped page, as sent.
const files = [];
const walk = (dir) => {
  for (const name of readdirSync(dir)) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) walk(path);
    else if (!/\.(br|gz)$/.test(name)) files.push(path);
  }
};
walk(shippedSite);
let code = 0;
let pictures = 0;
// The check of a session and the roll log come later: with their views, or after a press.
let check = 0;
console.log(`sizes of the shipped page (${shippedSite}), as sent (Brotli where the build made a copy):`);
for (const file of files.sort()) {
  const sent = existsSync(`${file}.br`) ? `${file}.br` : file;
  const size = statSync(sent).size;
  const isPicture = file.includes("/pictures/") || file.includes("/icons/");
  if (isPicture) pictures += size;
  else if (/\/(check\.js|log\.js|referee-check\.wasm)$/.test(file)) check += size;
  else code += size;
  const gz = existsSync(`${file}.gz`) ? `${kib(statSync(`${file}.gz`).size)} KiB gzip` : "";
  console.log(`  ${relative(shippedSite, file).padEnd(32)} ${kib(statSync(file).size).padStart(8)} KiB ${kib(size).padStart(8)} KiB sent ${gz}`);
}
figure("the page's size without pictures", code);
figure("the size of the pictures and icons", pictures);
figure("the size of the check of a session and the roll log", check);
console.log(`without pictures: ${kib(code)} KiB (target 64 KiB); pictures and icons: ${kib(pictures)} KiB; the check of a session and the roll log, loaded later: ${kib(check)} KiB; all: ${kib(code + pictures + check)} KiB`);
row("shipped page without pictures, compressed", `${kib(code)} KiB`, "≤ 64 KiB", code <= 64 * 1024);

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});
// The tools, from the page's own tables (the test build of the page publishes its module): each
// tool's name (its address), its window, the text fields its press reads and its first result
// label, or "".
const testSite = await serve(site);
const tools = await (async () => {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  await page.goto(testSite.url);
  await page.waitForFunction("globalThis.referee?.readyAt");
  const found = await page.evaluate(toolsInPage);
  await context.close();
  return found;
})();
// The start-up is timed on the first tool whose press shows a result in a label.
const first = tools.find((tool) => tool.result !== "");
if (first === undefined) throw new Error("web.mjs: no tool shows its result in a label");

const { blank, inFaces, windowAlone, windowCompiled } = startPages(readFileSync(join(shippedSite, "index.html"), "utf8"));
const shipped = await serve(shippedSite, {
  "/blank.html": blank,
  "/in-faces.html": inFaces,
  "/window-alone.html": windowAlone,
  "/window-compiled.html": windowCompiled,
});

// 2 and 3. Start-up, alternating with the baseline page, each load in a fresh browser context (no
// cache, no service worker).
async function startup(path, slow) {
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  if (slow) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false,
      latency: 150,
      downloadThroughput: 1.6e6 / 8,
      uploadThroughput: 1.6e6 / 8,
    });
  }
  await page.addInitScript(pressAtOnce, first);
  await page.goto(shipped.url + path);
  await page.waitForFunction("globalThis.usableAt", null, { timeout: 60000 });
  const usableAt = await page.evaluate("globalThis.usableAt");
  await context.close();
  return usableAt;
}
for (const slow of [false, true]) {
  const pageTimes = [];
  const blankTimes = [];
  const facesTimes = [];
  const aloneTimes = [];
  const compiledTimes = [];
  const n = slow ? Math.min(repetitions, 5) : repetitions;
  for (let i = 0; i < n; ++i) {
    pageTimes.push(await startup(`#${first.tool}`, slow));
    blankTimes.push(await startup("blank.html", slow));
    if (slow) continue;
    facesTimes.push(await startup("in-faces.html", slow));
    aloneTimes.push(await startup(`window-alone.html#${first.tool}`, slow));
    compiledTimes.push(await startup(`window-compiled.html#${first.tool}`, slow));
  }
  const where = slow ? "slow link" : "loopback";
  const [pageTime, blankTime] = [median(pageTimes), median(blankTimes)];
  figure(`the page's time to the first usable window (${where})`, pageTime);
  figure(`the blank page's time (${where})`, blankTime);
  const ratio = pageTime / blankTime;
  console.log(`navigation to the first usable window, ${where}: page ${pageTime.toFixed(1)} ms, blank page with one button ${blankTime.toFixed(1)} ms (medians of ${n}); ratio ${ratio.toFixed(2)}`);
  if (slow) row("first usable window, slow link", `${(pageTime / 1000).toFixed(2)} s (blank ${(blankTime / 1000).toFixed(2)} s)`, "≤ 1.0 s", pageTime <= 1000);
  else row("first usable window / blank page, loopback", `${ratio.toFixed(2)}× (${pageTime.toFixed(0)} / ${blankTime.toFixed(0)} ms)`, "≤ 1.5×", ratio <= 1.5);
  if (!slow) {
    const faces = figure("the blank page's time in the windows' faces", median(facesTimes));
    console.log(`  for reference, the blank page with its text in the windows' faces, laid out: ${faces.toFixed(1)} ms, ratio ${(faces / blankTime).toFixed(2)}`);
    row("blank page in the windows' faces / blank page, loopback", `${(faces / blankTime).toFixed(2)}× (${faces.toFixed(0)} ms)`, "(reference)");
    const alone = figure("the window alone's time", median(aloneTimes));
    const withModule = figure("the window's time with its module compiled", median(compiledTimes));
    console.log(`  for reference, the window alone, laid out: ${alone.toFixed(1)} ms, ratio ${(alone / blankTime).toFixed(2)}; with its module compiled: ${withModule.toFixed(1)} ms, ratio ${(withModule / blankTime).toFixed(2)}`);
    row("the window alone, by its first script / blank page, loopback", `${(alone / blankTime).toFixed(2)}× (${alone.toFixed(0)} ms)`, "(reference)");
    row("the window with its module compiled, no page script / blank page, loopback", `${(withModule / blankTime).toFixed(2)}× (${withModule.toFixed(0)} ms)`, "(reference)");
  }
}

// 4. A first visit, the service worker's install included: the bytes the server sent.
{
  const context = await browser.newContext();
  const page = await context.newPage();
  shipped.bytes = 0;
  await page.goto(shipped.url);
  await page.waitForSelector("body[data-ready=true]");
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (!registration.active) throw new Error("no active service worker");
  });
  await page.waitForLoadState("networkidle");
  const bytes = figure("the bytes of a first visit", shipped.bytes);
  console.log(`a first visit fetches ${kib(bytes)} KiB, the service worker's install included`);
  row("bytes of a first visit, service worker's included", `${kib(bytes)} KiB`, "(no target)");
  await context.close();
}

// 5. Endurance: presses on each tool, each of its text fields at 3, the heap measured after a
// forced collection.
{
  const context = await browser.newContext({ serviceWorkers: "block" });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const heap = async () => {
    await cdp.send("HeapProfiler.collectGarbage");
    return (await cdp.send("Runtime.getHeapUsage")).usedSize;
  };
  const press = (tool, n) =>
    page.evaluate(
      async ([tool, n]) => {
        for (const field of tool.fields) document.getElementById(`${tool.window}-${field}`).value = "3";
        for (let i = 0; i < n; ++i) {
          document.getElementById(`${tool.window}-Command1`).click();
          await globalThis.scheduler.yield(); // the press and its guard finish
        }
        if (document.querySelector("dialog[open]")) throw new Error("a message box opened");
      },
      [tool, n],
    );
  let worst = 0;
  for (const tool of tools) {
    await page.goto(shipped.url + "#" + tool.tool);
    await page.waitForSelector("body[data-ready=true]");
    const first = Math.max(1, Math.floor(presses / 10));
    await press(tool, first);
    const before = await heap();
    await press(tool, presses - first);
    const growth = (await heap()) - before;
    worst = Math.max(worst, growth);
    console.log(`endurance, ${tool.tool}: ${presses} presses; the heap after the first ${first}: ${kib(before)} KiB, then grows by ${kib(growth)} KiB`);
  }
  figure("the presses of the endurance run", presses);
  row(`heap growth after the first tenth of ${presses} presses (worst tool)`, `${kib(worst)} KiB`, "< 1024 KiB", worst < 1024 * 1024);
  await context.close();
}
shipped.close();

// 6. The largest volley against as many clock readings, alternating, in one page of the test
// build.
const context = await browser.newContext({ serviceWorkers: "block" });
const page = await context.newPage();
await page.goto(testSite.url);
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
testSite.close();

console.log("\nfigure | measured | target | ");
for (const [name, shown, target, met] of rows) console.log(`${name} | ${shown} | ${target} | ${met}`);
if (missing.length > 0) {
  console.error(`web.mjs: no figure for ${missing.join(", ")}`);
  process.exit(1);
}
