// The check of a session in the page against referee verify: one session written by the native
// referee (words given twice, rolls of each tool, a failed one among them), then the same lines,
// as rolled and tampered with, with and without what the players kept, checked by both; and a
// session of format 1. The page must print the very verdicts and summary. Then the table of a
// session store's cases (tests/referee/store_cases.json), which referee session plays too
// (store_cases.py), played against the page's own store.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { launch, openPage, serve, servedPage } from "./harness.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
const program = process.env.REFEREE_PROGRAM ?? join(root, "build", "cli", "referee");
const served = servedPage();
const folder = mkdtempSync(join(tmpdir(), "referee-session-"));
after(() => rmSync(folder, { recursive: true, force: true }));

function referee(...args) {
  const run = spawnSync(program, args, { encoding: "utf8" });
  if (run.error) throw run.error;
  return run;
}

// The session: its lines, its secret, the commitment posted before play and the players' words,
// given twice, with rolls of each tool between them (a failed one, a hidden one and one called for
// by a player, whose call the players keep), and the line the players saw of the hidden roll.
const rolled = {};
before(() => {
  const file = join(folder, "table.session");
  const start = referee("session", "start", file);
  assert.equal(start.status, 0, start.stderr);
  const give = (words) => assert.equal(referee("session", "words", file, "--", words).status, 0);
  const roll = (expectedStatus, tool, ...args) => assert.equal(referee(tool, "--json", "--session", file, ...args).status, expectedStatus);
  const players = ["the dragon sleeps at noon — ünïcode", "a second thought"];
  give(players[0]);
  roll(0, "missiles", "--times", "3", "--attack", "random", "--", "12");
  const hidden = referee("nuclear", "--session", file, "--hidden", "--location", "1", "--", "5", "300");
  assert.equal(hidden.status, 0, hidden.stderr);
  give(players[1]);
  roll(1, "nuclear", "--", "1", ""); // "You must enter a range"
  roll(0, "rodazod", "--times", "2");
  const calls = [`${referee("session", "head", file).stdout.trim()} fire at the bridge`];
  roll(0, "missiles", "--call", calls[0], "--", "7 missiles");
  const reveal = referee("session", "reveal", file);
  assert.equal(reveal.status, 0);
  const lines = referee("session", "lines", file).stdout.trimEnd().split("\n");
  const kinds = lines.map((line) => JSON.parse(line).tool ?? "words");
  assert.deepEqual(kinds, ["words", "missiles", "missiles", "missiles", "nuclear", "words", "nuclear", "rodazod", "rodazod", "missiles"]);
  Object.assign(rolled, { lines, secret: reveal.stdout.trim(), commitment: start.stdout.trim(), players, calls, posted: hidden.stdout.trim() });
});

// A session of format 1, as an earlier referee wrote it.
const formats = join(root, "tests", "referee", "formats", "1");
const formatOne = () => ({
  lines: readFileSync(join(formats, "lines.jsonl"), "utf8").trimEnd().split("\n"),
  secret: readFileSync(join(formats, "secret.txt"), "utf8").trim(),
  commitment: readFileSync(join(formats, "commitment.txt"), "utf8").trim(),
  players: [readFileSync(join(formats, "players.txt"), "utf8").replace(/\n$/, "")],
  calls: null,
});

// What referee verify prints for the lines (bytes), with the secret and what the players kept
// (null: not given), and its status.
function verify({ secret, commitment, players, calls, bytes }) {
  const file = join(folder, "rolls.jsonl");
  writeFileSync(file, bytes);
  const callsFile = join(folder, "calls.txt");
  writeFileSync(callsFile, (calls ?? []).map((call) => `${call}\n`).join(""));
  const kept = [
    ...(commitment === null ? [] : ["--commitment", commitment]),
    ...(players ?? []).flatMap((words) => ["--players", words]),
    ...(calls === null ? [] : ["--calls", callsFile]),
  ];
  const run = referee("verify", "--secret", secret, ...kept, file);
  return { printed: run.stdout.trimEnd().split("\n"), status: run.status };
}

const changed = (line, change) => {
  const json = JSON.parse(line);
  change(json);
  return JSON.stringify(json);
};
const changeLine = (at, change) => (lines) => lines.map((line, i) => (i === at ? changed(line, change) : line));

// Every object's keys in sorted order, as jq -S writes them.
const sortedKeys = (value) =>
  Array.isArray(value)
    ? value.map(sortedKeys)
    : value !== null && typeof value === "object"
      ? Object.fromEntries(Object.keys(value).sort().map((key) => [key, sortedKeys(value[key])]))
      : value;

const flipped = (hex) => (hex[0] === "0" ? "1" : "0") + hex.slice(1);
const none = () => null;

// Each case changes the session as rolled (lines, secret, commitment, players' words: null when
// the players do not give them, bytes: the file of lines); status is referee verify's.
const cases = [
  { name: "as rolled, with the commitment and the players' words", status: 0 },
  { name: "as rolled, without the commitment, the players' words or their calls", commitment: none, players: none, calls: none, status: 3 },
  { name: "with the line the players saw of the hidden roll", lines: (lines) => [...lines, rolled.posted], status: 0 },
  { name: "the hidden roll's full line changed", lines: (lines) => [rolled.posted, ...changeLine(4, (json) => (json.result = "1"))(lines)] },
  { name: "a call the players never made", calls: ([call]) => [call.replace("fire", "f\u0456re")] },
  { name: "a wrong commitment", commitment: flipped },
  { name: "the players' words with a trailing U+200B", players: ([first, second]) => [first, second + "\u200b"] },
  // The lines' own words are chained for the summary when the players give none.
  { name: "a missing words line", lines: (lines) => lines.filter((_, i) => i !== 5), players: none },
  {
    name: "a roll moved before later words",
    lines: (lines) => changeLine(6, (json) => (json.session.number = 6))(changeLine(5, (json) => (json.session.number = 7))(lines)),
    players: none,
  },
  { name: "a changed result, opened as a file", lines: changeLine(1, (json) => (json.result = "11")), open: true },
  // The verdict quotes the changed result: quotes, a backslash and a tab reach the page intact.
  { name: "a result with quotes, a backslash, a tab and an accent", lines: changeLine(1, (json) => (json.result = '1"\\\t\u00e9"')) },
  { name: "a removed line", lines: (lines) => lines.filter((_, i) => i !== 4) },
  { name: "a duplicated line", lines: (lines) => [...lines, lines[1]] },
  { name: "a line with an extra key", lines: changeLine(7, (json) => (json.result.extra = 1)) },
  { name: "keys sorted as jq -S sorts them", lines: (lines) => lines.map((line) => JSON.stringify(sortedKeys(JSON.parse(line)))), status: 0 },
  { name: "a wrong secret", secret: flipped },
  { name: "a line that is not JSON", lines: (lines) => [...lines.slice(0, 2), "", "{not json", ...lines.slice(2)], status: 2 },
  // The page checks a file's bytes, as referee verify reads them, not the text area's text.
  {
    name: "a line that is not UTF-8, opened as a file",
    lines: changeLine(1, (json) => (json.result = "@")),
    bytes: (bytes) => {
      const mangled = Buffer.from(bytes);
      mangled[mangled.indexOf("@")] = 0xff;
      return mangled;
    },
    open: true,
    status: 2,
  },
  { name: "a session of format 1", session: formatOne, status: 0 },
];

// Checks in the page (the lines pasted, or opened as a file) and gives what it shows and says,
// and where the focus went. The last report's lines are marked first: a driver may return from a
// click before the page has handled it, so the last report can still be showing when the wait
// begins, and only unmarked lines are the new check's.
async function checkInPage(page, { secret, commitment, players, calls, bytes }, { open = false } = {}) {
  await page.evaluate(() => document.querySelectorAll("#check-summary p").forEach((line) => (line.dataset.earlier = "")));
  await page.fill("#check-secret", secret);
  await page.fill("#check-commitment", commitment ?? "");
  await page.fill("#check-players", (players ?? []).join("\n"));
  await page.fill("#check-calls", (calls ?? []).join("\n"));
  if (open) {
    await page.fill("#check-lines", "");
    await page.setInputFiles("#check-file", { name: "rolls.jsonl", mimeType: "text/plain", buffer: bytes });
  } else {
    await page.fill("#check-lines", bytes.toString("utf8"));
    await page.getByRole("button", { name: "Check" }).click();
  }
  await page.locator("#check-report:not([hidden]) #check-summary p:not([data-earlier])").first().waitFor();
  return page.evaluate(() => ({
    shown: [...document.querySelectorAll("#check-verdicts li"), ...document.querySelectorAll("#check-summary p")].map(
      (element) => element.textContent,
    ),
    look: document.getElementById("check-summary").className,
    announced: [...document.querySelectorAll(".announcer")].map((region) => region.textContent.trim()).join(""),
    focused: document.activeElement.id,
  }));
}

// Where referee verify names its options, the page names its fields.
const fieldsForOptions = [
  ["give it with --commitment", "give it in the field Commitment posted before play"],
  ["give each with --players, in order", "give each in the field Players' words, a line each, in order"],
  ["give it with --players", "give it in the field Players' words"],
  ["give them with --calls, a file of the calls as the callers kept them", "give them in the field Players' calls, a line each, as the callers kept them"],
];
const asThePageSays = (line) => fieldsForOptions.reduce((text, [option, field]) => text.replaceAll(option, field), line);

test("the page gives referee verify's verdicts and summary for a session, as rolled and tampered with", async () => {
  const page = await openPage(served.browser.context, served.server.url + "#check");
  const same = (value) => value;
  for (const { name, session = () => rolled, status = 1, open, ...change } of cases) {
    const base = session();
    const lines = (change.lines ?? same)(base.lines);
    const given = {
      secret: (change.secret ?? same)(base.secret),
      commitment: (change.commitment ?? same)(base.commitment),
      players: (change.players ?? same)(base.players),
      calls: (change.calls ?? same)(base.calls),
      bytes: (change.bytes ?? same)(Buffer.from(lines.join("\n") + "\n")),
    };
    const native = verify(given);
    assert.equal(native.status, status, `${name}: referee verify's status`);
    const { shown, look, announced, focused } = await checkInPage(page, given, { open });
    // The verdicts in the order of the lines, then the summary, as referee verify prints them,
    // with no word of the command line's.
    const printed = native.printed.map(asThePageSays);
    assert.deepEqual(shown, printed, name);
    assert.deepEqual(shown.filter((line) => / --[a-z]/.test(line)), [], `${name}: the command line's options`);
    const summary = printed.filter((line) => !line.startsWith("line "));
    assert.equal(announced, summary.join(" "), `${name}: the summary is announced`);
    assert.equal(look, { 0: "holds", 3: "unconfirmed" }[status] ?? "fails", `${name}: the summary's look`);
    assert.equal(focused, "check-report", `${name}: the report takes the focus`);
  }
  assert.deepEqual(page.errors, []);
});

test("the check of a session works from the keyboard on a 360 px phone, and refuses a bad secret and commitment aloud", async () => {
  const phone = await launch({ viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  try {
    const page = await openPage(phone.context, served.server.url);
    const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.getAttribute("href"));
    const announced = () => page.evaluate(() => [...document.querySelectorAll(".announcer")].map((r) => r.textContent.trim()).join(""));
    for (let i = 0; i < 8 && (await focused()) !== "#check"; ++i) await page.keyboard.press("Tab");
    assert.equal(await focused(), "#check", "the list of tools leads to the check");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.activeElement.id === "check-secret"); // the secret's field takes the focus
    assert.match(await page.title(), /^Check a session – /);

    // Both keys refused as referee verify refuses them, in words for someone who never used it,
    // the focus on the first.
    await page.keyboard.type("12ab");
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "check-commitment");
    await page.keyboard.type("xyz");
    await page.keyboard.press("Enter");
    const refusal = (args) =>
      referee("verify", ...args, "/dev/null")
        .stderr.split("\n")[0]
        .replace(/^referee: --(\w+)/, (_, key) => `The ${key}`)
        .replace("as session reveal printed it", "as the referee revealed it after play")
        .replace("as session start printed it", "as the referee posted it before play");
    const refusals = [refusal(["--secret", "12ab"]), refusal(["--secret", rolled.secret, "--commitment", "xyz"])];
    await page.locator("#check-commitment-error:not([hidden])").waitFor();
    assert.deepEqual(await page.evaluate(() => ["secret", "commitment"].map((key) => document.getElementById(`check-${key}-error`).textContent)), refusals);
    assert.equal(await page.getAttribute("#check-secret", "aria-invalid"), "true");
    assert.equal(await page.getAttribute("#check-commitment", "aria-invalid"), "true");
    assert.equal(await focused(), "check-secret");
    assert.equal(await announced(), refusals.join(" "));

    // The secret mended: the commitment alone is refused, and takes the focus.
    await page.fill("#check-secret", ` ${rolled.secret}\t`); // spaces around a key are no fault
    await page.keyboard.press("Enter");
    await page.locator("#check-secret-error[hidden]").waitFor({ state: "attached" });
    assert.equal(await page.getAttribute("#check-secret", "aria-invalid"), null);
    assert.equal(await focused(), "check-commitment");
    assert.equal(await announced(), refusals[1]);

    await page.fill("#check-commitment", rolled.commitment.toUpperCase());
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "check-players");
    await page.keyboard.type(`${rolled.players[0]}\n\n${rolled.players[1]}\n`); // a blank line is no words
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "check-calls");
    await page.keyboard.type(`${rolled.calls[0]}\n`);
    await page.keyboard.press("Tab");
    assert.equal(await focused(), "check-lines");
    await page.fill("#check-lines", rolled.lines.join("\r\n"));
    await page.focus("#check-commitment");
    await page.keyboard.press("Enter");
    await page.locator("#check-report:not([hidden])").waitFor();
    assert.equal(await page.textContent("#check-summary p:last-child"), "The session holds.");
    assert.equal(await page.getAttribute("#check-commitment", "aria-invalid"), null);
    // Below the form, which fills the screen, the verdict comes into sight with the focus.
    assert.equal(await focused(), "check-report");
    const { top, bottom } = await page.evaluate(() => document.getElementById("check-summary").getBoundingClientRect().toJSON());
    assert.ok(top >= 0 && bottom <= 740, `the summary in sight: ${top}..${bottom}`);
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

// The table of a session store's cases, each in a session of its own, at an origin of its own
// (an empty store). The page's store is played through the log's test hooks, as the session's
// panel and the windows play it: the panel has no field for words once the session is revealed,
// nor a second Reveal, which the table asks of the store all the same. A roll is a press of
// Rodazod, with the inputs its window holds.
const storeCases = JSON.parse(readFileSync(join(root, "tests", "referee", "store_cases.json"), "utf8")).cases;

test("the page's session store keeps the table of a session's cases, as referee session does", async () => {
  const play = (page, action, ...args) =>
    page.evaluate(async ([action, args]) => {
      const hooks = (await globalThis.referee.loadLog()).testHooks;
      if (action !== "press") return hooks[action](...args);
      const table = globalThis.referee.module.windowTables().find((candidate) => candidate.tool === args[0]);
      const program = globalThis.referee.programs[table.name];
      const inputs = table.inputs.map((input) => (input.field !== "" ? program.window.controls.get(input.field).value : program.codes[input.code]));
      return (await hooks.press(args[0], inputs)) ?? null;
    }, [action, args]);
  for (const { tag, steps } of storeCases) {
    const server = await serve();
    const page = await openPage(served.browser.context, server.url);
    try {
      assert.equal(await play(page, "startSession"), true, tag);
      let secret = null;
      for (const [index, step] of steps.entries()) {
        const where = `${tag}, step ${index + 1} (${step.do})`;
        // What the page's store gives, where the stores differ or word a refusal their own way.
        const expect = { ...step, ...step.page };
        if (typeof expect.refused === "object") expect.refused = expect.refused.page;
        const before = await play(page, "sessionLines");
        if (step.do === "lines") {
          const kinds = before.map((line) => JSON.parse(line)).map((json) => ("words" in json && !("tool" in json) ? "words" : "roll"));
          assert.deepEqual(kinds, expect.kinds, where);
          continue;
        }
        if (step.do === "reveal") {
          const said = await play(page, "reveal");
          if (!expect.revealed) assert.equal(said, null, `${where}: nothing to reveal`);
          else {
            assert.match(said ?? "", /^[0-9a-f]{64}$/, `${where}: the secret`);
            assert.equal(said, secret ?? said, `${where}: the secret committed to, every time`);
            secret = said;
          }
          continue;
        }
        const got = step.do === "words" ? await play(page, "addWords", step.text) : await play(page, "press", "rodazod");
        const after = await play(page, "sessionLines");
        if (expect.refused !== undefined || expect.outside) {
          if (expect.outside) assert.equal(got, null, `${where}: rolled outside the session`);
          else assert.match(typeof got === "string" ? got : (got?.message ?? ""), new RegExp(expect.refused), where);
          assert.deepEqual(after, before, `${where}: the session's lines as they were`);
          continue;
        }
        // Taken: one line more, the session's number and words' count in it.
        assert.equal(after.length, before.length + 1, `${where}: one line more`);
        if (step.do === "words") assert.equal(got.line, after.at(-1), where);
        else assert.equal(got?.message ?? null, null, `${where}: rolled`);
        const { session } = JSON.parse(after.at(-1));
        assert.deepEqual([session.number, session.words], [expect.number, expect.count], where);
      }
      assert.deepEqual(page.errors, [], tag);
    } finally {
      await page.close();
      server.close();
    }
  }
});

// A chained session played in the page: words, a roll called by a player with the head they saw,
// a call that the log overtook (refused), a hidden roll, the reveal. The lines the players saw
// and the full lines after the reveal hold in referee verify with the players' call, and the
// hidden roll's line told the players nothing of it.
test("a session played in the page, with calls and a hidden roll, holds in referee verify", async () => {
  const server = await serve();
  const page = await openPage(served.browser.context, server.url);
  try {
    const play = (action, ...args) =>
      page.evaluate(
        async ([action, args]) => {
          const hooks = (await globalThis.referee.loadLog()).testHooks;
          if (action !== "press") return hooks[action](...args);
          const table = globalThis.referee.module.windowTables().find((candidate) => candidate.tool === "missiles");
          const program = globalThis.referee.programs[table.name];
          const inputs = table.inputs.map((input) => (input.field !== "" ? "12" : program.codes[input.code]));
          return (await hooks.press("missiles", inputs, ...args)) ?? null;
        },
        [action, args],
      );
    assert.equal(await play("startSession"), true);
    const words = "the dragon sleeps at noon";
    await play("addWords", words);
    const call = `${await play("head")} fire at the bridge`;
    assert.equal((await play("press", call)).message, null, "the call is rolled");
    const late = await play("press", call);
    assert.match(late.message, /^The log moved on since this call: ask again\./, "the same call after another head");
    assert.equal((await play("press", "", true)).message, null, "the hidden roll");
    await play("press");
    const posted = await play("sessionLines");
    const hidden = JSON.parse(posted[2]);
    assert.deepEqual(Object.keys(hidden).sort(), ["format", "hidden", "session"], "nothing of the hidden roll");
    const secret = await play("reveal");
    const full = await play("sessionLines", true);
    assert.equal(full.length, posted.length);
    const commitment = JSON.parse(full[0]).session.commitment;

    const calls = join(folder, "page-calls.txt");
    writeFileSync(calls, `${call}\n`);
    const file = join(folder, "page-lines.jsonl");
    writeFileSync(file, [hidden, ...full].map((line) => `${typeof line === "string" ? line : JSON.stringify(line)}\n`).join(""));
    const run = referee("verify", "--secret", secret, "--commitment", commitment, "--players", words, "--calls", calls, file);
    assert.equal(run.status, 0, run.stdout);
    assert.match(run.stdout, /\n2 rolls nobody called for: 3 to 4\. /);
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
    server.close();
  }
});
