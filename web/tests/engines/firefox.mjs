// Debian's Firefox ESR, headless, driven by puppeteer-core over WebDriver BiDi: the browser
// speaks the protocol itself, so no driver is downloaded or installed.
//   FIREFOX   the browser (default: /usr/bin/firefox-esr)

import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

export const name = "firefox";

// Nothing that reaches out to the network; the clipboard readable by the tests without asking.
const prefs = {
  "app.update.disabledForTesting": true,
  "browser.safebrowsing.malware.enabled": false,
  "browser.safebrowsing.phishing.enabled": false,
  "datareporting.policy.dataSubmissionEnabled": false,
  "network.captive-portal-service.enabled": false,
  "network.connectivity-service.enabled": false,
  "dom.events.testing.asyncClipboard": true,
};

export const lacks = {
  colorSchemeChange: "puppeteer-core emulates a colour scheme through CDP only, which Firefox lacks",
};

// Playwright's key names are puppeteer's, but for Space and a chord, which is pressed as a user
// does.
async function press(keyboard, chord) {
  const keys = chord === "+" ? ["+"] : chord.split("+");
  const key = keys.pop().replace(/^Space$/, " ");
  for (const modifier of keys) await keyboard.down(modifier);
  await keyboard.press(key);
  for (const modifier of keys.reverse()) await keyboard.up(modifier);
}

function tabOf(page) {
  const tab = {
    errors: [],
    errorListeners: [],
    evaluate: (expression) => page.evaluate(expression),
    click: (x, y) => page.mouse.click(x, y),
    tap: (x, y) => page.touchscreen.tap(x, y),
    press: (key) => press(page.keyboard, key),
    type: (text) => page.keyboard.type(text),
    goto: async (url) => void (await page.goto(url, { waitUntil: "load" })),
    reload: async () => void (await page.reload({ waitUntil: "load" })),
    // Back within the page fires no load, which puppeteer's goBack would wait for.
    back: async () => {
      const from = await page.evaluate("location.href");
      await page.evaluate("history.back()");
      await page.waitForFunction((address) => location.href !== address, {}, from);
    },
    url: () => page.url(),
    title: () => page.title(),
    setViewport: (width, height) => page.setViewport({ ...page.viewport(), width, height }),
    screenshot: (path) => page.screenshot({ path }),
    addInitScript: (source) => page.evaluateOnNewDocument(source),
    setFiles: async (selector, path) => (await page.$(selector)).uploadFile(path),
    close: () => page.close(),
  };
  page.on("pageerror", (error) => {
    tab.errors.push(error);
    for (const listener of tab.errorListeners) listener(error);
  });
  return tab;
}

export async function start({ viewport = { width: 1280, height: 720 }, hasTouch = false, colorScheme } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "referee-firefox-"));
  // Saved without a question, to a folder of its own.
  const downloads = join(profile, "downloads");
  mkdirSync(downloads);
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: {
      ...prefs,
      "browser.download.folderList": 2,
      "browser.download.dir": downloads,
      "browser.download.useDownloadDir": true,
      "browser.download.always_ask_before_handling_new_types": false,
      "browser.download.alwaysOpenPanel": false,
      // The system's colour scheme, for the pages: 0 dark, 1 light, 2 the system's own.
      "layout.css.prefers-color-scheme.content-override": { dark: 0, light: 1 }[colorScheme] ?? 2,
      // A touch screen's pointer, as media queries see it (1: coarse, no hover), and its events.
      ...(hasTouch ? { "ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1, "dom.w3c_touch_events.enabled": 1 } : {}),
    },
    defaultViewport: { ...viewport, hasTouch, isMobile: hasTouch },
  });
  let offline = false;
  return {
    lacks,
    downloads,
    newTab: async () => {
      const page = await browser.newPage();
      await page.setOfflineMode(offline);
      return tabOf(page);
    },
    setOffline: async (now) => {
      offline = now;
      for (const page of await browser.pages()) await page.setOfflineMode(now);
    },
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true, maxRetries: 10 });
    },
  };
}
