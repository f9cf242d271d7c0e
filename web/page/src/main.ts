// Starts the page: loads the cores, draws the three windows from their tables and registers the
// service worker that keeps the page usable offline. The page shows one tool at a time, at its
// own address (#missiles, #nuclear, #rodazod), the check of a session (#check), or else the list
// of the tools.

import { silence } from "./announce";
import { loadModule } from "./module";
import { startSessionCheck } from "./session";
import { startProgram, type Program } from "./windows";

// True only in the test build of the page (web/build.mjs --tests).
declare const REFEREE_TEST_HOOKS: boolean;

// Each tool's address and window.
const tools: Record<string, string> = { missiles: "frmMissiles", nuclear: "frmNuclear", rodazod: "frmRodazod1" };
const pageTitle = document.title;

async function main(): Promise<void> {
  const module = await loadModule();
  const host = document.getElementById("windows")!;
  const list = document.getElementById("start")!;
  const checking = document.getElementById("session-check")!;
  const programs: Record<string, Program> = {};
  let shown: Program | undefined;

  // Exit or End: back to the list, with the focus on the tool just closed.
  const closed = (name: string) => () => {
    history.pushState(null, "", location.pathname + location.search);
    show();
    document.querySelector<HTMLElement>(`#start a[href="#${name}"]`)?.focus();
  };
  for (const table of module.windowTables()) {
    const name = Object.keys(tools).find((key) => tools[key] === table.name)!;
    programs[table.name] = startProgram(module, table, host, closed(name));
  }

  startSessionCheck(module);

  function show(): void {
    const program = programs[tools[location.hash.slice(1)] ?? ""];
    const check = location.hash === "#check";
    if (program === shown && check === !checking.hidden && (program === undefined && !check) === !list.hidden) return;
    shown?.menus.closeAll();
    silence();
    const leftCheck = !checking.hidden && !check;
    for (const other of Object.values(programs)) other.window.section.hidden = other !== program;
    checking.hidden = !check;
    list.hidden = program !== undefined || check;
    document.getElementById("page-title")!.classList.toggle("visually-hidden", program !== undefined || check);
    shown = program;
    if (check) {
      document.title = `${document.getElementById("check-title")!.textContent} – ${pageTitle}`;
      document.getElementById("check-secret")!.focus();
      return;
    }
    if (program === undefined) {
      document.title = pageTitle;
      if (leftCheck) document.querySelector<HTMLElement>('#start a[href="#check"]')?.focus();
      return;
    }
    document.title = `${program.window.section.querySelector(".caption")!.textContent} – ${pageTitle}`;
    program.fit();
    program.first?.focus();
  }
  window.addEventListener("hashchange", show);
  window.addEventListener("popstate", show);
  new ResizeObserver(() => shown?.fit()).observe(host);
  show();

  // For the browser tests and the benchmarks: the cores, each window's generator, and when the
  // page became usable, after the start of the navigation.
  if (REFEREE_TEST_HOOKS) Object.assign(globalThis, { referee: { module, programs, readyAt: performance.now() } });
  document.body.dataset.ready = "true";
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch(() => undefined);
}

void main();
