// The roll log's view holding 1,000 entries, in headless Chromium (Debian's), on the test build of
// the page (build-web/site-tests). The log is filled by as many presses of Calculate; then
//  1. a press, and the tap on the link under the window to the list drawn with that press at its
//     top (the frame after it is there), against the tap on the log's way back to the window
//     (target: under 100 ms on this machine, and no long task over 50 ms meanwhile);
//  2. a reload straight onto #log to the list drawn, against a reload onto the window to the page
//     being usable, each from the navigation's start (target: under 300 ms).
// Usage: node bench/web-log.mjs [repetitions]   (after tools/build-web)
// REFEREE_BENCH_ENTRIES sets the presses that fill the log (default 1000; 60 in a plumbing run).
// Exits 1 when a figure is missing or zero: a benchmark never prints a figure it did not measure.

import { launch, openPage, serve, site } from "../web/tests/harness.mjs";

const repetitions = Number(process.argv[2] ?? 9);
const plumbing = process.env.REFEREE_BENCH_PLUMBING === "1";
const entries = Number(process.env.REFEREE_BENCH_ENTRIES ?? (plumbing ? 60 : 1000));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const missing = [];
const figure = (name, value) => {
  if (!(Number.isFinite(value) && value > 0)) missing.push(`${name} (${value})`);
  return value;
};
const newestIs = (number) => `document.querySelector("#roll-log:not([hidden]) #log-entries h4")?.textContent === "Roll ${number} · Nuclear Weapons"`;

// In the page: clicks the element that selector finds, and gives the time from the click to the
// frame after the page holds what ready (an expression) says, and the longest task meanwhile.
function timeClick([selector, ready]) {
  return new Promise((resolve) => {
    let longest = 0;
    const tasks = new PerformanceObserver((list) => {
      for (const task of list.getEntries()) longest = Math.max(longest, task.duration);
    });
    tasks.observe({ type: "longtask" });
    const isReady = new Function(`return ${ready}`);
    const start = performance.now();
    const watch = () => {
      if (!isReady()) return void requestAnimationFrame(watch);
      requestAnimationFrame(() => {
        const drawn = performance.now() - start;
        // A long task is told once it has ended.
        setTimeout(() => {
          tasks.disconnect();
          resolve({ drawn, longest });
        }, 100);
      });
    };
    document.querySelector(selector).click();
    watch();
  });
}

// Before the page's own scripts: the time from the navigation's start to the frame after the
// page holds what window.benchReady says.
function timeLoad() {
  const watch = () => {
    const ready = globalThis.benchReady;
    if (ready && new Function(`return ${ready}`)()) requestAnimationFrame(() => (globalThis.drawnAt = performance.now()));
    else requestAnimationFrame(watch);
  };
  requestAnimationFrame(watch);
}

const server = await serve(site);
const browser = await launch({ viewport: { width: 1280, height: 800 } });
const rows = [];
try {
  const page = await openPage(browser.context, server.url + "#nuclear");
  await page.fill("#frmNuclear-txtYield", "20");
  await page.fill("#frmNuclear-txtRange", "1000");
  // A press a task apart, as a person's presses come.
  await page.evaluate(async (count) => {
    for (let i = 0; i < count; ++i) {
      document.getElementById("frmNuclear-Command1").click();
      await new Promise((resolve) => setTimeout(resolve));
    }
  }, entries);
  await page.goto(server.url + "#log");
  await page.waitForFunction(new Function(`return ${newestIs(entries)}`), null, { timeout: 120_000 });

  const open = [];
  const back = [];
  let longest = 0;
  for (let i = 1; i <= repetitions; ++i) {
    await page.goto(server.url + "#nuclear");
    await page.click("#frmNuclear-Command1");
    const log = await page.evaluate(timeClick, ["#log-link a", newestIs(entries + i)]);
    open.push(log.drawn);
    longest = Math.max(longest, log.longest);
    back.push((await page.evaluate(timeClick, ["#roll-log a.back", `document.activeElement?.closest("#frmNuclear") !== null`])).drawn);
  }

  // Reloads: onto the log, and onto the window.
  await page.addInitScript(timeLoad);
  const loadTime = async (address, ready) => {
    await page.goto("about:blank");
    await page.goto(server.url + address);
    await page.evaluate((ready) => (globalThis.benchReady = ready), ready);
    await page.waitForFunction(() => globalThis.drawnAt !== undefined, null, { timeout: 30_000 });
    return page.evaluate(() => globalThis.drawnAt);
  };
  const reloadLog = [];
  const reloadWindow = [];
  for (let i = 0; i < repetitions; ++i) {
    reloadLog.push(await loadTime("#log", newestIs(entries + repetitions)));
    reloadWindow.push(await loadTime("#nuclear", `document.body.dataset.ready === "true"`));
  }

  const ms = (value) => `${value.toFixed(0)} ms`;
  const [o, b, rl, rw] = [open, back, reloadLog, reloadWindow].map(median);
  console.log(`the roll log holding ${Math.min(entries, 1000).toLocaleString("en")} entries, Chromium (medians of ${repetitions}):`);
  console.log("figure | ms | baseline | ms | ratio | target");
  rows.push(["tap to the list drawn", o, "tap back to the window", b, `< 100 ms: ${o < 100 ? "met" : "NOT met"}`]);
  rows.push(["longest task meanwhile", longest, "", 0, `≤ 50 ms: ${longest <= 50 ? "met" : "NOT met"}`]);
  rows.push(["reload onto #log to the list drawn", rl, "reload onto the window, usable", rw, `< 300 ms: ${rl < 300 ? "met" : "NOT met"}`]);
  for (const [name, value, baseline, base, target] of rows)
    console.log(`${name} | ${ms(value)} | ${baseline || "–"} | ${baseline ? ms(base) : "–"} | ${baseline ? (value / base).toFixed(2) : "–"} | ${target}`);
  figure("tap to the list drawn", o);
  figure("tap back to the window", b);
  figure("reload onto #log", rl);
  figure("reload onto the window", rw);
} finally {
  await browser.close();
  await server.close();
}
if (missing.length > 0) {
  console.error(`bench: no figure for ${missing.join(", ")}`);
  process.exit(1);
}
