// The roll log and the session played in the page: every press kept with its lines, newest first,
// across a reload and offline; the chat line and the JSON lines (against the schema); Save, Clear
// and the cap; storage that is blocked or full; a session played in the page, whose lines the
// native referee verify and the page's check both find to hold; the phone and the keyboard.
// Each test opens the page at an origin of its own (a server of its own), so that it starts with
// an empty log.

import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { lacks, launch, openPage, serve, setOffline } from "./harness.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
const program = process.env.REFEREE_PROGRAM ?? join(root, "build", "cli", "referee");
const schema = join(root, "rolls", "lines", "referee-line.schema.json");
const folder = mkdtempSync(join(tmpdir(), "referee-log-"));
const screenshots = process.env.REFEREE_SCREENSHOTS;

const browser = {};
const servers = [];
before(async () => {
  browser.desktop = await launch();
});
after(async () => {
  await browser.desktop?.close();
  for (const server of servers) server.close();
  rmSync(folder, { recursive: true, force: true });
});

// The page at an origin of its own, with the clipboard allowed; init runs before the page's own
// scripts.
async function fresh(address = "", { context = browser.desktop.context, init } = {}) {
  const server = await serve(undefined, {}, { head: init && `(${init})();` });
  servers.push(server);
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: new URL(server.url).origin });
  return { server, page: await openPage(context, server.url + address) };
}

const announced = (page) => page.evaluate(() => [...document.querySelectorAll(".announcer")].map((r) => r.textContent.trim()).join(""));
// What the page has told once it tells `text`, or after five seconds what it tells then: a copy, a
// save or a clear is told once the browser has done it, and until then the news before it stands.
async function told(page, text) {
  await page
    .waitForFunction((expected) => [...document.querySelectorAll(".announcer")].map((r) => r.textContent.trim()).join("") === expected, text, { timeout: 5000 })
    .catch(() => undefined);
  return announced(page);
}
const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());
const entries = (page) => page.locator("#log-entries > li");
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.getAttribute("href") || document.activeElement.textContent);

// Presses Calculate, with these draws where given, and waits for its answer, which a session's
// roll gives later than a window's own press: an announcement or a message box. Dismisses the
// box, giving its text.
async function press(page, window, draws) {
  if (draws) await page.evaluate(([w, d]) => globalThis.referee.programs[w].random.script(d), [window, draws]);
  const before = await page.evaluate(() => [...document.querySelectorAll(".announcer")].map((region) => region.textContent).join("\n"));
  await page.click(`#${window}-Command1`);
  await page.waitForFunction(
    (before) =>
      document.querySelector("dialog.message-box[open]") !== null ||
      [...document.querySelectorAll(".announcer")].map((region) => region.textContent).join("\n") !== before,
    before,
  );
  const box = page.locator("dialog.message-box[open]");
  if ((await box.count()) === 0) return null;
  const text = await box.locator(".text").textContent();
  await box.locator("button").click();
  await page.waitForFunction(() => !document.querySelector("dialog[open]"));
  return text;
}

// Opens the log from the link under the window shown, and waits for its count of entries.
async function openLog(page, count) {
  await page.click("#log-link a");
  await settled(page, count);
}

// Waits until the log's view has made its entries and its session, and shows count entries.
const settled = (page, count) =>
  page.waitForFunction(
    (n) => !document.getElementById("roll-log").hasAttribute("aria-busy") && document.querySelectorAll("#log-entries > li").length === n,
    count,
  );

// What an entry shows: its heading, its terms and their descriptions.
const shown = (entry) =>
  entry.evaluate((li) => ({
    title: li.querySelector("h4").textContent,
    button: li.querySelector(".head button").textContent,
    ...Object.fromEntries([...li.querySelectorAll(":scope > dl > dt")].map((dt) => [dt.textContent, dt.nextElementSibling.textContent])),
  }));

// The lines that fail the schema (python3-jsonschema, draft 2020-12), with why.
function schemaFailures(text) {
  const file = join(folder, "lines.jsonl");
  writeFileSync(file, text);
  const check = spawnSync(
    "python3",
    [
      "-c",
      `import json, sys, jsonschema
validator = jsonschema.Draft202012Validator(json.load(open(sys.argv[1])))
for number, line in enumerate(open(sys.argv[2], encoding="utf-8"), 1):
    for error in validator.iter_errors(json.loads(line)):
        print(number, error.message)`,
      schema,
      file,
    ],
    { encoding: "utf8" },
  );
  assert.equal(check.status, 0, check.stderr);
  return check.stdout;
}

// Draws as a JSON line writes them: each single as the double it is, in shortest form.
const single = (x) => String(Math.fround(x));

test("every press is kept with its lines, newest first, through a reload and offline; Copy gives the chat line", async () => {
  const { page, server } = await fresh("#missiles");
  // A volley of Random missiles, an input turned down, a variant of Rodazod.
  await page.fill("#frmMissiles-txtInput", "4");
  await page.click("#frmMissiles-mnuAttack");
  await page.click("#frmMissiles-mnuRandom");
  assert.equal(await press(page, "frmMissiles", [0.9, 0.5, 0.51, 0.1]), null);
  assert.equal(await page.textContent("#frmMissiles-Output"), "2");
  await page.goto(server.url + "#nuclear");
  await page.fill("#frmNuclear-txtYield", "1");
  await page.fill("#frmNuclear-txtRange", "");
  assert.equal(await press(page, "frmNuclear", [0.25]), "You must enter a range");
  await page.goto(server.url + "#rodazod");
  await press(page, "frmRodazod1");

  await openLog(page, 3);
  assert.equal(await focused(page), "log-title");
  assert.match(await page.title(), /^Roll log – /);
  assert.equal(await page.textContent("#roll-log a.back"), "Back to Rodazod");
  assert.match(await page.textContent("#roll-log"), /The newest 1,000 entries are kept here/);
  const [rodazod, nuclear, missiles] = await entries(page).all();
  assert.deepEqual(await shown(missiles), {
    title: "Roll 1 · Jamming",
    button: "Copy roll 1",
    Inputs: "count: 4, attack: Random, jamming: None, type: no missile type chosen (counted as Reflex)",
    Result: "Number of Hits 2",
    Draws: `${[0.9, 0.5, 0.51, 0.1].map(single).join(" ")} (the generator re-seeded from the clock before each)`,
  });
  assert.deepEqual(await shown(nuclear), {
    title: "Roll 2 · Nuclear Weapons",
    button: "Copy roll 2",
    Inputs: "yield: 1, range: (empty), location: Space",
    Message: "You must enter a range",
    Draws: "0.25 (the generator re-seeded from the clock before each)",
  });
  const variant = await shown(rodazod);
  assert.equal(variant.title, "Roll 3 · Rodazod");
  assert.match(variant.Result, /^New variant rolled: /);
  await rodazod.getByText("Every field").click();
  assert.equal(await rodazod.locator("details dt").first().textContent(), "Head");
  assert.equal(await rodazod.locator("details dd").first().textContent(), await page.inputValue("#frmRodazod1-txtHead"));

  // Copy: the chat line; Copy all: the JSON lines, oldest first, each valid.
  await missiles.getByRole("button", { name: "Copy roll 1" }).click();
  assert.equal(await clipboard(page), "Jamming #1 · 4, Random, None, no missile type chosen (counted as Reflex) → Number of Hits 2 · dice 0.89 0.50 0.50 0.10");
  assert.equal(await told(page, "Roll 1 copied for the chat."), "Roll 1 copied for the chat.");
  assert.equal(await page.textContent("#log-status"), "Roll 1 copied for the chat.");
  await page.getByRole("button", { name: "Copy all as JSON lines" }).click();
  assert.equal(await told(page, "Copied 3 JSON lines."), "Copied 3 JSON lines.");
  const lines = await clipboard(page);
  assert.equal(schemaFailures(lines), "");
  const parsed = lines.trimEnd().split("\n").map((line) => JSON.parse(line));
  assert.deepEqual(
    parsed.map(({ tool, inputs, result, error, session }) => [tool, inputs, result !== null && typeof result === "object" ? "object" : result, error, session]),
    [
      ["missiles", { count: "4", attack: 2, jamming: 0, type: 0 }, "2", null, null],
      ["nuclear", { yield: "1", range: "", location: 0 }, null, "You must enter a range", null],
      ["rodazod", {}, "object", null, null],
    ],
  );
  assert.deepEqual(parsed[0].draws, [0.9, 0.5, 0.51, 0.1].map((x) => ({ reseeded: true, value: Math.fround(x) })));

  // Kept through a reload, and offline once the service worker has the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
  await page.waitForFunction(() => document.querySelectorAll("#log-entries > li").length === 3);
  await setOffline(browser.desktop.context, server, true);
  try {
    const offline = await openPage(browser.desktop.context, server.url + "#log");
    await offline.waitForFunction(() => document.querySelectorAll("#log-entries > li").length === 3);
    assert.deepEqual(await shown(offline.locator("#log-entries > li").last()), await shown(missiles));
    await offline.goto(server.url + "#missiles");
    await press(offline, "frmMissiles", [0.75]);
    await openLog(offline, 4);
    assert.equal(await offline.locator("#log-entries h4").first().textContent(), "Roll 4 · Jamming");
    assert.deepEqual(offline.errors, []);
  } finally {
    await setOffline(browser.desktop.context, server, false);
  }
  assert.deepEqual(page.errors, []);
});

test("Save downloads the JSON lines; Clear asks first; the newest 1,000 entries are kept", async () => {
  const { page } = await fresh("#nuclear");
  await page.fill("#frmNuclear-txtYield", "1");
  await page.fill("#frmNuclear-txtRange", "100");
  // 1,003 presses; the log keeps the newest 1,000 of them, its numbers going on.
  await page.evaluate(async () => {
    for (let i = 0; i < 1003; ++i) {
      document.getElementById("frmNuclear-Command1").click();
      // A task later (scheduler.yield where the engine has it).
      await (globalThis.scheduler?.yield?.() ?? new Promise((resolve) => setTimeout(resolve)));
    }
  });
  // The newest 50 shown, then 100 more at each "Show older rolls", the focus on the first of them.
  await openLog(page, 50);
  assert.equal(await page.textContent("#log-rolls-title"), "Rolls, newest first (1,000)");
  assert.equal(await page.textContent("#log-entries h4"), "Roll 1003 · Nuclear Weapons");
  assert.equal(await page.textContent("#log-older"), "Show older rolls (100 of 950 more)");
  await page.click("#log-older");
  await page.waitForFunction(() => document.activeElement?.id === "log-entry-953");
  for (let shown = 150; shown < 1000; shown += 100) {
    await page.click("#log-older");
    await page.waitForFunction((n) => document.querySelectorAll("#log-entries > li").length === n, Math.min(shown + 100, 1000));
  }
  assert.equal(await entries(page).count(), 1000);
  assert.equal(await page.isVisible("#log-older"), false);
  assert.equal(await page.locator("#log-entries h4").last().textContent(), "Roll 4 · Nuclear Weapons");

  await page.getByRole("button", { name: "Copy all as JSON lines" }).click();
  const copied = await clipboard(page);
  const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "Save as JSON lines" }).click()]);
  assert.match(download.suggestedFilename(), /^rolls-\d{4}-\d\d-\d\d\.jsonl$/);
  assert.equal(readFileSync(await download.path(), "utf8"), copied);
  assert.equal(copied.split("\n").length, 1001);
  assert.equal(await told(page, `Saved 1,000 JSON lines as ${download.suggestedFilename()}.`), `Saved 1,000 JSON lines as ${download.suggestedFilename()}.`);

  // Clear: Cancel keeps every entry; yes clears them, and the numbers start again.
  for (const [answer, left] of [["Cancel", 1000], ["Clear the log", 0]]) {
    await page.getByRole("button", { name: "Clear the log…" }).click();
    // Named by its question, which its buttons' group says too, and Tab stays on its buttons.
    const box = page.getByRole("alertdialog", { name: "Clear the roll log?" });
    assert.equal(await box.locator(".text").textContent(), "Every entry goes; a session's own lines stay.");
    assert.equal(await box.getByRole("group", { name: "Clear the roll log? Every entry goes; a session's own lines stay." }).count(), 1);
    for (const key of ["Tab", "Tab"]) await page.keyboard.press(key);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "Cancel");
    await box.getByRole("button", { name: answer }).click();
    await page.waitForFunction((n) => document.querySelectorAll("#log-entries > li").length === n, left);
  }
  assert.equal(await told(page, "The roll log is clear."), "The roll log is clear.");
  assert.equal(await page.isVisible("#log-empty"), true);
  await page.click("#roll-log a.back");
  await press(page, "frmNuclear");
  await openLog(page, 1);
  assert.equal(await page.textContent("#log-entries h4"), "Roll 1 · Nuclear Weapons");
  assert.deepEqual(page.errors, []);
});

// Storage that the page cannot use: each case as the browser gives it.
const storageFaults = [
  {
    name: "blocked",
    init: () =>
      Object.defineProperty(IDBFactory.prototype, "open", {
        value() {
          throw new DOMException("The user denied permission to access the database.", "SecurityError");
        },
      }),
    problem: /^This browser keeps nothing for this page: its storage is blocked or unavailable/,
    session: "A session needs the browser's storage, which this page does not have here.",
  },
  {
    name: "full",
    init: () => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (globalThis.storageFull) throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
        return put.apply(this, args);
      };
      globalThis.storageFull = true;
    },
    problem: /^The browser's storage for this page is full: the rolls from now on are kept only until the page is closed/,
    session: null,
  },
];

for (const fault of storageFaults) {
  test(`with storage ${fault.name}, the tools go on and the log says so, keeping the rolls until the page is closed`, async () => {
    const { page } = await fresh("#missiles", { init: fault.init });
    await page.fill("#frmMissiles-txtInput", "3");
    for (const count of ["3", "5"]) {
      await page.fill("#frmMissiles-txtInput", count);
      await press(page, "frmMissiles");
      assert.equal(await page.textContent("#frmMissiles-Output"), count, "the press shows its result");
    }
    await page.locator("#log-link .error").waitFor();
    assert.match(await page.textContent("#log-link .error"), fault.problem);
    await openLog(page, 2);
    assert.match(await page.textContent("#log-problem"), fault.problem);
    assert.match(await page.textContent("#log-entries .meta"), /kept until the page is closed$/);
    assert.equal((await shown(entries(page).first())).Result, "Number of Hits 5");
    await page.getByRole("button", { name: "Copy roll 2" }).click();
    assert.match(await clipboard(page), /^Jamming #2 · 5, /);
    if (fault.session !== null) assert.equal(await page.textContent("#log-session p"), fault.session);
    else {
      // A session that storage cannot keep is not started.
      await page.getByRole("button", { name: "Start a session" }).click();
      await page.waitForFunction(() => /^No session was started: /.test(document.getElementById("log-status").textContent));
      assert.equal(await page.getByRole("button", { name: "Start a session" }).count(), 1);
    }
    assert.deepEqual(page.errors, []);
  });
}

// referee verify on lines, with the secret and what the players kept.
function verify(lines, secret, commitment, players, calls) {
  const file = join(folder, "session.jsonl");
  writeFileSync(file, lines);
  const callsFile = join(folder, "calls.txt");
  writeFileSync(callsFile, calls.map((call) => `${call}\n`).join(""));
  const run = spawnSync(program, ["verify", "--secret", secret, "--commitment", commitment, ...players.flatMap((words) => ["--players", words]), "--calls", callsFile, file], {
    encoding: "utf8",
  });
  if (run.error) throw run.error;
  return run;
}

test("a session played in the page holds for referee verify and for the page's check", async () => {
  const secret = "0123456789abcdef".repeat(4);
  // A chained session's commitment names its format.
  const commitment = createHash("sha256")
    .update(Buffer.concat([Buffer.from("referee-session-commitment-v3\0"), Buffer.from(secret, "hex")]))
    .digest("hex");
  const players = ["the dragon sleeps at noon — ünïcode", "a second thought"];
  const { page, server } = await fresh("#log");
  const status = () => page.textContent("#log-status");
  await page.evaluate(async (hex) => (await globalThis.referee.loadLog()).testHooks.setNextSecret(hex), secret);
  await page.getByRole("button", { name: "Start a session" }).click();
  await page.locator("#log-words").waitFor();
  const keyShown = (i) => page.evaluate((i) => document.querySelectorAll("#log-session .hex")[i].textContent, i);
  assert.equal(await keyShown(0), commitment);
  assert.match(await page.textContent("#log-session"), /Whoever can use this browser profile can read the secret and foresee the rolls until it is revealed\./);
  assert.equal(await focused(page), "log-words");
  await page.getByRole("button", { name: "Copy the commitment" }).click();
  assert.equal(await clipboard(page), commitment);

  // No roll before the first words: the window says so, and nothing is rolled. The window's
  // link to the log says that a session is in play.
  await page.goto(server.url + "#missiles");
  assert.equal(await page.textContent("#log-link a"), "A session is in play: its panel and the roll log");
  await page.fill("#frmMissiles-txtInput", "12");
  await page.click("#frmMissiles-mnuAttack");
  await page.click("#frmMissiles-mnuRandom");
  // The refusal is the session's, in a box titled so, not as the window's own.
  await page.click("#frmMissiles-Command1");
  const refusal = page.locator("dialog.message-box[open]");
  await refusal.waitFor();
  assert.equal(await refusal.locator(".title").textContent(), "Session in play");
  assert.match(await refusal.locator(".text").textContent(), /^A session is in play, and no roll is made before the players' first words/);
  await refusal.locator("button").click();
  await page.waitForFunction(() => !document.querySelector("dialog[open]"));
  await openLog(page, 0);

  // Words refused in referee's words stay in their field; then the players' first words.
  for (const [typed, refusal] of [
    ["   ", "The players' words are empty or blank: give the words they said."],
    ["tab\there", "The players' words: character 4 is U+0009, a control character: give the words on one line."],
  ]) {
    await page.evaluate((text) => (document.getElementById("log-words").value = text), typed);
    await page.getByRole("button", { name: "Add the words" }).click();
    // The refusal before this one may still be shown: wait for this one's.
    await page
      .waitForFunction((text) => {
        const error = document.getElementById("log-words-error");
        return !error.hidden && error.textContent === text;
      }, refusal, { timeout: 5000 })
      .catch(() => undefined);
    assert.equal(await page.textContent("#log-words-error"), refusal);
    assert.equal(await page.inputValue("#log-words"), typed);
    assert.equal(await page.getAttribute("#log-words", "aria-invalid"), "true");
    assert.equal(await announced(page), refusal);
  }
  await page.fill("#log-words", players[0]);
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.querySelectorAll("#log-entries > li").length === 1);
  assert.equal(await status(), "The players' words are in the session, number 1.");
  assert.equal(await page.inputValue("#log-words"), "");
  assert.deepEqual(await shown(entries(page).first()), { title: "Words 1 · the players' words", button: "Copy words 1", Said: JSON.stringify(players[0]) });

  // A player's call, pasted with the head they saw, answers the next roll; then rolls of each
  // tool, one that ends in a message among them; a reload in the middle.
  const call = `${await keyShown(1)} fire at the bridge`;
  await page.fill("#log-call", call);
  await page.click("#roll-log a.back"); // to the list
  const roll = async (tool, window, setUp = async () => {}) => {
    await page.goto(server.url + "#" + tool);
    await setUp();
    const message = await press(page, window);
    return message;
  };
  assert.equal(await roll("missiles", "frmMissiles"), null);
  const hits = await page.textContent("#frmMissiles-Output");
  await page.goto(server.url + "#log");
  // The panel is drawn again as the view opens: the field then shows that no call is pending.
  await page
    .waitForFunction(() => document.getElementById("log-call")?.value === "", null, { timeout: 5000 })
    .catch(() => undefined);
  assert.equal(await page.inputValue("#log-call"), "", "the call answered, once");
  await roll("nuclear", "frmNuclear", async () => {
    await page.fill("#frmNuclear-txtYield", "5");
    await page.fill("#frmNuclear-txtRange", "300");
  });
  assert.equal(await roll("nuclear", "frmNuclear", () => page.fill("#frmNuclear-txtRange", "")), "You must enter a range");
  await page.reload();
  await page.waitForSelector("body[data-ready=true]");
  await roll("rodazod", "frmRodazod1");
  await page.goto(server.url + "#log");
  await page.waitForFunction(() => document.querySelectorAll("#log-entries > li").length === 5);
  await page.fill("#log-words", players[1]);
  await page.getByRole("button", { name: "Add the words" }).click();
  await page.waitForFunction(() => document.querySelectorAll("#log-entries > li").length === 6);
  await roll("missiles", "frmMissiles", () => page.fill("#frmMissiles-txtInput", "7 missiles"));
  await openLog(page, 7);
  // Each roll marked as the session's, with its number; the window showed the session's roll.
  const metas = await page.locator("#log-entries .meta").allTextContents();
  assert.deepEqual(
    metas.map((meta) => meta.replace(/^.* · /, "")),
    ["session roll, number 7", "session words, number 6", "session roll, number 5", "session roll, number 4", "session roll, number 3", "session roll, number 2", "session words, number 1"],
  );
  assert.equal(await page.locator("#log-entries .in-session").count(), 7);
  await page.getByRole("button", { name: "Copy roll 2" }).click();
  // The chat line names the session and the roll's number in it, which its line holds.
  assert.match(
    await clipboard(page),
    new RegExp(`^Jamming #2 · session ${commitment.slice(0, 8)}, number 2 · 12, Random, None, no missile type chosen \\(counted as Reflex\\) → Number of Hits ${hits} · `),
  );

  // Reveal: the secret shown, the session closed; the next press is the window's own.
  await page.getByRole("button", { name: "Reveal the secret…" }).click();
  await page.getByRole("alertdialog").getByRole("button", { name: "Reveal" }).click();
  await page.getByRole("button", { name: "Copy the secret" }).waitFor();
  assert.equal(await page.locator("#log-session .hex").first().textContent(), secret);
  assert.equal(await focused(page), "Copy the secret");
  await page.goto(server.url + "#missiles");
  assert.equal(await press(page, "frmMissiles"), null);
  await openLog(page, 8);
  assert.doesNotMatch(await page.locator("#log-entries .meta").first().textContent(), /session/);

  const [download] = await Promise.all([page.waitForEvent("download"), page.getByRole("button", { name: "Save the session's lines" }).click()]);
  assert.equal(download.suggestedFilename(), `session-${commitment.slice(0, 8)}.jsonl`);
  const lines = readFileSync(await download.path(), "utf8");
  assert.equal(lines.trimEnd().split("\n").length, 7);
  assert.equal(schemaFailures(lines), "");
  assert.equal(JSON.parse(lines.split("\n")[1]).session.call, call);
  const native = verify(lines, secret, commitment, players, [call]);
  assert.equal(native.status, 0, native.stdout + native.stderr);
  assert.equal(native.stdout.trimEnd().split("\n").at(-1), "The session holds.");
  // The log's own lines: the session's, and the press after it, outside a session.
  await page.getByRole("button", { name: "Copy all as JSON lines" }).click();
  const logged = (await clipboard(page)).trimEnd().split("\n");
  assert.equal(`${logged.slice(0, 7).join("\n")}\n`, lines);
  assert.equal(JSON.parse(logged[7]).session, null);

  // The page's check of a session finds the same.
  await page.goto(server.url + "#check");
  await page.fill("#check-secret", secret);
  await page.fill("#check-commitment", commitment);
  await page.fill("#check-players", players.join("\n"));
  await page.fill("#check-calls", call);
  await page.fill("#check-lines", lines);
  await page.getByRole("button", { name: "Check" }).click();
  await page.locator("#check-report:not([hidden])").waitFor();
  assert.equal(await page.textContent("#check-summary p:last-child"), "The session holds.");
  assert.deepEqual(page.errors, []);
});

test("the log by keyboard alone: from a tool and back, each entry's copy, Clear with its question", async () => {
  const { page } = await fresh("#missiles");
  for (const count of ["3", "5"]) {
    await page.fill("#frmMissiles-txtInput", count);
    await page.focus("#frmMissiles-Command1");
    await page.keyboard.press("Enter");
  }
  // Tab on from the window's last control reaches the log's link under it.
  for (let i = 0; i < 20 && (await page.evaluate(() => document.activeElement.closest(".window") !== null)); ++i) await page.keyboard.press("Tab");
  assert.equal(await focused(page), "#log");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.querySelectorAll("#log-entries > li").length === 2);
  assert.equal(await focused(page), "log-title");
  const tabs = [];
  for (let i = 0; i < 6; ++i) {
    await page.keyboard.press("Tab");
    tabs.push(await page.evaluate(() => document.activeElement.textContent));
  }
  assert.deepEqual(tabs, ["Copy all as JSON lines", "Save as JSON lines", "Clear the log…", "Back to Jamming", "Start a session", "Copy roll 2"]);
  await page.keyboard.press("Enter");
  assert.equal(await told(page, "Roll 2 copied for the chat."), "Roll 2 copied for the chat.");
  assert.match(await clipboard(page), /^Jamming #2 · 5, /);

  // Clear: the question opens on Cancel; Escape answers it so, back on Clear.
  await page.focus("text=Clear the log…");
  await page.keyboard.press("Enter");
  await page.getByRole("alertdialog").waitFor();
  assert.equal(await focused(page), "Cancel");
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => !document.querySelector("dialog[open]"));
  assert.equal(await focused(page), "Clear the log…");
  assert.equal(await entries(page).count(), 2);
  await page.keyboard.press("Enter");
  await page.keyboard.press("Shift+Tab");
  assert.equal(await focused(page), "Clear the log");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.querySelectorAll("#log-entries > li").length === 0);
  assert.equal(await focused(page), "Clear the log…");

  // Back to the tool, where its window starts the focus.
  await page.focus("#roll-log a.back");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => document.activeElement.closest("[id]")?.id === "frmMissiles-Option1");
  assert.deepEqual(page.errors, []);
});

for (const width of [320, 360])
test(`the log on a ${width} px phone: nothing wider than the page, every control large enough for a finger`, async () => {
  const phone = await launch({ viewport: { width, height: 740 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  try {
    const { page } = await fresh("#rodazod", { context: phone.context });
    await page.tap("#frmRodazod1-Command1");
    await page.goto(page.url().replace("#rodazod", "#missiles"));
    await page.fill("#frmMissiles-txtInput", "12");
    await page.tap("#frmMissiles-Command1");
    const problems = () =>
      page.evaluate(() => {
        const found = [];
        const width = document.documentElement.clientWidth;
        if (document.documentElement.scrollWidth > width) found.push(`page scrolls sideways: ${document.documentElement.scrollWidth}`);
        const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
        const selector = "#log-link:not([hidden]) a, #roll-log:not([hidden]) :is(button, a, input, summary)";
        for (const control of [...document.querySelectorAll(selector)].filter(shown)) {
          const box = control.getBoundingClientRect();
          const name = control.id || control.textContent;
          if (box.left < 0 || box.right > width) found.push(`${name} at ${box.left}..${box.right}`);
          if (box.width < 44 || box.height < 44) found.push(`${name} is ${box.width}x${box.height}`);
          if (control.matches("input") && parseFloat(getComputedStyle(control).fontSize) < 16) found.push(`${name} text ${getComputedStyle(control).fontSize}`);
        }
        return found;
      });
    assert.deepEqual(await problems(), [], "the link under a reflowed window");
    await page.tap("#log-link a");
    await page.waitForFunction(() => document.querySelectorAll("#log-entries > li").length === 2);
    await page.getByRole("button", { name: "Start a session" }).tap();
    await page.locator("#log-words").waitFor();
    await page.fill("#log-words", "the dragon sleeps at noon");
    await page.getByRole("button", { name: "Add the words" }).tap();
    await page.waitForFunction(() => document.querySelectorAll("#log-entries > li").length === 3);
    // What a button far down the log says is in sight where it was tapped.
    await page.getByRole("button", { name: "Save the session's lines" }).tap();
    await page.waitForFunction(() => document.getElementById("log-status").textContent.startsWith("Saved the session's"));
    const status = await page.evaluate(() => [document.getElementById("log-status").getBoundingClientRect().toJSON(), innerHeight]);
    assert.ok(status[0].top >= 0 && status[0].bottom <= status[1], `the word said at ${status[0].top}..${status[0].bottom}`);
    await page.locator("#log-entries details summary").tap();
    assert.deepEqual(await problems(), [], "the log with a session in play and a variant's fields open");
    if (screenshots) await page.screenshot({ path: join(screenshots, `log-phone-${width}.png`), fullPage: true });
    if (screenshots && !lacks("colorSchemeChange")) {
      await page.emulateMedia({ colorScheme: "dark" });
      await page.screenshot({ path: join(screenshots, `log-phone-${width}-dark.png`), fullPage: true });
    }
    assert.deepEqual(page.errors, []);
  } finally {
    await phone.close();
  }
});
