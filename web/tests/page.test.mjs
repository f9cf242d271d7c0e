// The page as a whole in Chromium: the same results as the desktop build for the same draws,
// the distribution of many real presses, accessibility, zoom, dark mode and offline use.

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { test } from "node:test";
import { lacks, launch, openPage, registeredTools, serve, servedPage, setOffline } from "./harness.mjs";

const axePath = createRequire(import.meta.url).resolve("axe-core/axe.min.js");

const session = servedPage();
const registry = registeredTools();

test("the WebAssembly cores give the desktop cores' table of cases", { skip: !process.env.REFEREE_CASES }, async () => {
  const page = await openPage(session.browser.context, session.server.url);
  const desktop = readFileSync(process.env.REFEREE_CASES, "utf8");
  const web = await page.evaluate(() => globalThis.referee.module.caseTable());
  const desktopLines = desktop.split("\n");
  const webLines = web.split("\n");
  const first = desktopLines.findIndex((line, i) => line !== webLines[i]);
  assert.equal(first, -1, `first difference, line ${first + 1}:\n desktop: ${desktopLines[first]}\n web:     ${webLines[first]}`);
  assert.equal(webLines.length, desktopLines.length);
  assert.ok(desktopLines.length > 10000);
});

// Chi-square statistic of observed counts against expected probabilities.
function chiSquare(counts, probabilities) {
  const total = counts.reduce((a, b) => a + b, 0);
  return counts.reduce((sum, count, i) => sum + (count - total * probabilities[i]) ** 2 / (total * probabilities[i]), 0);
}

test("many real presses follow the laws of the blast factor and the arm shield", async () => {
  const page = await openPage(session.browser.context, session.server.url);
  // Enough that a shift of three points in the arm shield's 0.3 fails the test below nearly
  // every time, at a level where a fair run fails it less than once in a million.
  const presses = 10000;
  const { damages, shields } = await page.evaluate(async (n) => {
    const click = (id) => document.getElementById(id).click();
    // The presses and their guard finish: a task later (scheduler.yield where the engine has it).
    const settle = () => globalThis.scheduler?.yield?.() ?? new Promise((resolve) => setTimeout(resolve));
    document.getElementById("frmNuclear-txtYield").value = "1";
    document.getElementById("frmNuclear-txtRange").value = "100";
    const damages = {};
    const shields = { Yes: 0, No: 0 };
    for (let i = 0; i < n; ++i) {
      // The second press waits for the first to end, as every press does.
      click("frmNuclear-Command1");
      click("frmRodazod1-Command1");
      await settle();
      const damage = document.getElementById("frmNuclear-labelOutput").textContent;
      damages[damage] = (damages[damage] ?? 0) + 1;
      shields[document.getElementById("frmRodazod1-txtShield2").value] += 1;
    }
    return { damages, shields };
  }, presses);
  assert.deepEqual(Object.keys(damages).sort(), ["10", "20", "30", "40"]);
  // The draws are real, so a fair run can fail by chance: each law is judged at the level of the
  // desktop's distribution tests, where that happens less than once in a million runs.
  // 3 degrees of freedom: 30.66 is exceeded by chance once in a million runs.
  assert.ok(chiSquare(["10", "20", "30", "40"].map((d) => damages[d]), [0.25, 0.25, 0.25, 0.25]) < 30.66, JSON.stringify(damages));
  // "Yes" from a draw of at least 0.7 (as a single): 1 degree of freedom, 23.93 at one in a million.
  const yes = 1 - 11744051 / 16777216;
  assert.ok(chiSquare([shields.Yes, shields.No], [yes, 1 - yes]) < 23.93, JSON.stringify(shields));
});

async function axeViolations(page) {
  await page.addScriptTag({ path: axePath });
  return page.evaluate(async () => {
    const axe = globalThis.axe;
    // The layout's own colours too (Rodazod's red) are judged: the page keeps them legible.
    const all = await axe.run(document);
    return all.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(" ")}`);
  });
}

// In each scheme, as the system sets it when the browser starts: the page follows it.
for (const colorScheme of ["light", "dark"]) {
  test(`no accessibility violations in the ${colorScheme} scheme, with a menu and a message box open`, async () => {
    const browser = await launch({ colorScheme });
    try {
      const page = await openPage(browser.context, session.server.url);
      const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
      const [red, green, blue] = background.match(/\d+/g).map(Number);
      assert.equal(red + green + blue < 3 * 128, colorScheme === "dark", `the ${colorScheme} scheme's background: ${background}`);
      assert.deepEqual(await axeViolations(page), [], "the list of tools");
      await page.goto(session.server.url + "#missiles");
      assert.deepEqual(await axeViolations(page), [], "missiles");
      await page.click("#frmMissiles-mnuJamming");
      assert.deepEqual(await axeViolations(page), [], "a menu open");
      await page.keyboard.press("Escape");
      await page.goto(session.server.url + "#rodazod");
      assert.deepEqual(await axeViolations(page), [], "rodazod");
      await page.goto(session.server.url + "#check");
      await page.fill("#check-lines", "{not json\n");
      await page.fill("#check-secret", "00".repeat(32));
      await page.click("#check-form button");
      // The check's module is loaded the first time: a failure to load it is told, not waited out.
      await page.locator("#check-report:not([hidden]), #check-failure:not([hidden])").waitFor();
      assert.equal(await page.locator("#check-failure:not([hidden])").count(), 0, await page.locator("#check-failure").textContent());
      assert.deepEqual(await axeViolations(page), [], "the check of a session, with its verdicts");
      await page.goto(session.server.url + "#nuclear");
      await page.click("#frmNuclear-Command1");
      await page.locator("dialog[open]").waitFor();
      assert.deepEqual(await axeViolations(page), [], "a message box");
      // Reflowed on a phone, with its menu bar open.
      await page.keyboard.press("Enter");
      await page.setViewportSize({ width: 320, height: 640 });
      for (const { name: tool } of registry.filter((entry) => entry.menuBar)) {
        await page.goto(session.server.url + "#" + tool);
        await page.click(".window:not([hidden]) .menu-button");
        assert.deepEqual(await axeViolations(page), [], `${tool} reflowed`);
      }
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
    }
  });
}

test("dark mode follows the system as it changes", { skip: lacks("colorSchemeChange") }, async () => {
  const page = await openPage(session.browser.context, session.server.url);
  const background = () => page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  await page.emulateMedia({ colorScheme: "light" });
  const light = await background();
  await page.emulateMedia({ colorScheme: "dark" });
  assert.notEqual(await background(), light);
});

test("at 200% zoom every window lies whole on the page, as drawn, reachable by scrolling down only", async () => {
  const page = await openPage(session.browser.context, session.server.url);
  // A 1280 x 720 screen at 200% zoom is a 640 x 360 layout viewport at twice the pixel density.
  await page.setViewportSize({ width: 640, height: 360 });
  for (const { name: tool } of registry) {
    await page.goto(session.server.url + "#" + tool);
    assert.equal(await page.locator(".window.reflow").count(), 0, `${tool} is drawn as on the desktop`);
    const problems = await page.evaluate(() => {
      const found = [];
      const width = document.documentElement.clientWidth;
      if (document.documentElement.scrollWidth > width) found.push(`page scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
      for (const window of document.querySelectorAll(".window:not([hidden])")) {
        const box = window.getBoundingClientRect();
        if (box.left < 0 || box.right > width) found.push(`${window.id} cut at the sides`);
        const client = window.querySelector(".client").getBoundingClientRect();
        for (const control of window.querySelectorAll("button.button, input.text, .option")) {
          const c = control.getBoundingClientRect();
          if (c.left < client.left - 0.5 || c.right > client.right + 0.5 || c.top < client.top - 0.5 || c.bottom > client.bottom + 0.5)
            found.push(`${control.id} outside its window`);
          if (control.matches("button") && control.scrollWidth > control.clientWidth) found.push(`${control.id} clips its caption`);
        }
      }
      return found;
    });
    assert.deepEqual(problems, []);
  }
});

test("results are announced through the live regions, a repeated one again, and none is left for a message box", async () => {
  const page = await openPage(session.browser.context, session.server.url + "#missiles");
  const said = () => page.evaluate(() => [...document.querySelectorAll(".announcer")].map((region) => region.textContent.trim()));
  // A result label's new value, as the desktop announces it: its accessible name and the value.
  await page.fill("#frmMissiles-txtInput", "6");
  await page.click("#frmMissiles-Command1");
  assert.deepEqual(await said(), ["Number of Hits 6", ""]);
  // The same result again goes into the other region: a change that a screen reader speaks.
  await page.click("#frmMissiles-Command1");
  assert.deepEqual(await said(), ["", "Number of Hits 6"]);
  for (const region of await page.locator(".announcer").all()) {
    assert.equal(await region.getAttribute("aria-live"), "polite");
    assert.equal(await region.getAttribute("aria-atomic"), "true");
  }
  await page.fill("#frmMissiles-txtInput", "32768");
  await page.click("#frmMissiles-Command1");
  await page.locator("dialog[open]").waitFor();
  assert.deepEqual(await said(), ["", ""]);
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => !document.querySelector("dialog[open]"));

  // Another tool's result label in the same words, as the desktop says it.
  await page.goto(session.server.url + "#nuclear");
  await page.waitForSelector("body[data-ready=true]");
  await page.evaluate(() => globalThis.referee.programs.frmNuclear.random.script([0.1]));
  await page.fill("#frmNuclear-txtYield", "1");
  await page.fill("#frmNuclear-txtRange", "100");
  await page.click("#frmNuclear-Command1");
  assert.equal((await said()).join(""), "Damage [MDC] 10");

  // A new variant in the sentence the desktop window speaks.
  await page.goto(session.server.url + "#rodazod");
  await page.click("#frmRodazod1-Command1");
  const spoken = (await said()).join("");
  assert.match(spoken, /^New variant rolled: \d+ weapons?, (with an|no) arm shield\.$/);
});

test("installable and usable offline once loaded", async () => {
  const page = await openPage(session.browser.context, session.server.url);
  const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
  assert.equal(manifest.display, "standalone");
  // Each tool as a shortcut at its address, named and described as in the list of tools, and
  // icons for every launcher, a maskable one too.
  assert.deepEqual(manifest.shortcuts.map((s) => s.url), registry.map((tool) => `./#${tool.name}`));
  const tables = await page.evaluate(() => globalThis.referee.module.windowTables().map((t) => [`./#${t.tool}`, t.caption, t.summary]));
  assert.deepEqual(manifest.shortcuts.map((s) => [s.url, s.name, s.description]), tables);
  // Every picture the page and the manifest name is in the folder: the windows' at both
  // densities, the list's, the page's icons and the manifest's.
  const named = await page.evaluate(
    (manifest) => [
      ...[...document.querySelectorAll("img")].flatMap((image) => [
        image.getAttribute("src"),
        ...(image.getAttribute("srcset") ?? "").split(",").map((source) => source.trim().split(/\s+/)[0]).filter(Boolean),
      ]),
      ...[...document.querySelectorAll("link[rel$=icon]")].map((link) => link.getAttribute("href")),
      ...[...manifest.icons, ...manifest.shortcuts.flatMap((shortcut) => shortcut.icons)].map((icon) => icon.src),
    ],
    manifest,
  );
  assert.ok(named.some((path) => path.startsWith("pictures/") && path.endsWith("@2x.png")));
  const missing = await page.evaluate(async (paths) => {
    const missing = [];
    for (const path of new Set(paths)) if (!(await fetch(path)).ok) missing.push(path);
    return missing;
  }, named);
  assert.deepEqual(missing, []);
  assert.deepEqual(
    manifest.icons.filter((i) => i.type === "image/png").map((i) => `${i.sizes} ${i.purpose ?? "any"}`).sort(),
    ["128x128 any", "192x192 any", "512x512 any", "512x512 maskable", "64x64 any"],
  );
  const sizes = await page.evaluate(async (icons) => {
    const found = [];
    for (const icon of icons) {
      const image = new Image();
      image.src = icon.src;
      await image.decode();
      found.push(`${image.naturalWidth}x${image.naturalHeight}`);
    }
    return found;
  }, manifest.icons.filter((i) => i.type === "image/png"));
  assert.deepEqual(sizes, manifest.icons.filter((i) => i.type === "image/png").map((i) => i.sizes));
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  await setOffline(session.browser.context, session.server, true);
  try {
    await page.reload();
    await page.waitForSelector("body[data-ready=true]");
    // The page is kept once, as "./"; opened by its file's name it is the same page.
    await page.goto(session.server.url + "index.html#missiles");
    await page.waitForSelector("body[data-ready=true]");
    await page.fill("#frmMissiles-txtInput", "3");
    await page.click("#frmMissiles-Command1");
    assert.equal(await page.textContent("#frmMissiles-Output"), "3");
  } finally {
    await setOffline(session.browser.context, session.server, false);
  }
});

test("the windows are in the page's HTML, and a press made before the module is there is answered once it is", async () => {
  // A server of its own, so that no service worker of the other tests answers for it. The
  // module's WebAssembly, which comes in the HTML, is held back from its instantiation until the
  // press has been made.
  const hold = () => {
    const instantiate = WebAssembly.instantiate;
    const held = new Promise((resolve) => (globalThis.releaseModule = resolve));
    WebAssembly.instantiate = (...args) => held.then(() => instantiate(...args));
  };
  const server = await serve(undefined, {}, { head: `(${hold})();` });
  const page = await session.browser.context.newPage();
  const release = () => page.evaluate(() => globalThis.releaseModule()).catch(() => undefined);
  try {
    await page.goto(server.url + "#missiles");
    await page.waitForSelector("#frmMissiles-Command1", { state: "visible" });
    assert.equal(await page.getAttribute("body", "data-ready"), null);
    const shown = await page.textContent("#frmMissiles-Output");
    await page.fill("#frmMissiles-txtInput", "3");
    await page.click("#frmMissiles-Command1");
    assert.equal(await page.textContent("#frmMissiles-Output"), shown);
    await release();
    await page.waitForSelector("body[data-ready=true]");
    assert.equal(await page.textContent("#frmMissiles-Output"), "3");
  } finally {
    await page.close();
    server.close();
  }
});
