// Starts the page. The build has drawn the tools' windows and the list of the tools into the
// page's HTML from the tables of the module, whose WebAssembly the HTML holds too: the windows are
// wired as they stand, and their presses are answered from the moment the cores are there (a press
// made before then waits for them). The page shows one tool at a time, at its own address (#name,
// the tool's name), the check of a session (#check), the roll log (#log), or else the list of the
// tools. Then the service worker that keeps the page usable offline is registered.

import { announce, silence } from "./announce";
import { sessionInPlay, showSessionInPlay } from "./inplay";
import { loadModule, type PressRecord } from "./module";
import { adoptWindow, drawToolEntry, drawWindow, keepColoursLegible } from "./render";
import { loadCheck, startSessionCheck } from "./session";
import { startProgram, type PressHooks, type Program, type SessionRecord } from "./windows";

// True only in the test build of the page (web/build.mjs --tests).
declare const REFEREE_TEST_HOOKS: boolean;

const pageTitle = document.title;
const loading = loadModule();

// log.js, the roll log and the page's sessions, a bundle of its own beside the page
// (web/build.mjs): loaded once a press is shown, when the log is opened, or at the start when a
// session is in play; tried again after a failure.
type Log = typeof import("./log");
let log: Promise<Log> | undefined;
function loadLog(): Promise<Log> {
  log ??= import("./log.js").then(
    async (loaded) => {
      loaded.start({ module: await loading, announce });
      return loaded;
    },
    (error: unknown) => {
      log = undefined;
      throw error;
    },
  );
  return log;
}

// Around every press: in a session the session rolls it; a window's own press goes to the log once
// shown, after the press has ended (the log never holds a press up).
const unloaded: SessionRecord = {
  fields: [],
  message: "A session is in play, and its rolls could not be loaded: connect to the network, then press again.",
  error: null,
  announcement: null,
  draws: [],
  refused: true,
};
const hooks: PressHooks = {
  session: (tool, inputs) => (sessionInPlay() ? loadLog().then((loaded) => loaded.sessionPress(tool, inputs), () => unloaded) : undefined),
  shown: (tool, inputs, record) => setTimeout(() => loadLog().then((loaded) => loaded.add(tool, inputs, record), () => undefined)),
};

async function main(): Promise<void> {
  const host = document.getElementById("windows")!;
  const list = document.getElementById("start")!;
  const checking = document.getElementById("session-check")!;
  const logView = document.getElementById("roll-log")!;
  const logTitle = document.getElementById("log-title")!;
  const logLink = document.getElementById("log-link")!;
  let sections = [...host.querySelectorAll<HTMLElement>(":scope > section.window")];
  // A page staged without its windows and its list of tools (the build draws them so, before it
  // writes them into the HTML): drawn here from the module's tables, each entry before the check's.
  if (sections.length === 0) {
    const tables = (await loading).windowTables();
    sections = tables.map((table) => drawWindow(table).section);
    host.append(...sections);
    list.querySelector("ul")!.prepend(...tables.map(drawToolEntry));
  }
  // Each tool's window, by the tool's name, its address.
  const windowOf = new Map(sections.map((section) => [section.dataset.tool!, section.id]));
  const programs: Record<string, ReturnType<typeof startProgram>> = {};
  let shown: Program | undefined;

  // Exit or End: back to the list, with the focus on the tool just closed.
  const closed = () => {
    history.pushState(null, "", location.pathname + location.search);
    show();
  };
  for (const section of sections) programs[section.id] = startProgram(adoptWindow(section), host, closed, hooks);

  startSessionCheck();

  // The views, one shown at a time, and the name each has in the address.
  const views = [...sections, checking, logView, list];
  const named: Record<string, HTMLElement> = { check: checking, log: logView };
  const nameOf = (view: HTMLElement) => (view === checking ? "check" : view === logView ? "log" : view.dataset.tool);
  // A view the page leaves is hidden at once, but stays laid out, with no size and out of sight,
  // for a while ("leaving"), so that the control that had the focus is still there when Orca
  // takes in where the focus went. Removed in the same update as the focus moves, it made Orca
  // take the focus for lost and follow it to its new place without a word. Orca can be most of a
  // second behind on a busy machine (each field of a window just shown is news to it, and a
  // window may have thirty), so the view stays for 3 s, or until the next key: that key's own
  // action, a Tab say, never reaches a view that is gone from sight.
  const leavingFor = 3000; // ms
  // The timer while a view is leaving, else undefined: most keys find nothing to end.
  let leaving: ReturnType<typeof setTimeout> | undefined;
  const endLeaving = () => {
    if (leaving === undefined) return;
    clearTimeout(leaving);
    leaving = undefined;
    for (const view of views) view.classList.remove("leaving");
  };
  document.addEventListener("keydown", endLeaving, { capture: true });

  // Shows the view the address names: a tool, the check, the log, or the list, where the focus
  // goes to the link of the view just left.
  let current: HTMLElement | undefined;
  function show(): void {
    const name = location.hash.slice(1);
    const program = programs[windowOf.get(name) ?? ""];
    const next = program?.window.section ?? (Object.hasOwn(named, name) ? named[name] : list);
    if (next === current) return;
    current = next;
    shown?.menus.closeAll();
    silence();
    const left = views.find((view) => view !== next && !view.hidden);
    for (const view of views) {
      if (view === next) view.classList.remove("leaving");
      else if (!view.hidden) view.classList.add("leaving");
      view.hidden = view !== next;
    }
    clearTimeout(leaving);
    leaving = setTimeout(endLeaving, leavingFor);
    document.getElementById("page-title")!.classList.toggle("visually-hidden", next !== list);
    logLink.hidden = program === undefined;
    showSessionInPlay(); // a session started or revealed in another tab, too
    shown = program;
    if (next === logView) {
      document.title = `${logTitle.textContent} – ${pageTitle}`;
      logTitle.focus();
      const from = left !== undefined && sections.includes(left) ? left : undefined;
      const back = from && { address: `#${nameOf(from)}`, caption: from.querySelector(".caption")!.textContent! };
      logView.setAttribute("aria-busy", "true"); // until the log has made its entries
      void loadLog()
        .then((loaded) => loaded.open(logView, back))
        .catch(() => {
          logView.removeAttribute("aria-busy");
          if (!logView.querySelector(".error"))
            logView.append(Object.assign(document.createElement("p"), { className: "error", textContent: "The roll log could not be loaded: connect to the network, then open it again." }));
        });
      return;
    }
    if (next === checking) {
      document.title = `${document.getElementById("check-title")!.textContent} – ${pageTitle}`;
      document.getElementById("check-secret")!.focus();
      void loadCheck().catch(() => undefined); // a failure shows when the check is asked for
      return;
    }
    if (program === undefined) {
      document.title = pageTitle;
      if (left !== undefined) document.querySelector<HTMLElement>(`#start a[href="#${nameOf(left)}"]`)?.focus();
      return;
    }
    document.title = `${program.window.section.querySelector(".caption")!.textContent} – ${pageTitle}`;
    program.fit();
    keepColoursLegible(program.window.section);
    program.first?.focus();
  }
  matchMedia("(prefers-color-scheme: dark)").addEventListener("change", () => shown && keepColoursLegible(shown.window.section));
  // The buttons pressed before this script had wired them (index.html took note of them), again.
  const early = (globalThis as { refereeEarlyPresses?: () => HTMLElement[] }).refereeEarlyPresses?.() ?? [];
  for (const button of early) button.click();

  window.addEventListener("hashchange", show);
  window.addEventListener("popstate", show);
  new ResizeObserver(() => shown?.fit()).observe(host);
  show();

  const module = await loading;
  module.windowTables().forEach((table, tool) => programs[table.name].attach(module, tool, table));

  // A session in play rolls with the log's code: loaded now rather than at the first press.
  if (sessionInPlay()) void loadLog().catch(() => undefined);

  // For the browser tests and the benchmarks: the cores, each window's generator, and when the
  // page became usable, after the start of the navigation.
  if (REFEREE_TEST_HOOKS)
    Object.assign(globalThis, {
      referee: { module, programs, readyAt: performance.now(), checkModule: () => loadCheck().then((c) => c.loadCheckModule()), loadLog },
    });
  document.body.dataset.ready = "true";
  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch(() => undefined);
}

void main();
