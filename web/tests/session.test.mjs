// The check of a session in the page against referee verify: one session written by the native
// referee (rolls of each tool, a failed one among them), then the same lines, as rolled and
// tampered with, checked by both. The page must print the very verdicts and summary.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { launch, openPage, servedPage } from "./harness.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
const program = process.env.REFEREE_PROGRAM ?? join(root, "build", "referee", "referee");
const served = servedPage();
const folder = mkdtempSync(join(tmpdir(), "referee-session-"));
after(() => rmSync(folder, { recursive: true, force: true }));

function referee(...args) {
  const run = spawnSync(program, args, { encoding: "utf8" });
  if (run.error) throw run.error;
  return run;
}

// The session: its lines and its secret.
const rolled = {};
before(() => {
  const file = join(folder, "table.session");
  assert.equal(referee("session", "start", file).status, 0);
  assert.equal(referee("session", "players", file, "--", "the dragon sleeps at noon — ünïcode").status, 0);
  const lines = [];
  const roll = (expectedStatus, tool, ...args) => {
    const run = referee(tool, "--json", "--session", file, ...args);
    assert.equal(run.status, expectedStatus, run.stderr);
    lines.push(...run.stdout.trimEnd().split("\n"));
  };
  roll(0, "missiles", "--times", "3", "--attack", "random", "--", "12");
  roll(0, "nuclear", "--location", "1", "--", "5", "300");
  roll(1, "nuclear", "--", "1", ""); // "You must enter a range"
  roll(0, "rodazod", "--times", "2");
  roll(0, "missiles", "--", "7 missiles");
  const reveal = referee("session", "reveal", file);
  assert.equal(reveal.status, 0);
  rolled.lines = lines;
  rolled.secret = reveal.stdout.trim();
});

// What referee verify prints for these lines, and its status.
function verify(secret, lines) {
  const file = join(folder, "rolls.jsonl");
  writeFileSync(file, lines.join("\n") + "\n");
  const run = referee("verify", "--secret", secret, file);
  return { printed: run.stdout.trimEnd().split("\n"), status: run.status };
}

const changed = (line, change) => {
  const json = JSON.parse(line);
  change(json);
  return JSON.stringify(json);
};

const cases = [
  { name: "as rolled", tamper: (lines) => lines, status: 0 },
  {
    name: "a changed result",
    tamper: (lines) => lines.map((line, i) => (i === 1 ? changed(line, (json) => (json.result = "11")) : line)),
  },
  // The verdict quotes the changed result: quotes, a backslash and a tab reach the page intact.
  {
    name: "a result with quotes, a backslash, a tab and an accent",
    tamper: (lines) => lines.map((line, i) => (i === 1 ? changed(line, (json) => (json.result = '1"\\\t\u00e9"')) : line)),
  },
  { name: "a removed line", tamper: (lines) => lines.filter((_, i) => i !== 4) },
  { name: "a duplicated line", tamper: (lines) => [...lines, lines[0]] },
  { name: "a wrong secret", tamper: (lines) => lines, secret: (secret) => (secret[0] === "0" ? "1" : "0") + secret.slice(1) },
  { name: "a line that is not a roll", tamper: (lines) => [...lines.slice(0, 2), "", "{not json", ...lines.slice(2)], status: 2 },
];

// Checks the lines in the page (pasted, or opened as a file) and gives what it shows and says.
async function checkInPage(page, secret, lines, { open = false } = {}) {
  await page.fill("#check-secret", secret);
  if (open) {
    await page.fill("#check-lines", "");
    await page.setInputFiles("#check-file", { name: "rolls.jsonl", mimeType: "text/plain", buffer: Buffer.from(lines.join("\n") + "\n") });
  } else {
    await page.fill("#check-lines", lines.join("\n") + "\n");
    await page.getByRole("button", { name: "Check" }).click();
  }
  await page.locator("#check-report:not([hidden])").waitFor();
  return page.evaluate(() => ({
    shown: [...document.querySelectorAll("#check-verdicts li"), ...document.querySelectorAll("#check-summary p")].map(
      (element) => element.textContent,
    ),
    announced: [...document.querySelectorAll(".announcer")].map((region) => region.textContent.trim()).join(""),
  }));
}

test("the page gives referee verify's verdicts for a session's lines, as rolled and tampered with", async () => {
  assert.equal(verify(rolled.secret, rolled.lines).status, 0, "the session as rolled holds");
  assert.ok(rolled.lines.some((line) => JSON.parse(line).error !== null), "a failed roll is among the lines");
  const page = await openPage(served.browser.context, served.server.url + "#check");
  for (const [i, { name, tamper, secret = (s) => s, status = 1 }] of cases.entries()) {
    const lines = tamper(rolled.lines);
    const native = verify(secret(rolled.secret), lines);
    assert.equal(native.status, status, `${name}: referee verify's status`);
    await page.evaluate(() => document.getElementById("check-report").setAttribute("hidden", ""));
    const { shown, announced } = await checkInPage(page, secret(rolled.secret), lines, { open: i === 1 });
    // The verdicts in the order of the lines, then the summary, as referee verify prints them.
    assert.deepEqual(shown, native.printed, name);
    const summary = native.printed.filter((line) => !line.startsWith("line "));
    assert.equal(announced, summary.join(" "), `${name}: the summary is announced`);
  }
  assert.deepEqual(page.errors, []);
});

test("the check of a session works from the keyboard on a 360 px phone, and refuses a bad secret aloud", async () => {
  const phone = await launch({ viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  try {
    const page = await openPage(phone.context, served.server.url);
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.getAttribute("href"));
    for (let i = 0; i < 8 && (await focused()) !== "#check"; ++i) await page.keyboard.press("Tab");
    assert.equal(await focused(), "#check", "the list of tools leads to the check");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.activeElement.id === "check-secret"); // the secret's field takes the focus
    assert.match(await page.title(), /^Check a session – /);

    await page.keyboard.type("12ab");
    await page.keyboard.press("Enter");
    const refusal =
      "The secret must be 64 hexadecimal digits (256 bits), as session reveal printed it; this one has 4 characters.";
    assert.equal(await page.textContent("#check-secret-error"), refusal);
    assert.equal(await page.getAttribute("#check-secret", "aria-invalid"), "true");
    assert.equal(await page.evaluate(() => [...document.querySelectorAll(".announcer")].map((r) => r.textContent.trim()).join("")), refusal);

    await page.fill("#check-lines", rolled.lines.join("\n"));
    await page.fill("#check-secret", rolled.secret);
    await page.focus("#check-secret");
    await page.keyboard.press("Enter");
    await page.locator("#check-report:not([hidden])").waitFor();
    assert.equal(await page.textContent("#check-summary p:last-child"), "The session holds.");
    assert.equal(await page.getAttribute("#check-secret", "aria-invalid"), null);
    // Nothing wider than the phone: no sideways scrolling.
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), "fits 360 px");
    if (process.env.REFEREE_SCREENSHOTS) await page.screenshot({ path: join(process.env.REFEREE_SCREENSHOTS, "check-phone.png"), fullPage: true });

    await page.focus("#check-file");
    for (let i = 0; i < 4 && (await focused()) !== "#"; ++i) await page.keyboard.press("Tab");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.getElementById("start").hidden);
    assert.equal(await focused(), "#check", "back on the list, at the check");
    assert.deepEqual(page.errors, []);
  } finally {
    await phone.close();
  }
});
