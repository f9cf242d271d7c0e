// The WebKit engine of the page's browser tests: WebKitGTK's MiniBrowser driven through Debian's
// WebKitWebDriver with selenium-webdriver (classic WebDriver), the installed browser and driver,
// never downloaded ones. MiniBrowser has no headless mode, so it runs on an Xvfb display of its
// own, which keeps it off a desktop too. Its toolbar would hold a window at least 447 px wide, and
// WebDriver's window rect counts the toolbar in; so each window runs full screen, which hides the
// toolbar, a style sheet shrinks what GTK still measures, and with no window manager on the display
// xdotool sizes the window to the viewport exactly, down to some 240 px.
//   MINIBROWSER       the browser (default: WebKitGTK 4.1's MiniBrowser)
//   WEBKIT_WEBDRIVER  the driver (default: /usr/bin/WebKitWebDriver)

import { execFile, spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { By, Key, Origin, WebDriver } from "selenium-webdriver";
import { Pointer } from "selenium-webdriver/lib/input.js";
import http from "selenium-webdriver/http/index.js";
import remote from "selenium-webdriver/remote/index.js";

export const name = "webkit";

const miniBrowser = process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const webKitWebDriver = process.env.WEBKIT_WEBDRIVER ?? "/usr/bin/WebKitWebDriver";

export const lacks = {
  offline: "classic WebDriver cannot take the network away from the page",
  touch: "WebKitWebDriver plays a touch pointer as the mouse: no touch events, pointerType mouse",
  colorSchemeChange: "MiniBrowser takes its colour scheme once, at start (--dark-mode), and WebDriver cannot change it",
  initScript: "classic WebDriver cannot run a script before the page's own",
};

// Playwright's key names that are not the character they type, as WebDriver's keys.
const keys = {
  Alt: Key.ALT,
  ArrowDown: Key.ARROW_DOWN,
  ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT,
  ArrowUp: Key.ARROW_UP,
  Backspace: Key.BACK_SPACE,
  Control: Key.CONTROL,
  Delete: Key.DELETE,
  End: Key.END,
  Enter: Key.ENTER,
  Escape: Key.ESCAPE,
  Home: Key.HOME,
  Meta: Key.META,
  PageDown: Key.PAGE_DOWN,
  PageUp: Key.PAGE_UP,
  Shift: Key.SHIFT,
  Space: " ",
  Tab: Key.TAB,
  ...Object.fromEntries(Array.from({ length: 12 }, (_, i) => [`F${i + 1}`, Key[`F${i + 1}`]])),
};

function keyOf(name) {
  if (name in keys) return keys[name];
  if ([...name].length === 1) return name;
  throw new Error(`no WebDriver key for ${name}`);
}

// Gathers the page's uncaught errors from when it runs, just after each load: WebDriver has no
// hook before the page's own scripts.
const collector = `if (!window.__webkitErrors) {
  window.__webkitErrors = [];
  const keep = (error, message) =>
    __webkitErrors.push({ message: String(error?.message ?? message ?? error), stack: String(error?.stack ?? "") });
  // An error thrown and not caught; not the note that a ResizeObserver's loop went on to the next
  // frame, which WebKit sends as an error event though nothing was thrown.
  addEventListener("error", (event) => {
    if (event.error != null || !/^ResizeObserver loop/.test(event.message)) keep(event.error, event.message);
  });
  addEventListener("unhandledrejection", (event) => keep(event.reason));
}`;

// What stands for undefined in a value the page sends back.
const UNDEFINED = "\u0000undefined";

// A value with each mark of undefined made undefined again, in arrays and objects alike.
const restored = (value) => {
  if (value === UNDEFINED) return undefined;
  if (Array.isArray(value)) return value.map(restored);
  if (value !== null && typeof value === "object") return Object.fromEntries(Object.entries(value).map(([key, v]) => [key, restored(v)]));
  return value;
};

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Polls `probe` until it holds, for some five seconds.
async function until(probe, failure) {
  for (let tries = 0; tries < 100; tries++) {
    if (await probe()) return;
    await pause(50);
  }
  throw new Error(failure);
}

// An Xvfb on a display it picks itself, resolving once it takes connections.
async function startXvfb() {
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  const display = await new Promise((resolve, reject) => {
    let text = "";
    xvfb.stdio[3].on("data", (chunk) => {
      text += chunk;
      if (text.includes("\n")) resolve(`:${text.trim()}`);
    });
    xvfb.once("error", reject);
    xvfb.once("exit", (code) => reject(new Error(`Xvfb ended (${code}) before it took a display`)));
  });
  return { xvfb, display };
}

export async function start({ viewport = { width: 1280, height: 720 }, colorScheme } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "referee-webkit-"));
  mkdirSync(join(profile, "config", "gtk-3.0"), { recursive: true });
  writeFileSync(
    join(profile, "config", "gtk-3.0", "gtk.css"),
    "* { min-width: 0; min-height: 0; margin: 0; padding: 0; border-width: 0; font-size: 1px; }\n",
  );
  // Downloads go, unasked, to the folder the desktop names for them.
  const downloads = join(profile, "downloads");
  mkdirSync(downloads);
  writeFileSync(join(profile, "config", "user-dirs.dirs"), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const { xvfb, display } = await startXvfb();
  // The browser ends with its display, should this process end before closing it.
  const endDisplay = () => xvfb.kill();
  process.once("exit", endDisplay);
  // A home of its own, and no session bus: one autolaunched for the display would outlive it.
  const env = {
    ...process.env,
    DISPLAY: display,
    HOME: profile,
    XDG_CONFIG_HOME: join(profile, "config"),
    XDG_DATA_HOME: join(profile, "data"),
    XDG_CACHE_HOME: join(profile, "cache"),
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(profile, "no-bus")}`,
    NO_AT_BRIDGE: "1",
    // No shader cache written into the profile as it is removed.
    MESA_SHADER_CACHE_DISABLE: "true",
    GTK_USE_PORTAL: "0",
  };
  const service = new remote.DriverService.Builder(webKitWebDriver).setLoopback(true).setEnvironment(env).build();
  const end = async () => {
    await service.kill();
    process.off("exit", endDisplay);
    // The browser's processes end with their display; then nothing writes into the profile.
    if (xvfb.exitCode === null && xvfb.signalCode === null) await new Promise((ended) => xvfb.once("exit", ended).kill());
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  };
  let driver;
  try {
    const url = await service.start(10000);
    driver = await WebDriver.createSession(new http.Executor(new http.HttpClient(url)), {
      // Full screen, with no toolbar; the page's scripts may read the clipboard, as the clipboard
      // permissions that Chromium's tests grant allow; and the system's colour scheme.
      "webkitgtk:browserOptions": {
        binary: miniBrowser,
        args: ["--automation", "--full-screen", "--javascript-can-access-clipboard=true", ...(colorScheme === "dark" ? ["--dark-mode"] : [])],
      },
    });
    // A script the tests run may take its time: a thousand presses, say.
    await driver.manage().setTimeouts({ script: 600000 });
  } catch (error) {
    await end();
    throw error;
  }
  const xdotool = (...args) => promisify(execFile)("xdotool", args, { env });

  // Every primitive acts on the window it switches to first, one at a time.
  let queue = Promise.resolve();
  let current;
  const addresses = new Map();
  const serial = (handle, work) => {
    const run = queue.then(async () => {
      if (current !== handle) await driver.switchTo().window(handle);
      current = handle;
      const result = await work();
      // The address as the page's own is read at once, as Playwright's page.url() is.
      if (open.has(handle)) addresses.set(handle, await driver.getCurrentUrl());
      return result;
    });
    queue = run.catch(() => {});
    return run;
  };

  // The session's own window, full screen from the start, waits for the first tab, and for the
  // next once every tab is closed: closing WebDriver's last window would end the session.
  let spare = await driver.getWindowHandle();
  const open = new Set();

  async function newTab() {
    const reused = spare;
    spare = undefined;
    const opening = queue.then(async () => {
      if (reused) await driver.switchTo().window(reused);
      else await driver.switchTo().newWindow("window");
      return (current = await driver.getWindowHandle());
    });
    queue = opening.catch(() => {});
    const handle = await opening;
    open.add(handle);
    const errors = [];
    const errorListeners = [];
    let window;

    // The X window of this tab, found by a title it wears for the moment.
    const xWindow = async () => {
      if (window) return window;
      const title = await driver.getTitle();
      const mark = `webkit-tab-${handle}`;
      await driver.executeScript("document.title = arguments[0]", mark);
      await until(async () => {
        window = (await xdotool("search", "--name", mark).catch(() => ({ stdout: "" }))).stdout.trim();
        return window;
      }, "MiniBrowser's window did not take the tab's title");
      await driver.executeScript("document.title = arguments[0]", title);
      return window;
    };

    // A later window opens with its toolbar. MiniBrowser's F11 takes it full screen, but only as
    // the X server's own key press to the focused window: not WebDriver's fullscreen, nor an F11
    // that WebDriver sends the page, nor one xdotool sends the window.
    const fullScreen = async () => {
      const id = await xWindow();
      await xdotool("windowfocus", "--sync", id);
      await xdotool("key", "F11");
      await until(
        () => driver.executeScript("return innerHeight === outerHeight"),
        "MiniBrowser's window did not go full screen",
      );
    };

    const setViewport = async (width, height) => {
      await xdotool("windowsize", await xWindow(), String(width), String(height));
      await until(
        () => driver.executeScript("return innerWidth === arguments[0] && innerHeight === arguments[1]", width, height),
        `MiniBrowser's viewport did not come to ${width}×${height}`,
      );
      // A frame at the new size, for a screenshot to show.
      await driver.executeAsyncScript("requestAnimationFrame(() => requestAnimationFrame(arguments[0]))");
    };

    const evaluate = async (expression) => {
      const [value, thrown] = await driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
        Promise.resolve()
          .then(() => (${expression}))
          .then(
            (value) => done([JSON.stringify([value], (_, v) => (v === undefined ? ${JSON.stringify(UNDEFINED)} : v))]),
            (error) => done([null, String(error)]),
          );`,
      );
      const caught = await driver.executeScript("return window.__webkitErrors?.splice(0) ?? []");
      for (const { message, stack } of caught) {
        const error = Object.assign(new Error(message), { stack });
        errors.push(error);
        for (const listener of errorListeners) listener(error);
      }
      if (thrown !== undefined) throw new Error(thrown);
      // As text: WebDriver's own serialization would not keep the order of an object's keys.
      // And undefined as a mark of its own, as JSON has none: Playwright gives undefined back.
      return restored(JSON.parse(value))[0];
    };
    const loaded = () => driver.executeScript(collector);
    // To url: within the page, as a browser goes, where only the fragment changes (WebDriver's
    // navigation would load the page again); else a load.
    const go = async (url) => {
      const now = await driver.getCurrentUrl();
      if (url.includes("#") && url.split("#")[0] === now.split("#")[0]) {
        await driver.executeScript("location.href = arguments[0]", url);
        await until(async () => (await driver.getCurrentUrl()) === url, `the page did not go to ${url}`);
        return;
      }
      await driver.get(url);
      await loaded();
    };

    const tab = {
      errors,
      errorListeners,
      evaluate: (expression) => serial(handle, () => evaluate(expression)),
      click: (x, y) =>
        serial(handle, () =>
          driver
            .actions()
            .move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 })
            .press()
            .release()
            .perform(),
        ),
      // A finger's tap: WebDriver's touch pointer, which WebKitWebDriver plays as the mouse.
      tap: (x, y) =>
        serial(handle, () => {
          const finger = new Pointer("finger", Pointer.Type.TOUCH);
          return driver
            .actions()
            .insert(finger, finger.move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 }), finger.press(), finger.release())
            .perform();
        }),
      press: (chord) =>
        serial(handle, () => {
          const chorded = chord.split(/\+(?=.)/).map(keyOf);
          const actions = driver.actions();
          for (const key of chorded) actions.keyDown(key);
          for (const key of chorded.reverse()) actions.keyUp(key);
          return actions.perform();
        }),
      // A line feed typed as the Enter key, as a keyboard types it.
      type: (text) => serial(handle, () => driver.actions().sendKeys(text.replaceAll("\n", Key.ENTER)).perform()),
      setFiles: (selector, path) => serial(handle, () => driver.findElement(By.css(selector)).sendKeys(path)),
      goto: (url) => serial(handle, () => go(url)),
      reload: () => serial(handle, () => driver.navigate().refresh().then(loaded)),
      back: () => serial(handle, () => driver.navigate().back().then(loaded)),
      url: () => addresses.get(handle) ?? "about:blank",
      title: () => serial(handle, () => driver.getTitle()),
      setViewport: (width, height) => serial(handle, () => setViewport(width, height)),
      screenshot: (path) =>
        serial(handle, async () => writeFileSync(path, Buffer.from(await driver.takeScreenshot(), "base64"))),
      close: () =>
        serial(handle, async () => {
          open.delete(handle);
          if (open.size > 0) {
            await driver.close();
            // The driver opens no new window from a closed one: stand on one still open.
            current = [...open].at(-1);
            await driver.switchTo().window(current);
          } else {
            await driver.get("about:blank");
            spare = handle;
          }
        }),
    };
    await serial(handle, async () => {
      if (!reused) await fullScreen();
      await setViewport(viewport.width, viewport.height);
    });
    return tab;
  }

  return {
    lacks,
    downloads,
    newTab,
    close: async () => {
      await queue;
      await driver.quit().catch(() => {});
      await end();
    },
  };
}
