// Debian's Firefox ESR, headless, driven by puppeteer-core over WebDriver BiDi: the browser
// speaks the protocol itself, so no driver is downloaded or installed.
//   FIREFOX   the browser (default: /usr/bin/firefox-esr)

import { mkdtempSync, rmSync } from "node:fs";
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
  download: "WebDriver BiDi's downloads are not in this Firefox's driver",
  offline: "puppeteer-core cannot take Firefox offline over WebDriver BiDi",
  colorScheme: "puppeteer-core cannot emulate a colour scheme in Firefox",
  files: "the test hands a file over through Playwright's own upload",
};

// Playwright's key names are puppeteer's, but for a chord, which is pressed as a user does.
async function press(keyboard, chord) {
  const keys = chord === "+" ? ["+"] : chord.split("+");
  const key = keys.pop();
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
    back: async () => void (await page.goBack({ waitUntil: "load" })),
    url: () => page.url(),
    title: () => page.title(),
    setViewport: (width, height) => page.setViewport({ ...page.viewport(), width, height }),
    screenshot: (path) => page.screenshot({ path }),
    addInitScript: (source) => page.evaluateOnNewDocument(source),
    close: () => page.close(),
  };
  page.on("pageerror", (error) => {
    tab.errors.push(error);
    for (const listener of tab.errorListeners) listener(error);
  });
  return tab;
}

export async function start({ viewport = { width: 1280, height: 720 }, hasTouch = false } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "referee-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
    headless: true,
    userDataDir: profile,
    extraPrefsFirefox: prefs,
    defaultViewport: { ...viewport, hasTouch, isMobile: hasTouch },
  });
  return {
    lacks,
    newTab: async () => tabOf(await browser.newPage()),
    close: async () => {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
