// The windows in Chromium: worked values with scripted draws, errors, messages, menu
// marks and option buttons, driven through the page as a user drives it.

import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { openPage, registeredTools, servedPage } from "./harness.mjs";

const session = servedPage();
const registry = registeredTools();
let page;

// Each window of the registry by its address.
const addresses = Object.fromEntries(registry.map((tool) => [tool.window, `#${tool.name}`]));

// A fresh page for each test, at the window's address: the window as the program starts.
async function fresh(window) {
  page = await openPage(session.browser.context, session.server.url + addresses[window]);
  return page;
}

const control = (window, name) => `#${window}-${name}`;
const text = (window, name) => page.textContent(control(window, name));
const value = (window, name) => page.inputValue(control(window, name));

async function script(window, draws) {
  await page.evaluate(([w, d]) => globalThis.referee.programs[w].random.script(d), [window, draws]);
}

async function choose(window, menu, entry) {
  await page.click(control(window, menu));
  await page.click(control(window, entry));
}

async function marked(window, entries) {
  const marks = {};
  for (const entry of entries)
    marks[entry] = (await page.getAttribute(control(window, entry), "aria-checked")) === "true";
  return marks;
}

// Presses a button and waits for the message box; returns its title and text, then presses OK.
async function pressForMessage(selector) {
  await page.click(selector);
  const box = page.locator("dialog.message-box[open]");
  await box.waitFor();
  const message = { title: await box.locator(".title").textContent(), text: await box.locator(".text").textContent() };
  await box.locator("button").click();
  await box.waitFor({ state: "detached" }).catch(() => undefined);
  await page.waitForFunction(() => !document.querySelector("dialog[open]"));
  return message;
}

async function press(window) {
  await page.click(control(window, "Command1"));
  await page.evaluate(() => new Promise((done) => setTimeout(done, 0)));
}

describe("missiles", () => {
  const w = "frmMissiles";

  test("volley results, from no choice at all to Random with jamming", async () => {
    await fresh(w);
    const cases = [
      // typed, menus chosen, option button, draws, shown
      { typed: "5", menus: [], option: null, draws: [], shown: "5" },
      { typed: "-4", menus: [], option: null, draws: [], shown: "-4" },
      { typed: "2.5", menus: [], option: null, draws: [], shown: "2" },
      { typed: "3.5", menus: [], option: null, draws: [], shown: "4" },
      { typed: "12 missiles", menus: [], option: null, draws: [], shown: "12" },
      { typed: "abc", menus: [], option: null, draws: [], shown: "0" },
      // Random: draws above 0.5 stay; exactly 0.5 does not.
      { typed: "4", menus: [["mnuAttack", "mnuRandom"]], option: null, draws: [0.9, 0.5, 0.51, 0.1], shown: "2" },
      // Medium Range against Meridian Cross: hits above 0.25, exactly 0.25 misses.
      {
        typed: "3",
        menus: [["mnuAttack", "mnuNormal"], ["mnuJamming", "mnuMeridian"]],
        option: "Option2",
        draws: [0.25, 0.2500001, 0.99],
        shown: "2",
      },
      // Tessin Standard: Short Range hits above 0.45.
      { typed: "2", menus: [["mnuJamming", "mnuTessin"]], option: "Option1", draws: [0.45, 0.46], shown: "1" },
      // Random, then jamming over the survivors only (Halvor, Reflex: above 0.05).
      {
        typed: "3",
        menus: [["mnuAttack", "mnuRandom"], ["mnuJamming", "mnuHalvor"]],
        option: "Option4",
        draws: [0.6, 0.7, 0.2, 0.04, 0.06],
        shown: "1",
      },
      // None stops the jamming draws again.
      { typed: "7", menus: [["mnuAttack", "mnuNormal"], ["mnuJamming", "mnuNone"]], option: null, draws: [], shown: "7" },
    ];
    for (const c of cases) {
      for (const [menu, entry] of c.menus) await choose(w, menu, entry);
      if (c.option) await page.click(`${control(w, c.option)} input`);
      await script(w, c.draws);
      await page.fill(control(w, "txtInput"), c.typed);
      await press(w);
      assert.equal(await text(w, "Output"), c.shown, JSON.stringify(c));
    }
  });

  test("an overflow is reported and the last result stays", async () => {
    await fresh(w);
    await page.fill(control(w, "txtInput"), "9");
    await press(w);
    await page.fill(control(w, "txtInput"), "32768");
    assert.deepEqual(await pressForMessage(control(w, "Command1")), {
      title: "Project1",
      text: "A number is too large for this calculation.",
    });
    assert.equal(await text(w, "Output"), "9");

    // 32767 under Random draws for every missile, then the loop counter overflows.
    await choose(w, "mnuAttack", "mnuRandom");
    await page.fill(control(w, "txtInput"), "32767");
    const drawsBefore = await page.evaluate(() => globalThis.referee.programs.frmMissiles.random.draws());
    assert.equal((await pressForMessage(control(w, "Command1"))).title, "Project1");
    const drawsAfter = await page.evaluate(() => globalThis.referee.programs.frmMissiles.random.draws());
    assert.equal(drawsAfter - drawsBefore, 32767);
    assert.equal(await text(w, "Output"), "9");
    // Its record keeps those draws for the roll log: the press's own catch takes the error, not
    // the module's guard around it.
    const record = await page.evaluate(() => {
      const module = globalThis.referee.module;
      const tool = module.windowTables().findIndex((table) => table.tool === "missiles");
      return module.press(new module.WindowRandom(), tool, ["32767", 1, 1, 1]);
    });
    assert.deepEqual([record.error, record.draws.length], ["A number is too large for this calculation.", 32767]);

    await page.fill(control(w, "txtInput"), "32766");
    await press(w);
    const hits = Number(await text(w, "Output"));
    assert.ok(hits >= 0 && hits <= 32766);
  });

  // On the desktop a click made as a message box closes waits for the handler that showed it.
  test("a press made as OK is pressed, in the moment the box takes to go, waits its turn and is answered", async () => {
    await fresh(w);
    await page.fill(control(w, "txtInput"), "32768");
    await page.click(control(w, "Command1"));
    await page.locator("dialog.message-box[open]").waitFor();
    await page.evaluate(() => {
      document.querySelector("dialog.message-box button").click();
      document.getElementById("frmMissiles-txtInput").value = "6";
      document.getElementById("frmMissiles-Command1").click();
    });
    await page.waitForFunction(() => document.getElementById("frmMissiles-Output").textContent === "6", null, { timeout: 5000 });
  });

  test("menu marks follow the last choice of each menu; Comments does nothing", async () => {
    await fresh(w);
    const attack = ["mnuNormal", "mnuRandom"];
    const jamming = ["mnuHalvor", "mnuMeridian", "mnuTessin", "mnuVorrakaiA", "mnuVorrakaiB", "mnuMasters", "mnuNone"];
    const none = (entries) => Object.fromEntries(entries.map((e) => [e, false]));
    assert.deepEqual(await marked(w, [...attack, ...jamming]), none([...attack, ...jamming]));

    await choose(w, "mnuAttack", "mnuRandom");
    await choose(w, "mnuAttack", "mnuNormal");
    await choose(w, "mnuAttack", "mnuNormal");
    assert.deepEqual(await marked(w, attack), { mnuNormal: true, mnuRandom: false });

    await choose(w, "mnuJamming", "mnuNone");
    await choose(w, "mnuJamming", "mnuMasters");
    assert.deepEqual(await marked(w, jamming), { ...none(jamming), mnuMasters: true });
    await choose(w, "mnuJamming", "mnuNone");
    assert.deepEqual(await marked(w, jamming), { ...none(jamming), mnuNone: true });

    await choose(w, "mnuHelp", "mnuComments");
    assert.equal(await page.locator("dialog[open]").count(), 0);
    assert.equal(await page.locator(`#${w} [role=separator]`).count(), 3);
  });

  test("option buttons start unselected and a new type takes effect at the next press", async () => {
    await fresh(w);
    assert.equal(await page.locator(`#${w} input[type=radio]:checked`).count(), 0);
    await choose(w, "mnuJamming", "mnuTessin");
    await page.fill(control(w, "txtInput"), "1");
    await page.click(`${control(w, "Option1")} input`);
    await script(w, [0.4]); // Short Range: misses at 0.4 (above 0.45 needed)
    await press(w);
    assert.equal(await text(w, "Output"), "0");
    await page.click(`${control(w, "Option2")} input`);
    assert.equal(await text(w, "Output"), "0");
    await script(w, [0.4]); // Medium Range: hits above 0.3
    await press(w);
    assert.equal(await text(w, "Output"), "1");
    assert.equal(await page.locator(`#${w} input[type=radio]:checked`).count(), 1);
  });

  test("About shows the shared box; Exit goes back to the list and the window keeps its state", async () => {
    await fresh(w);
    await page.click(control(w, "mnuHelp"));
    const about = await pressForMessage(control(w, "mnuAbout"));
    assert.equal(about.title, "Project1");
    assert.match(about.text, /^Referee tools for battles of giant robots\./);
    await page.fill(control(w, "txtInput"), "8");
    await page.click(control(w, "Command2"));
    assert.equal(await page.isVisible(`#${w}`), false);
    assert.equal(await page.isVisible("#start"), true);
    assert.equal(new URL(page.url()).hash, "");
    await page.click("#start a[href='#missiles']");
    assert.equal(await value(w, "txtInput"), "8");
  });
});

describe("nuclear", () => {
  const w = "frmNuclear";
  const factorDraws = [0.1, 0.25, 0.5, 0.75]; // factors 1, 2, 3, 4

  async function damages(yieldText, rangeText) {
    await page.fill(control(w, "txtYield"), yieldText);
    await page.fill(control(w, "txtRange"), rangeText);
    const shown = [];
    for (const draw of factorDraws) {
      await script(w, [draw]);
      await press(w);
      shown.push(await text(w, "labelOutput"));
    }
    return shown;
  }

  test("damages in space (before any choice) and in an atmosphere", async () => {
    await fresh(w);
    assert.deepEqual(await damages("1", "100"), ["10", "20", "30", "40"]);
    assert.deepEqual(await damages("20", "1000"), ["2", "4", "6", "8"]);
    assert.deepEqual(await damages("100", "100 m"), ["1000", "2000", "3000", "4000"]);
    await script(w, [0.1]);
    await page.fill(control(w, "txtYield"), "100");
    await page.fill(control(w, "txtRange"), "1");
    await press(w);
    assert.equal(await text(w, "labelOutput"), "1E+07");

    await choose(w, "mnuLocation", "mnuAtmosphere");
    assert.deepEqual(await damages("1", "100"), ["8", "17", "26", "35"]);
    assert.deepEqual(await damages("20", "1000"), ["0", "1", "1", "2"]);
    await choose(w, "mnuLocation", "mnuSpace");
    assert.deepEqual(await damages("1", "100"), ["10", "20", "30", "40"]);
  });

  test("missing range or yield: the message, a draw made, the last damage kept", async () => {
    await fresh(w);
    await script(w, [0.1]);
    await page.fill(control(w, "txtYield"), "1");
    await page.fill(control(w, "txtRange"), "100");
    await press(w);
    assert.equal(await text(w, "labelOutput"), "10");
    const cases = [
      ["0", "0", "You must enter a range"],
      ["5", "", "You must enter a range"],
      ["5", "1e-50", "You must enter a range"],
      ["0", "100", "You must enter a yield"],
      ["abc", "100", "You must enter a yield"],
    ];
    const draws = () => page.evaluate(() => globalThis.referee.programs.frmNuclear.random.draws());
    for (const [yieldText, rangeText, message] of cases) {
      await page.fill(control(w, "txtYield"), yieldText);
      await page.fill(control(w, "txtRange"), rangeText);
      await script(w, [0.3]);
      const before = await draws();
      assert.deepEqual(await pressForMessage(control(w, "Command1")), { title: "Project1", text: message });
      assert.equal((await draws()) - before, 1, "the factor is drawn before the inputs are judged");
      assert.equal(await text(w, "labelOutput"), "10");
    }
    await page.fill(control(w, "txtYield"), "1e39");
    await page.fill(control(w, "txtRange"), "100");
    assert.equal((await pressForMessage(control(w, "Command1"))).text, "A calculation gave a result that is not a valid number (for example, one too large to hold).");
    assert.equal(await text(w, "labelOutput"), "10");
  });

  test("the Location marks", async () => {
    await fresh(w);
    const entries = ["mnuAtmosphere", "mnuSpace"];
    assert.deepEqual(await marked(w, entries), { mnuAtmosphere: false, mnuSpace: false });
    await choose(w, "mnuLocation", "mnuAtmosphere");
    await choose(w, "mnuLocation", "mnuAtmosphere");
    assert.deepEqual(await marked(w, entries), { mnuAtmosphere: true, mnuSpace: false });
    await choose(w, "mnuLocation", "mnuSpace");
    assert.deepEqual(await marked(w, entries), { mnuAtmosphere: false, mnuSpace: true });
  });
});

describe("rodazod", () => {
  const w = "frmRodazod1";
  const fields = (names) => Promise.all(names.map((name) => value(w, name)));
  const locations = ["txtHead", "txtShoulders", "txtArms", "txtHands", "txtULegs", "txtLLegs", "txtMain", "txtPilots", "txtThruster", "txtSpeed"];

  test("starts with the initial texts and rolls the lowest variant from the lowest dice", async () => {
    await fresh(w);
    assert.deepEqual(await fields(locations), Array(10).fill("0"));
    assert.equal(await value(w, "txtShield2"), "No");
    assert.equal(await value(w, "txtWeapon9"), "None");

    // 16 dice before the weapons, one cost-2 weapon (roll 2), head, speed, five bonuses and the
    // shield question, then equipment rolls 2, 12 (after a redraw of 2) and 8.
    await script(w, [...Array(18).fill(0), ...Array(9).fill(0), 0, 0, 0, 0, 0.99, 0.99, 0.5, 0.5]);
    await press(w);
    assert.deepEqual(await fields(locations), ["20", "40", "30", "5", "50", "50", "140", "20", "50", "200"]);
    assert.deepEqual(await fields(["txtHtH", "txtStrike", "txtDodge", "txtParry", "txtRoll", "txtShield2", "txtShield"]), ["2", "1", "1", "2", "2", "No", "0"]);
    assert.deepEqual(await fields(["txtWeapon1", "txtWeapon2", "txtWeapon9"]), ["Korvane-X Laser Arm", "None", "None"]);
    assert.deepEqual(await fields(["txtEquipment1", "txtEquipment2", "txtEquipment3"]), ["Combat Computer", "Laser Targeting", "Audio Pickup"]);
  });

  test("a press that fails keeps what it wrote before the error", async () => {
    const unexpected = await page.evaluate(() => globalThis.referee.module.messages().unexpected);
    const cases = [
      // The reset, then the head from the first die; the shoulders' first die overflows a single.
      { draws: [0, 3e38], message: "A calculation gave a result that is not a valid number (for example, one too large to hold)." },
      // The shoulders' first die is one too many: not the calculation's error, in the desktop
      // guard's words.
      { draws: [0], message: unexpected },
    ];
    for (const c of cases) {
      await fresh(w);
      await page.fill(control(w, "txtHead"), "999");
      await page.fill(control(w, "txtShoulders"), "999");
      await page.fill(control(w, "txtSpeed"), "999");
      await script(w, c.draws);
      assert.deepEqual(await pressForMessage(control(w, "Command1")), { title: "Project1", text: c.message }, JSON.stringify(c.draws));
      assert.deepEqual(await fields(["txtSpeed", "txtWeapon1", "txtShield2", "txtHead", "txtShoulders"]), ["0", "None", "No", "20", "999"], JSON.stringify(c.draws));
    }
  });

  test("typed texts are never read, and About shows the shared box", async () => {
    await fresh(w);
    await page.fill(control(w, "txtHead"), "999");
    await press(w);
    const head = Number(await value(w, "txtHead"));
    assert.ok(head >= 20 && head <= 70 && head % 10 === 0);
    const about = await pressForMessage(control(w, "mnuAbout"));
    assert.match(about.text, /Rodazod, the variant generator/);
  });
});
