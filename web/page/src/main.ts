// Starts the page: loads the cores, draws the three windows from their tables and registers
// the service worker that keeps the page usable offline.

import { loadModule } from "./module";
import { startProgram, type Program } from "./windows";

async function main(): Promise<void> {
  const module = await loadModule();
  const host = document.getElementById("windows")!;
  const programs: Record<string, Program> = {};
  for (const table of module.windowTables()) programs[table.name] = startProgram(module, table, host);
  // For the browser tests and the benchmarks: the cores and each window's generator.
  Object.assign(globalThis, { referee: { module, programs } });
  document.body.dataset.ready = "true";
  // When the windows became usable, after the start of the navigation (for the benchmark).
  Object.assign(globalThis.referee as object, { readyAt: performance.now() });
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch(() => undefined);
}

void main();
