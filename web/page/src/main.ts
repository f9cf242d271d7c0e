// Starts the page: loads the cores, draws the three windows from their tables and registers
// the service worker that keeps the page usable offline.

import { loadModule } from "./module";
import { startProgram, type Program } from "./windows";

// True only in the test build of the page (web/build.mjs --tests).
declare const REFEREE_TEST_HOOKS: boolean;

async function main(): Promise<void> {
  const module = await loadModule();
  const host = document.getElementById("windows")!;
  const programs: Record<string, Program> = {};
  for (const table of module.windowTables()) programs[table.name] = startProgram(module, table, host);
  // For the browser tests and the benchmarks: the cores, each window's generator, and when the
  // windows became usable, after the start of the navigation.
  if (REFEREE_TEST_HOOKS) Object.assign(globalThis, { referee: { module, programs, readyAt: performance.now() } });
  document.body.dataset.ready = "true";
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch(() => undefined);
}

void main();
