// Serves the staged page on 127.0.0.1 and drives an installed browser, never a downloaded one:
// Debian's Chromium through playwright-core, or Firefox or WebKit through a driver of
// engines/, whose pages take the same calls as Playwright's.
//   REFEREE_ENGINE        chromium (the default), firefox or webkit
//   REFEREE_SITE          the staged page with the test hooks (default: build-web/site-tests)
//   REFEREE_SHIPPED_SITE  the staged page as it ships (default: build-web/site)
//   REFEREE_TOOLS_JSON    the desktop build's tools.json, the registry's tools (default:
//                         build/tools.json)
//   CHROMIUM              Chromium (default: /usr/bin/chromium)

import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { after, before } from "node:test";
import { chromium } from "playwright-core";
import { EmulatedContext, Unsupported } from "./engines/emulated.mjs";

export { chromium, Unsupported };

export const engine = process.env.REFEREE_ENGINE ?? "chromium";
const driver = engine === "chromium" ? null : await import(`./engines/${engine}.mjs`);
// What this engine's driver cannot do, each with its reason.
const lacking = driver ? { ariaSnapshot: "the accessibility tree's snapshot is Playwright's own", ...driver.lacks } : {};

// For a test's `skip` option: false where this engine can do every feature named, else why not.
export function lacks(...features) {
  for (const feature of features) if (lacking[feature]) return `${engine}: ${lacking[feature]}`;
  return false;
}

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const site = resolve(process.env.REFEREE_SITE ?? join(root, "build-web", "site-tests"));
export const shippedSite = resolve(process.env.REFEREE_SHIPPED_SITE ?? join(root, "build-web", "site"));

// Every tool of the registry, in its order, as list_tools writes them: name, window, title, ...
// The tests loop over these, so that a tool added to REFEREE_TOOLS is tested with the rest. Read
// when first asked for: the benchmarks that share this file need no desktop build.
let tools;
export function registeredTools() {
  tools ??= JSON.parse(readFileSync(resolve(process.env.REFEREE_TOOLS_JSON ?? join(root, "build", "tools.json")), "utf8"));
  return tools;
}

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
  ".txt": "text/plain; charset=utf-8",
};

// A static server of `folder` on a free port of 127.0.0.1, which sends a file's precompressed
// copy (.br, else .gz) where the browser accepts its coding, with an ETag, as a static host
// does; extra maps paths to texts. `head`, a script's source, runs in each of its pages before the
// page's own scripts (as Playwright's addInitScript would, in every engine). `bytes` counts the
// bytes of the bodies it has sent. While `offline` is set, every request fails as it does with the
// network gone: the connection is dropped unanswered.
export async function serve(folder = site, extra = {}, { head } = {}) {
  if (!statSync(join(folder, "index.html"), { throwIfNoEntry: false }))
    throw new Error(`no staged page in ${folder}: run tools/build-web first`);
  const served = { bytes: 0 };
  const server = createServer((request, response) => {
    if (served.offline) {
      request.socket.destroy();
      return;
    }
    const path = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (path in extra) {
      response.writeHead(200, { "content-type": "text/html; charset=utf-8" });
      response.end(extra[path]);
      served.bytes += Buffer.byteLength(extra[path]);
      return;
    }
    const file = normalize(join(folder, path.endsWith("/") ? path + "index.html" : path));
    if (!file.startsWith(folder) || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = { "content-type": types[extname(file)] ?? "application/octet-stream", vary: "accept-encoding" };
    if (head !== undefined && extname(file) === ".html") {
      const page = readFileSync(file, "utf8").replace(/<head>/i, (tag) => `${tag}<script>${head}</script>`);
      response.writeHead(200, headers).end(page);
      served.bytes += Buffer.byteLength(page);
      return;
    }
    const accepted = String(request.headers["accept-encoding"] ?? "");
    let sent = file;
    for (const [coding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (!new RegExp(`\\b${coding}\\b`).test(accepted) || !statSync(file + suffix, { throwIfNoEntry: false })) continue;
      sent = file + suffix;
      headers["content-encoding"] = coding;
      break;
    }
    // A validator, as static hosts send one: a request that names it is answered 304, no body.
    const stat = statSync(sent);
    headers.etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    if (request.headers["if-none-match"] === headers.etag) {
      response.writeHead(304, headers).end();
      return;
    }
    const body = readFileSync(sent);
    response.writeHead(200, headers);
    response.end(body);
    served.bytes += body.length;
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  return Object.assign(served, { url: `http://127.0.0.1:${server.address().port}/`, close: () => {
      server.close();
      // A browser may hold its connections open to reuse them: they end with the server.
      server.closeAllConnections();
    },
  });
}

// Takes the network from the page at server, or gives it back: the engine's own offline mode
// where its driver has one, else the server drops every request, as an absent network would.
export async function setOffline(context, server, offline) {
  if (lacks("offline")) server.offline = offline;
  else await context.setOffline(offline);
}

// The engine headless with a fresh profile and nothing that reaches out to the network; options
// go to the browser context (a phone's viewport and touch screen, or the system's colour scheme,
// say).
export async function launch(options = {}) {
  if (driver) {
    const { viewport, hasTouch, colorScheme } = options;
    const browser = await driver.start({ viewport, hasTouch, colorScheme });
    const context = new EmulatedContext(browser);
    return { context, close: () => context.close() };
  }
  const profile = mkdtempSync(join(tmpdir(), "referee-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    ...options,
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens the page and waits until every window is drawn.
export async function openPage(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error));
  await page.goto(url);
  await page.waitForSelector("body[data-ready=true]");
  page.errors = errors;
  return page;
}

// For a test file: serves the page and starts Chromium before its tests and stops both after.
// The returned object holds `server` and `browser` once the tests run.
export function servedPage(options = {}) {
  const session = {};
  before(async () => {
    session.server = await serve();
    session.browser = await launch(options);
  });
  after(async () => {
    await session.browser?.close();
    session.server?.close();
  });
  return session;
}
