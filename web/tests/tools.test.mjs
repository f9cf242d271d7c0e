// The page as its users meet it: the list of tools and their addresses, each window drawn where
// the table puts it, the keyboard of the desktop's windows and menu bars, and on a phone's touch
// screen each window in one column that a finger can work.

import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { lacks, launch, openPage, registeredTools, servedPage } from "./harness.mjs";

const session = servedPage();
const registry = registeredTools();
// Each tool of the registry and its window.
const tools = Object.fromEntries(registry.map((tool) => [tool.name, tool.window]));
const focused = (page) => page.evaluate(() => document.activeElement?.closest("[id]")?.id ?? "");

describe("the list of tools", () => {
  test("lists every tool; each opens at its address with the focus where its window starts it", async () => {
    const page = await openPage(session.browser.context, session.server.url);
    const titles = registry.map((tool) => tool.title);
    assert.deepEqual(await page.locator("#start a .name").allTextContents(), [...titles, "Roll log", "Check a session"]);
    // The build writes each tool's entry from its table: address, picture, caption and summary.
    const entries = await page.locator("#start a").evaluateAll((links) =>
      links.map((a) => [a.getAttribute("href"), a.querySelector("img")?.getAttribute("src"), a.querySelector(".name").textContent, a.querySelector(".line").textContent]));
    const tables = await page.evaluate(() => globalThis.referee.module.windowTables().map((t) => [`#${t.tool}`, t.picture, t.caption, t.summary]));
    assert.deepEqual(entries.slice(0, -2), tables);
    assert.equal(await page.locator(".window:not([hidden])").count(), 0);
    // Each window starts the focus where the desktop's does, on its first tab stop (the
    // registry's focus); its exit button is the registry's exit.
    for (const { name: tool, window, focus, exit } of registry) {
      await page.click(`#start a[href="#${tool}"]`);
      assert.equal(new URL(page.url()).hash, `#${tool}`);
      assert.deepEqual(await page.locator(".window:not([hidden])").evaluateAll((w) => w.map((e) => e.id)), [window]);
      assert.equal(await focused(page), `${window}-${focus}`);
      assert.equal(await page.isVisible("#start"), false);
      // Exit or End: back to the list, on the tool just closed.
      await page.click(`#${window}-${exit}`);
      assert.equal(await page.isVisible("#start"), true);
      assert.equal(await page.evaluate(() => document.activeElement.getAttribute("href")), `#${tool}`);
    }
    // The browser's Back from a tool: the same.
    await page.click('#start a[href="#nuclear"]');
    await page.goBack();
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("href")), "#nuclear");
    // An address opened directly, as a bookmark or a shortcut of the installed app does.
    const direct = await openPage(session.browser.context, session.server.url + "#nuclear");
    assert.equal(await focused(direct), "frmNuclear-txtYield");
    await direct.goBack().catch(() => undefined);
  });

  // Removed in the same update as the focus moves out of it, the control that had the focus made
  // Orca take the focus for lost and follow it to its new place without a word.
  test("a view the page leaves stays laid out, out of sight, past the moment the focus leaves it, and is gone soon after", async () => {
    const page = await openPage(session.browser.context, session.server.url);
    for (const [press, left, focus] of [
      ['#start a[href="#nuclear"]', "#start", "frmNuclear-txtYield"],
      ["#frmNuclear-Command2", "#frmNuclear", "start"],
    ]) {
      await page.focus(press);
      // Firefox moves to a link's address a moment after the click, Chromium at once.
      await page.evaluate((press) => document.querySelector(press).click(), press);
      await page.waitForFunction((focus) => document.activeElement.closest("[id]").id === focus, focus);
      const now = await page.evaluate((left) => {
        const view = document.querySelector(left);
        const box = view.getBoundingClientRect();
        return { focus: document.activeElement.closest("[id]").id, hidden: view.hidden, laidOut: view.checkVisibility(), size: box.width * box.height };
      }, left);
      assert.deepEqual(now, { focus, hidden: true, laidOut: true, size: 0 }, press);
      await page.waitForFunction((left) => !document.querySelector(left).checkVisibility(), left);
    }
    // The next key ends it before its own action: a Tab on from the list's last link does not go
    // into the window just left.
    await page.click('#start a[href="#nuclear"]');
    await page.focus("#frmNuclear-Command2");
    await page.keyboard.press("Space");
    await page.focus('#start a[href="#check"]');
    await page.keyboard.press("Tab");
    assert.deepEqual(
      await page.evaluate(() => [document.activeElement.closest("section.window")?.id, document.querySelector("#frmNuclear").checkVisibility()]),
      [undefined, false],
    );
  });
});

describe("each window where it fits", () => {
  test("every control lies where the table puts it, captions inside their frames", async () => {
    const page = await openPage(session.browser.context, session.server.url);
    for (const [tool, name] of Object.entries(tools)) {
      await page.goto(`${session.server.url}#${tool}`);
      const problems = await page.evaluate((windowName) => {
        const found = [];
        const table = globalThis.referee.module.windowTables().find((t) => t.name === windowName);
        const section = document.getElementById(windowName);
        const client = section.querySelector(".client").getBoundingClientRect();
        const near = (a, b) => Math.abs(a - b) < 0.02;
        if (!near(client.width, table.width / 15) || !near(client.height, table.height / 15)) found.push("client area");
        const at = new Map();
        for (const row of table.controls) {
          const base = row.container === "" ? { left: 0, top: 0 } : at.get(row.container);
          at.set(row.name, { left: base.left + row.left, top: base.top + row.top });
          const box = document.getElementById(`${windowName}-${row.name}`).getBoundingClientRect();
          const want = at.get(row.name);
          if (![box.left - client.left, box.top - client.top, box.width, box.height].every((v, i) => near(v, [want.left, want.top, row.width, row.height][i] / 15)))
            found.push(`${row.name} at ${box.left - client.left},${box.top - client.top} ${box.width}x${box.height}`);
        }
        for (const legend of section.querySelectorAll(".frame .legend")) {
          const frame = legend.parentElement.getBoundingClientRect();
          if (legend.getBoundingClientRect().right > frame.right - 1) found.push(`${legend.textContent} runs past its frame`);
        }
        return found;
      }, name);
      assert.deepEqual(problems, [], tool);
    }
  });

  test("labels stand before their fields, option buttons in their named group, results in theirs", { skip: lacks("ariaSnapshot") }, async () => {
    const page = await openPage(session.browser.context, session.server.url + "#rodazod");
    const snapshot = await page.locator("#frmRodazod1").ariaSnapshot();
    assert.match(snapshot, /group "Locations":\s*\n\s*- text: Locations Head\s*\n\s*- textbox "Head"/);
    assert.match(snapshot, /- text: Thruster Pack \(2\)\s*\n\s*- textbox "Thruster Pack \(2\)"/);
    await page.goto(session.server.url + "#missiles");
    const missiles = await page.locator("#frmMissiles").ariaSnapshot();
    assert.match(missiles, /radiogroup "Missile Type":[\s\S]*- radio "Short Range"/);
    assert.match(missiles, /group "Number of Hits":[^\n]*(\n\s*- text:)? Number of Hits[^\n]*(\n\s*- text:)? "?0/);
    assert.match(missiles, /group "Number of Missiles":[\s\S]*- textbox "Number of Missiles"/);
  });
});

describe("the keyboard", () => {
  test("Alt and an access key: a menu opens on its first entry; Rodazod's About runs at once", async () => {
    const page = await openPage(session.browser.context, session.server.url + "#rodazod");
    await page.keyboard.press("Alt+a");
    await page.locator("dialog[open]").waitFor();
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.querySelector("dialog[open]"));
    assert.equal(await focused(page), "frmRodazod1-Command1");

    await page.goto(session.server.url + "#missiles");
    await page.focus("#frmMissiles-txtInput");
    await page.keyboard.press("Alt+j");
    assert.equal(await focused(page), "frmMissiles-mnuHalvor");
    // An entry's access key chooses it; the focus goes back to the field.
    await page.keyboard.press("m");
    assert.equal(await focused(page), "frmMissiles-txtInput");
    assert.equal(await page.getAttribute("#frmMissiles-mnuMeridian", "aria-checked"), "true");
  });

  test("the menu bar pattern: arrows, Home and End, Escape, Tab", async () => {
    const page = await openPage(session.browser.context, session.server.url + "#missiles");
    const open = () => page.locator("#frmMissiles .menu-title[aria-expanded=true]").evaluateAll((t) => t.map((e) => e.dataset.name));
    await page.focus("#frmMissiles-txtInput");
    await page.keyboard.press("Alt+a");
    assert.equal(await focused(page), "frmMissiles-mnuNormal");
    const steps = [
      ["ArrowDown", "frmMissiles-mnuRandom", ["mnuAttack"]],
      ["ArrowDown", "frmMissiles-mnuNormal", ["mnuAttack"]],
      ["ArrowUp", "frmMissiles-mnuRandom", ["mnuAttack"]],
      ["ArrowRight", "frmMissiles-mnuHalvor", ["mnuJamming"]],
      ["End", "frmMissiles-mnuNone", ["mnuJamming"]],
      ["Home", "frmMissiles-mnuHalvor", ["mnuJamming"]],
      ["ArrowRight", "frmMissiles-mnuComments", ["mnuHelp"]],
      ["ArrowRight", "frmMissiles-mnuNormal", ["mnuAttack"]],
      ["ArrowLeft", "frmMissiles-mnuComments", ["mnuHelp"]],
      ["Escape", "frmMissiles-mnuHelp", []],
      ["ArrowLeft", "frmMissiles-mnuJamming", []],
      ["Home", "frmMissiles-mnuAttack", []],
      ["End", "frmMissiles-mnuHelp", []],
      ["ArrowRight", "frmMissiles-mnuAttack", []],
      ["ArrowUp", "frmMissiles-mnuRandom", ["mnuAttack"]],
      ["Escape", "frmMissiles-mnuAttack", []],
      ["Escape", "frmMissiles-txtInput", []],
    ];
    for (const [key, to, menus] of steps) {
      await page.keyboard.press(key);
      assert.deepEqual([key, await focused(page), await open()], [key, to, menus]);
    }
    // Tab closes every menu.
    await page.keyboard.press("Alt+j");
    await page.keyboard.press("Tab");
    assert.deepEqual(await open(), []);
    assert.doesNotMatch(await focused(page), /mnu/);
    // The menu bar is one stop of Tab, at the menu last visited.
    const stops = await page.locator("#frmMissiles .menu-title").evaluateAll((t) => t.filter((e) => e.tabIndex === 0).length);
    assert.equal(stops, 1);
  });

  test("Tab and Shift+Tab walk each window's controls in the order of the table's tab indexes", async () => {
    for (const [tool, windowName] of Object.entries(tools)) {
      const page = await openPage(session.browser.context, session.server.url + "#" + tool);
      // The controls that take the focus, by tab index; of option buttons only the chosen one,
      // or the first when none is, as Tab stops at one radio of a group.
      const expected = await page.evaluate((name) => {
        const table = globalThis.referee.module.windowTables().find((t) => t.name === name);
        const controls = table.controls
          .filter((row) => row.kind !== "label" && row.kind !== "frame")
          .sort((a, b) => a.tab - b.tab)
          .map((row) => document.getElementById(`${name}-${row.name}`))
          .filter((element) => element.checkVisibility());
        const radios = controls.filter((element) => element.matches(".option")).map((element) => element.querySelector("input"));
        const stop = radios.find((radio) => radio.checked) ?? radios[0];
        return controls.filter((element) => !element.matches(".option") || element.contains(stop)).map((element) => element.id);
      }, windowName);
      const walked = [await focused(page)];
      for (let i = 1; i < expected.length; ++i) {
        await page.keyboard.press("Tab");
        walked.push(await focused(page));
      }
      assert.deepEqual(walked, expected, `${tool}: Tab`);
      const back = [walked.at(-1)];
      for (let i = 1; i < expected.length; ++i) {
        await page.keyboard.press("Shift+Tab");
        back.push(await focused(page));
      }
      assert.deepEqual(back, expected.slice().reverse(), `${tool}: Shift+Tab`);
      // Out of the controls and into them again: the menu bar before them, or out of a window
      // that has none; the first control after it.
      await page.keyboard.press("Shift+Tab");
      const menus = registry.find((entry) => entry.name === tool).menuBar;
      if (menus) assert.match(await focused(page), new RegExp(`^${windowName}-mnu`), `${tool}: Shift+Tab from the first`);
      else assert.doesNotMatch(await focused(page), new RegExp(`^${windowName}-`), `${tool}: Shift+Tab from the first`);
      await page.keyboard.press("Tab");
      assert.equal(await focused(page), expected[0], `${tool}: Tab back into the controls`);
    }
  });

  test("after a choice by mouse or a message box the focus is back where it was; plain entries are no check items", async () => {
    const page = await openPage(session.browser.context, session.server.url + "#nuclear");
    await page.focus("#frmNuclear-txtRange");
    await page.click("#frmNuclear-mnuLocation");
    await page.click("#frmNuclear-mnuSpace");
    assert.equal(await focused(page), "frmNuclear-txtRange");
    await page.keyboard.press("Tab");
    await page.keyboard.press("Enter"); // Calculate with nothing typed: "You must enter a range"
    await page.locator("dialog[open]").waitFor();
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.querySelector("dialog[open]"));
    assert.equal(await focused(page), "frmNuclear-Command1");
    // Escape closes the box as OK does.
    await page.keyboard.press("Enter");
    await page.locator("dialog[open]").waitFor();
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => !document.querySelector("dialog[open]"));
    assert.equal(await focused(page), "frmNuclear-Command1");
    // A Tab whose timer a busy machine has not yet run, then a key that opens a box: the focus
    // the box gives back, from outside the window's controls, is not taken for the Tab's.
    const back = await page.evaluate(() => {
      const key = (type, name) => document.activeElement.dispatchEvent(new KeyboardEvent(type, { key: name, bubbles: true }));
      key("keydown", "Tab");
      key("keyup", "Tab");
      key("keydown", "Enter");
      document.getElementById("frmNuclear-mnuLocation").focus();
      document.getElementById("frmNuclear-txtRange").focus();
      return document.activeElement.id;
    });
    assert.equal(back, "frmNuclear-txtRange");

    await page.goto(session.server.url + "#missiles");
    const roles = await page.locator("#frmMissiles .menu-entry").evaluateAll((entries) =>
      Object.fromEntries(entries.map((e) => [e.dataset.name, `${e.getAttribute("role")} ${e.getAttribute("aria-checked")}`])));
    assert.equal(roles.mnuComments, "menuitem null");
    assert.equal(roles.mnuAbout, "menuitem null");
    assert.equal(roles.mnuNormal, "menuitemcheckbox false");
  });
});

test("on a touch screen as narrow as a phone's, each window is reflowed, even one that would fit as drawn", { skip: lacks("touch") }, async () => {
  const browser = await launch({ viewport: { width: 447, height: 800 }, hasTouch: true, isMobile: true });
  try {
    const page = await openPage(browser.context, session.server.url);
    for (const [tool, name] of Object.entries(tools)) {
      await page.goto(session.server.url + "#" + tool);
      assert.equal(await page.locator(`#${name}.reflow`).count(), 1, tool);
    }
  } finally {
    await browser.close();
  }
});

for (const [width, height] of [[320, 640], [360, 740]]) {
  describe(`on a ${width} x ${height} touch screen`, () => {
    const phone = {};
    test.before(async () => {
      phone.browser = await launch({ viewport: { width, height }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
    });
    test.after(async () => phone.browser?.close());

    // Every control the page shows: its box inside the page's width, at least 44 px square, text
    // in fields at 16 px at least; and no sideways scrolling.
    const problems = (page) =>
      page.evaluate(() => {
        const found = [];
        const width = document.documentElement.clientWidth;
        if (document.documentElement.scrollWidth > width) found.push(`page scrolls sideways: ${document.documentElement.scrollWidth}`);
        const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== "hidden";
        const selector = ".window:not([hidden]) :is(button, input.text, .option, .picture), #start:not([hidden]) a, dialog[open] button";
        for (const control of [...document.querySelectorAll(selector)].filter(shown)) {
          const box = control.getBoundingClientRect();
          const name = control.id || control.getAttribute("href");
          if (box.left < 0 || box.right > width) found.push(`${name} at ${box.left}..${box.right}`);
          if (!control.matches(".picture") && (box.width < 44 || box.height < 44)) found.push(`${name} is ${box.width}x${box.height}`);
          if (control.matches("input") && parseFloat(getComputedStyle(control).fontSize) < 16) found.push(`${name} text ${getComputedStyle(control).fontSize}`);
        }
        return found;
      });

    test("every control of the list and of each reflowed window, its menus open, is inside and large enough; each button answers a tap", async () => {
      const page = await openPage(phone.browser.context, session.server.url);
      assert.deepEqual(await problems(page), [], "the list");
      for (const { name: tool, window: name, menuBar, calculate, exit } of registry) {
        await page.tap(`#start a[href="#${tool}"]`);
        assert.equal(await page.locator(`#${name}.reflow`).count(), 1);
        assert.deepEqual(await problems(page), [], tool);
        if (menuBar) {
          await page.tap(`#${name}-menus`);
          for (const title of await page.locator(`#${name} .menu-title`).all()) {
            if ((await title.getAttribute("aria-haspopup")) === null) continue;
            await title.tap();
            assert.deepEqual(await problems(page), [], `${tool}, menu ${await title.textContent()}`);
            await title.tap();
          }
          await page.tap(`#${name}-menus`);
        }
        // Calculate answers a tap (a result or a message box), then End or Exit closes the tool.
        await page.tap(`#${name}-${calculate}`);
        const answered = await page.evaluate(() =>
          document.querySelector("dialog[open]") !== null || [...document.querySelectorAll(".announcer")].some((r) => r.textContent !== ""));
        assert.ok(answered, `${tool} Calculate`);
        if (await page.locator("dialog[open]").count()) {
          assert.deepEqual(await problems(page), [], `${tool}'s message box`);
          await page.tap("dialog[open] button");
          // The press ends once its message box is gone; a tap before then is not taken.
          await page.waitForFunction(() => document.querySelector("dialog[open]") === null);
        }
        await page.tap(`#${name}-${exit}`);
        assert.equal(await page.isVisible("#start"), true, `${tool} Exit`);
      }
    });

    test("the menu button opens the menu bar as a column that the keyboard walks with Up and Down", async () => {
      const page = await openPage(phone.browser.context, session.server.url + "#nuclear");
      await page.focus("#frmNuclear-txtRange");
      await page.focus("#frmNuclear-menus");
      await page.keyboard.press("Enter");
      assert.equal(await page.getAttribute("#frmNuclear-menubar", "aria-orientation"), "vertical");
      assert.equal(await focused(page), "frmNuclear-mnuLocation");
      await page.keyboard.press("ArrowRight");
      assert.equal(await focused(page), "frmNuclear-mnuAtmosphere");
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Enter");
      assert.equal(await page.getAttribute("#frmNuclear-mnuSpace", "aria-checked"), "true");
      assert.equal(await page.isVisible("#frmNuclear-menubar"), false);
      assert.equal(await focused(page), "frmNuclear-txtRange");
      await page.focus("#frmNuclear-menus");
      await page.keyboard.press("Enter");
      await page.keyboard.press("Escape");
      assert.equal(await focused(page), "frmNuclear-menus");
      assert.equal(await page.isVisible("#frmNuclear-menubar"), false);
    });

    test("each tool rolls by taps alone", async () => {
      const page = await openPage(phone.browser.context, session.server.url);
      // Missiles: Random attack from the menu button, Reflex, a volley of 9.
      await page.tap("#start a[href='#missiles']");
      await page.tap("#frmMissiles-menus");
      await page.tap("#frmMissiles-mnuAttack");
      await page.tap("#frmMissiles-mnuRandom");
      assert.equal(await page.getAttribute("#frmMissiles-mnuRandom", "aria-checked"), "true");
      await page.tap("#frmMissiles-Option4");
      await page.tap("#frmMissiles-txtInput");
      await page.keyboard.press("Backspace");
      await page.keyboard.type("9");
      await page.tap("#frmMissiles-Command1");
      const hits = Number(await page.textContent("#frmMissiles-Output"));
      assert.ok(hits >= 0 && hits <= 9, String(hits));
      await page.tap("#frmMissiles-Command2");

      // Nuclear: 20 kilotons at 1000 m in an atmosphere.
      await page.tap("#start a[href='#nuclear']");
      await page.tap("#frmNuclear-menus");
      await page.tap("#frmNuclear-mnuLocation");
      await page.tap("#frmNuclear-mnuAtmosphere");
      for (const [field, typed] of [["txtYield", "20"], ["txtRange", "1000"]]) {
        await page.tap(`#frmNuclear-${field}`);
        await page.keyboard.press("Backspace");
        await page.keyboard.type(typed);
      }
      await page.tap("#frmNuclear-Command1");
      assert.ok(["0", "1", "2"].includes(await page.textContent("#frmNuclear-labelOutput")));
      await page.tap("#frmNuclear-Command2");

      // Rodazod: a new variant.
      await page.tap("#start a[href='#rodazod']");
      await page.tap("#frmRodazod1-Command1");
      assert.notEqual(await page.inputValue("#frmRodazod1-txtHead"), "0");
    });
  });
}
