// The part of Playwright's page that the browser tests use, built on an engine driver's few
// primitives (README.md), so that the same tests run in Firefox and WebKit as in Chromium.
// Locators are resolved in the page each time they are used, as Playwright's are; actions wait
// for their element, scroll it into view and press it with the engine's real mouse, keys or
// touch, never with synthetic events.

import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const TIMEOUT = 15000;
const POLL = 40;

// What an engine's driver cannot do: the test that needs it is skipped with this reason.
export class Unsupported extends Error {}

const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// Runs in the page: the elements a locator's steps lead to, then `op` on them. Kept free of
// outside names, since it is sent as source.
function inPage(steps, op, arg) {
  const visible = (e) => {
    const rect = e.getBoundingClientRect();
    return rect.width > 0 && rect.height > 0 && getComputedStyle(e).visibility !== "hidden";
  };
  const implicit = {
    button: 'button, input[type=button], input[type=submit], input[type=reset], [role=button]',
    link: "a[href], [role=link]",
    dialog: "dialog:not([role]), [role=dialog]",
    alertdialog: "[role=alertdialog]",
    textbox: 'input:not([type]), input[type=text], input[type=search], textarea, [role=textbox]',
    checkbox: "input[type=checkbox], [role=checkbox]",
    radio: "input[type=radio], [role=radio]",
    heading: "h1, h2, h3, h4, h5, h6, [role=heading]",
    listitem: "li, [role=listitem]",
    region: "section[aria-label], section[aria-labelledby], [role=region]",
    group: "fieldset, details, [role=group]",
  };
  const squeeze = (s) => (s ?? "").replace(/\s+/g, " ").trim();
  const nameOf = (e) => {
    const by = e.getAttribute("aria-labelledby");
    if (by) return squeeze(by.split(/\s+/).map((id) => document.getElementById(id)?.textContent ?? "").join(" "));
    if (e.hasAttribute("aria-label")) return squeeze(e.getAttribute("aria-label"));
    if (e.labels?.length) return squeeze([...e.labels].map((l) => l.textContent).join(" "));
    if (e.tagName === "INPUT" && ["button", "submit", "reset"].includes(e.type)) return squeeze(e.value);
    return squeeze(e.textContent);
  };
  const hidden = (e) => e.closest("[aria-hidden=true]") !== null || !visible(e);
  let found = null;
  for (const step of steps) {
    const scopes = found ?? [document];
    if (step.nth !== undefined) {
      const e = step.nth < 0 ? found.at(step.nth) : found[step.nth];
      found = e ? [e] : [];
      continue;
    }
    const next = new Set();
    if (step.text !== undefined) {
      // The innermost elements whose text holds the words, as a reader finds them.
      const holds = (e) => {
        const text = squeeze(e.textContent);
        return step.exact ? text === step.text : text.toLowerCase().includes(step.text.toLowerCase());
      };
      for (const scope of scopes)
        for (const e of scope.querySelectorAll("*"))
          if (!["SCRIPT", "STYLE"].includes(e.tagName) && holds(e) && ![...e.children].some(holds)) next.add(e);
      found = [...next];
      continue;
    }
    for (const scope of scopes) {
      const css = step.css ?? (implicit[step.role] ?? `[role=${step.role}]`);
      for (const e of scope.querySelectorAll(css)) {
        if (step.role === undefined) {
          next.add(e);
          continue;
        }
        const role = e.getAttribute("role");
        if (role && role !== step.role) continue;
        if (hidden(e)) continue;
        if (step.name !== undefined) {
          const name = nameOf(e);
          if (step.exact ? name !== step.name : !name.toLowerCase().includes(squeeze(step.name).toLowerCase())) continue;
        }
        next.add(e);
      }
    }
    found = [...next];
  }
  const one = () => {
    if (found.length > 1 && arg?.strict) throw new Error(`${found.length} elements match where one was meant`);
    return found[0];
  };
  switch (op) {
    case "count":
      return found.length;
    case "state": {
      const e = found[0];
      return { attached: e !== undefined, visible: e !== undefined && visible(e), count: found.length };
    }
    case "point": {
      // Where a press lands: the element's centre once it is in view, if the element itself
      // (or what it holds) is what lies there, and whether it takes presses at all.
      const e = one();
      if (!e || !visible(e)) return null;
      e.scrollIntoView({ block: "center", inline: "center", behavior: "instant" });
      const rect = e.getBoundingClientRect();
      const x = rect.left + rect.width / 2;
      const y = rect.top + rect.height / 2;
      const there = document.elementFromPoint(x, y);
      const hit = there !== null && (e.contains(there) || there.contains(e) || there.closest("label")?.control === e);
      return { x, y, hit, enabled: !e.disabled };
    }
    case "texts":
      return found.map((e) => e.textContent);
    case "text":
      return one()?.textContent ?? null;
    case "attribute":
      return one()?.getAttribute(arg.name) ?? null;
    case "value":
      return one()?.value;
    case "visible":
      return found[0] !== undefined && visible(found[0]);
    case "focus":
      one()?.focus();
      return true;
    case "fill": {
      // As typing does: the control's own editing, so the page sees its input events.
      const e = one();
      e.focus();
      if (typeof e.select === "function") e.select();
      if (arg.value === "") document.execCommand("delete");
      else document.execCommand("insertText", false, arg.value);
      if (e.value !== arg.value) {
        e.value = arg.value;
        e.dispatchEvent(new Event("input", { bubbles: true }));
      }
      return true;
    }
    case "call":
      return Promise.resolve((0, eval)(`(${arg.source})`)(arg.all ? found : one(), arg.value));
  }
  throw new Error(`no such operation: ${op}`);
}

const IN_PAGE = inPage.toString();

// A selector as Playwright reads it: CSS, or `text=` and the words an element shows.
const stepOf = (selector) => (selector.startsWith("text=") ? { text: selector.slice(5) } : { css: selector });

export class Locator {
  constructor(page, steps) {
    this.page = page;
    this.steps = steps;
  }
  #then(step) {
    return new Locator(this.page, [...this.steps, step]);
  }
  locator(selector) {
    return this.#then(stepOf(selector));
  }
  getByRole(role, options = {}) {
    return this.#then({ role, name: options.name, exact: options.exact });
  }
  getByText(text, options = {}) {
    return this.#then({ text, exact: options.exact });
  }
  first() {
    return this.#then({ nth: 0 });
  }
  last() {
    return this.#then({ nth: -1 });
  }
  nth(index) {
    return this.#then({ nth: index });
  }
  run(op, arg) {
    return this.page.tab.evaluate(`(${IN_PAGE})(${JSON.stringify(this.steps)}, ${JSON.stringify(op)}, ${JSON.stringify(arg ?? null)})`);
  }
  async count() {
    return this.run("count");
  }
  async all() {
    const count = await this.count();
    return Array.from({ length: count }, (_, i) => this.nth(i));
  }
  async allTextContents() {
    return this.run("texts");
  }
  async waitFor(options = {}) {
    const state = options.state ?? "visible";
    await this.page.until(async () => {
      const now = await this.run("state");
      return { visible: now.visible, attached: now.attached, detached: !now.attached, hidden: !now.visible }[state];
    }, `${JSON.stringify(this.steps)} to be ${state}`, options.timeout);
  }
  // A single element's operation, once there is one.
  async #single(op, arg) {
    await this.waitFor({ state: "attached" });
    return this.run(op, { ...arg, strict: true });
  }
  textContent() {
    return this.#single("text");
  }
  getAttribute(name) {
    return this.#single("attribute", { name });
  }
  inputValue() {
    return this.#single("value");
  }
  async isVisible() {
    return this.run("visible");
  }
  focus() {
    return this.#single("focus");
  }
  fill(value) {
    return this.#single("fill", { value });
  }
  evaluate(fn, value) {
    return this.#single("call", { source: fn.toString(), value });
  }
  evaluateAll(fn, value) {
    return this.run("call", { source: fn.toString(), value, all: true });
  }
  // Where a user's press lands: the element visible, enabled and not covered, in view.
  async #point() {
    let point = null;
    await this.page.until(async () => {
      point = await this.run("point", { strict: true });
      return point?.hit && point.enabled;
    }, `${JSON.stringify(this.steps)} to take a press`);
    return point;
  }
  async click() {
    const { x, y } = await this.#point();
    await this.page.tab.click(x, y);
  }
  async tap() {
    const { x, y } = await this.#point();
    await this.page.tab.tap(x, y);
  }
  async press(key) {
    await this.focus();
    await this.page.tab.press(key);
  }
  ariaSnapshot() {
    throw new Unsupported("the accessibility tree's snapshot is Playwright's own");
  }
}

export class EmulatedPage {
  constructor(tab, browser) {
    this.tab = tab;
    this.browser = browser;
    this.keyboard = { press: (key) => tab.press(key), type: (text) => tab.type(text) };
    // The folders of the files given to file inputs, removed as the page closes.
    this.uploads = [];
  }
  // Polls `check` until it is true, or fails after `timeout` ms saying what it waited for.
  async until(check, what, timeout = TIMEOUT) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await check()) return;
      if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
      await pause(POLL);
    }
  }
  evaluate(fn, arg) {
    if (typeof fn === "string") return this.tab.evaluate(fn);
    return this.tab.evaluate(`(${fn})(${arg === undefined ? "" : JSON.stringify(arg)})`);
  }
  async waitForFunction(fn, arg, options = {}) {
    await this.until(async () => Boolean(await this.evaluate(fn, arg)), fn.toString(), options.timeout);
  }
  locator(selector) {
    return new Locator(this, [stepOf(selector)]);
  }
  getByRole(role, options) {
    return new Locator(this, []).getByRole(role, options);
  }
  getByText(text, options) {
    return new Locator(this, []).getByText(text, options);
  }
  #first(selector) {
    return this.locator(selector).first();
  }
  click(selector) {
    return this.#first(selector).click();
  }
  tap(selector) {
    return this.#first(selector).tap();
  }
  fill(selector, value) {
    return this.#first(selector).fill(value);
  }
  focus(selector) {
    return this.#first(selector).focus();
  }
  textContent(selector) {
    return this.#first(selector).textContent();
  }
  getAttribute(selector, name) {
    return this.#first(selector).getAttribute(name);
  }
  inputValue(selector) {
    return this.#first(selector).inputValue();
  }
  isVisible(selector) {
    return this.#first(selector).isVisible();
  }
  waitForSelector(selector, options) {
    return this.#first(selector).waitFor(options);
  }
  goto(url) {
    return this.tab.goto(url);
  }
  reload() {
    return this.tab.reload();
  }
  goBack() {
    return this.tab.back();
  }
  url() {
    return this.tab.url();
  }
  title() {
    return this.tab.title();
  }
  setViewportSize({ width, height }) {
    return this.tab.setViewport(width, height);
  }
  screenshot({ path }) {
    return this.tab.screenshot(path);
  }
  // A script file run in the page, as a classic script at the top level.
  addScriptTag({ path }) {
    return this.tab.evaluate(`(0, eval)(${JSON.stringify(readFileSync(path, "utf8"))}), null`);
  }
  emulateMedia(media) {
    if (!this.tab.emulateMedia) throw new Unsupported(this.browser.lacks.colorSchemeChange);
    return this.tab.emulateMedia(media);
  }
  addInitScript(script) {
    if (!this.tab.addInitScript) throw new Unsupported(this.browser.lacks.initScript);
    return this.tab.addInitScript(typeof script === "function" ? `(${script})()` : script);
  }
  // Playwright's file payload, written to a file of its name, handed to the file field.
  async setInputFiles(selector, { name, buffer }) {
    if (!this.tab.setFiles) throw new Unsupported(this.browser.lacks.files);
    // The file stays until the page closes: an engine may read it only once the page asks.
    const folder = mkdtempSync(join(tmpdir(), "referee-upload-"));
    this.uploads.push(folder);
    writeFileSync(join(folder, name), buffer);
    await this.locator(selector).first().waitFor({ state: "attached" });
    await this.tab.setFiles(selector, join(folder, name));
  }
  // The next download, as the file the browser saved in its folder of downloads.
  async waitForEvent(event) {
    if (event !== "download") throw new Unsupported(`no ${event} events here`);
    const folder = this.browser.downloads;
    if (!folder) throw new Unsupported(this.browser.lacks.download);
    const before = new Set(readdirSync(folder));
    let saved;
    await this.until(() => {
      saved = readdirSync(folder).find((file) => !before.has(file) && !file.endsWith(".part"));
      return saved !== undefined && !readdirSync(folder).some((file) => file.endsWith(".part"));
    }, "a download");
    return { suggestedFilename: () => saved, path: async () => join(folder, saved) };
  }
  on(event, listener) {
    if (event !== "pageerror") throw new Unsupported(`no ${event} events here`);
    this.tab.errorListeners.push(listener);
  }
  async close() {
    await this.tab.close();
    this.removeUploads();
  }
  removeUploads() {
    for (const folder of this.uploads.splice(0)) rmSync(folder, { recursive: true, force: true });
  }
}

// A browser context of Playwright's shape over a started engine: its tabs share their storage.
export class EmulatedContext {
  constructor(browser) {
    this.browser = browser;
    this.pages = [];
  }
  async newPage() {
    const page = new EmulatedPage(await this.browser.newTab(), this.browser);
    this.pages.push(page);
    return page;
  }
  setOffline(offline) {
    if (!this.browser.setOffline) throw new Unsupported(this.browser.lacks.offline);
    return this.browser.setOffline(offline);
  }
  grantPermissions() {
    if (this.browser.lacks.clipboard) throw new Unsupported(this.browser.lacks.clipboard);
  }
  async close() {
    await this.browser.close();
    for (const page of this.pages) page.removeUploads();
  }
}
