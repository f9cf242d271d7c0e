// Start-up of the web edition in one engine (REFEREE_ENGINE: chromium, firefox or webkit, as the
// browser tests take it): the time from navigation to the first answered press in the shipped
// page, against two references in the same engine and the same run, the blank page with one
// button and the addressed window alone (the shipped page without its script, as bench/web.mjs
// cuts it). Each load in a browser of its own, with a fresh profile: no cache, no service worker.
// Loads alternate between the three pages. Prints one line of the engine's figures, separated by
// " | ": engine, page, blank, window alone (ms, medians), page/window alone, page/blank, and
// whether page/window alone is within 1.3.
// Usage: node bench/web-startup.mjs [repetitions]   (after tools/build-web)
// Exits 1 when a figure is missing or zero.

import { readFileSync } from "node:fs";
import { join } from "node:path";
import { engine, launch, serve, shippedSite, site } from "../web/tests/harness.mjs";
import { pressAtOnce, startPages, toolsInPage } from "./web-pages.mjs";

const repetitions = Number(process.argv[2] ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One load of path at server in a browser of its own; gives when the page set usableAt.
async function load(server, path) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await page.goto(server.url + path);
    await page.waitForFunction("globalThis.usableAt", null, { timeout: 60000 });
    return await page.evaluate("globalThis.usableAt");
  } finally {
    await browser.close();
  }
}

// The first tool whose press shows its result in a label, from the test build's tables.
const testSite = await serve(site);
const first = await (async () => {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await page.goto(testSite.url);
    await page.waitForFunction("globalThis.referee?.readyAt");
    const tools = await page.evaluate(toolsInPage);
    return tools.find((tool) => tool.result !== "");
  } finally {
    await browser.close();
    testSite.close();
  }
})();
if (first === undefined) throw new Error("web-startup.mjs: no tool shows its result in a label");

// The press is made by a script that runs before the page's own, served in its head: the same
// way in every engine.
const press = `(${pressAtOnce})(${JSON.stringify(first)});`;
const { blank, windowAlone } = startPages(readFileSync(join(shippedSite, "index.html"), "utf8"));
const server = await serve(
  shippedSite,
  { "/blank.html": blank, "/window-alone.html": windowAlone.replace(/<head>/i, (tag) => `${tag}<script>${press}</script>`) },
  { head: press },
);
const times = { page: [], blank: [], alone: [] };
try {
  for (let i = 0; i < repetitions; ++i) {
    times.page.push(await load(server, `#${first.tool}`));
    times.blank.push(await load(server, "blank.html"));
    times.alone.push(await load(server, `window-alone.html#${first.tool}`));
  }
} finally {
  server.close();
}
const [page, blankTime, alone] = [median(times.page), median(times.blank), median(times.alone)];
const missing = Object.entries({ page, blank: blankTime, alone }).filter(([, value]) => !(Number.isFinite(value) && value > 0));
if (missing.length > 0) {
  console.error(`web-startup.mjs: no figure for ${missing.map(([name]) => name).join(", ")} in ${engine}`);
  process.exit(1);
}
const ratio = page / alone;
console.log(
  [engine, page.toFixed(0), blankTime.toFixed(0), alone.toFixed(0), ratio.toFixed(2), (page / blankTime).toFixed(2), ratio <= 1.3 ? "met" : "NOT met"].join(" | "),
);
