// The roll log and the page's session, a bundle of its own (log.js, web/build.mjs) that the page
// loads after the first press it keeps, when the log's view is opened, or at the start when a
// session is in play: the tools start without it. Every press of a window is kept (logstore.ts)
// once the window shows its record: its tool, inputs, draws and record. The view makes each
// press's lines again from its draws with the check's module (check.js, loaded with the view), so
// that they are referee's own: the JSON line of referee --json and the chat line. A session's
// rolls and words keep the lines they were made with (sessionplay.ts).

import type { CheckModule, LogEntry, PressRecord, RefereeModule, WindowTable } from "./module";
import type { SessionRecord } from "./windows";
import { noteSessionInPlay, sessionInPlay } from "./inplay";
import style from "./log.css";
import { button, confirm, copyText, download, el, linesCount, row, when } from "./logdom";
import { cap, openStore, type Entry, type NewEntry, type Store } from "./logstore";
import { addWords, nextRoll, reveal, sessionPress as rollInSession, startSession, testHooks as playHooks } from "./sessionplay";
import { sessionView } from "./sessionview";

// True only in the test build of the page (web/build.mjs --tests).
declare const REFEREE_TEST_HOOKS: boolean;

type Check = typeof import("./check");

// What the page gives the log: the tools' module, and its announcements (announce.ts), which
// must be the page's own regions.
export interface LogContext {
  module: RefereeModule;
  announce(text: string): void;
}

let context: LogContext;
let tables: WindowTable[];
let storing: Promise<Store>;
// The entries being added and the session's presses, in turn: the log's order is theirs, and
// the view waits for them.
let adding: Promise<unknown> = Promise.resolve();

// The check's module (check.js), for the lines; tried again after a failure.
let checking: Promise<{ check: Check; module: CheckModule }> | undefined;
function loadChecker(): Promise<{ check: Check; module: CheckModule }> {
  checking ??= import("./check.js")
    .then(async (check) => ({ check, module: await check.loadCheckModule() }))
    .catch((error: unknown) => {
      checking = undefined;
      throw error;
    });
  return checking;
}

const unloaded = "The check's module, which makes the log's lines, could not be loaded: connect to the network, then open the log again.";

export function start(given: LogContext): void {
  context = given;
  tables = given.module.windowTables();
  storing = openStore();
  void storing.then(async (store) => {
    showProblem(store);
    // The note of a session in play, mended from the session itself.
    const state = await store.session().catch(() => undefined);
    noteSessionInPlay(state !== undefined && !state.revealed);
  });
  // A session's rolls need the check's module: loaded now rather than at the first press.
  if (sessionInPlay()) void loadChecker().catch(() => undefined);
  // The list leaves with the view (main.ts shows the views as the address changes): opened
  // again, the view is laid out at once without it, and never shows it as it was.
  const left = () => {
    if (parts && shownIn?.hidden) parts.list.hidden = true;
  };
  window.addEventListener("hashchange", left);
  window.addEventListener("popstate", left);
}

// In turn after every entry and press before it.
function inTurn<T>(work: () => Promise<T>): Promise<T> {
  const result = adding.then(work);
  adding = result.catch(() => undefined);
  return result;
}

// The presses waiting to be kept: those that come while the store is busy are kept together, in
// one change, so that presses never wait and never pile up, however fast they come.
let waiting: NewEntry[] = [];

// Keeps a press that a window made with its own generator and has shown.
export function add(tool: number, inputs: (string | number)[], record: PressRecord): void {
  waiting.push({ time: Date.now(), tool: tables[tool].tool, inputs, record, words: null, session: null });
  if (waiting.length > 1) return;
  void inTurn(async () => {
    const entries = waiting;
    waiting = [];
    const store = await storing;
    await store.append(entries);
    showProblem(store);
    if (shownIn?.hidden === false) refreshSoon();
  });
}

// The view's entries made again once the entries being added now are in: once for a burst.
let refreshing = false;
function refreshSoon(): void {
  if (refreshing) return;
  refreshing = true;
  void inTurn(async () => {
    refreshing = false;
    await renderEntries();
  });
}

// A press rolled in the session in play (sessionplay.ts): the record for the window, or undefined
// when no session is in play.
export function sessionPress(tool: number, inputs: (string | number)[]): Promise<SessionRecord | undefined> {
  return inTurn(async () => {
    const store = await storing;
    let checker;
    try {
      checker = await loadChecker();
    } catch {
      const message = "A session is in play, and its rolls need the check's module, which could not be loaded: connect to the network, then press again.";
      return { fields: [], message, error: null, announcement: null, draws: [], refused: true };
    }
    return rollInSession(store, checker.check, checker.module, { index: tool, name: tables[tool].tool }, inputs);
  });
}

// For the browser tests (test build only): the session's store played as the panel and the
// windows play it, each change in its turn, without the view: its start, the players' words (their
// line, or why they are refused), a tool's press (its record, or undefined outside a session), its
// reveal (the secret, or null when none is in play) and its lines.
export const testHooks = REFEREE_TEST_HOOKS
  ? {
      ...playHooks,
      async startSession(): Promise<boolean> {
        const { check, module } = await loadChecker();
        return (await startSession(await storing, check, module)) !== undefined;
      },
      async addWords(text: string): Promise<string | { line: string }> {
        const [store, { check, module }] = await Promise.all([storing, loadChecker()]);
        const given = await inTurn(() => addWords(store, check, module, text));
        return typeof given === "string" ? given : { line: given.session!.line };
      },
      press(tool: string, inputs: (string | number)[], call = "", hidden = false): Promise<PressRecord | undefined> {
        Object.assign(nextRoll, { call, hidden });
        return sessionPress(tables.findIndex((table) => table.tool === tool), inputs);
      },
      async reveal(): Promise<string | null> {
        const store = await storing;
        return (await inTurn(() => reveal(store)))?.secret ?? null;
      },
      async head(): Promise<string> {
        const [state, { module }] = await Promise.all([(await storing).session(), loadChecker()]);
        return module.headText(state!.number, state!.head!);
      },
      async sessionLines(full = false): Promise<string[]> {
        return (await storing).lines(full);
      },
    }
  : undefined;

// ---- The view ----

let shownIn: HTMLElement | undefined;
let parts: ReturnType<typeof build> | undefined;
let renderSession: (focus?: string) => Promise<void>;
// The log's entries, oldest first, as last read; the view shows the newest shownCount of them.
// The entries read: the newest ones shown, or, once an older one is wanted, all; and how many the
// log holds. Every entry is read again after each drawing, in turn, for Copy all and Save, which
// then have them at once (a copy made after waiting can lose the press that allowed it).
let entriesRead: Entry[] = [];
let entriesHeld = 0;
let entriesAll: Entry[] | undefined;
// How many entries the view shows at first, and how many more each "Show older rolls" adds: the
// log keeps up to cap, and a thousand entries take seconds to make.
const firstShown = 50;
const moreShown = 100;
let shownCount = firstShown;
// The check's module, once loaded, and each press's lines once made from its draws (null where
// they cannot be: draws of another build of the tools), by the entry's number and time.
let lineMaker: CheckModule | undefined;
const made = new Map<string, LogEntry | null>();

function build(view: HTMLElement) {
  document.head.append(el("style", {}, style));
  const problem = el("p", { className: "error", id: "log-problem", hidden: true });
  const status = el("p", { className: "status", id: "log-status" });
  const back = el("a", { className: "back", href: "#" });
  const session = el("section", { className: "session", id: "log-session" });
  session.setAttribute("aria-labelledby", "log-session-title");
  const count = el("span");
  const rollsTitle = el("h3", { id: "log-rolls-title" }, "Rolls, newest first", count);
  const empty = el("p", { id: "log-empty" }, "No rolls yet: every press of Calculate in the tools comes here.");
  const list = el("ol", { id: "log-entries", className: "entries" });
  list.setAttribute("aria-labelledby", "log-rolls-title");
  const older = button("Show older rolls", "", showOlder);
  older.id = "log-older";
  view.append(
    el(
      "p",
      {},
      `Every press of the tools in this browser, newest first, with every draw. The newest ${cap.toLocaleString("en")} entries are kept here; older ones go as new ones come. `,
      "Copy a roll for a chat, or copy or save every line as JSON lines, which the players can check.",
    ),
    problem,
    el(
      "div",
      { className: "actions" },
      button("Copy all as JSON lines", "", copyAll),
      button("Save as JSON lines", "", save),
      button("Clear the log…", "", clear),
      back,
    ),
    status,
    session,
    rollsTitle,
    empty,
    list,
    older,
  );
  renderSession = sessionView(session, {
    store: storing,
    checker: loadChecker,
    inTurn,
    entriesChanged: () => inTurn(renderEntries),
    tell,
    announce: (text) => context.announce(text),
  });
  return { problem, status, back, session, count, empty, list, older };
}

// Says a thing done, on screen and aloud: on screen in sight for a while (log.css, .fresh).
let freshFor: ReturnType<typeof setTimeout> | undefined;
function tell(text: string): void {
  const status = parts!.status;
  status.textContent = text;
  status.classList.add("fresh");
  clearTimeout(freshFor);
  freshFor = setTimeout(() => status.classList.remove("fresh"), 6000);
  context.announce(text);
}

// The store's problem, in the view and under the windows, beside the link to the log.
function showProblem(store: Store): void {
  const text = store.problem ?? "";
  const link = document.getElementById("log-link");
  let note = link?.querySelector<HTMLElement>(".error");
  if (link && !note && text !== "") link.append((note = el("p", { className: "error" })));
  if (note) note.textContent = text;
  if (parts) {
    parts.problem.textContent = text;
    parts.problem.hidden = text === "";
  }
}

// Opens the view in its section, with its way back: to the tool it was opened from, or the list.
export async function open(view: HTMLElement, from: { address: string; caption: string } | undefined): Promise<void> {
  shownIn = view;
  parts ??= build(view);
  parts.back.href = from?.address ?? "#";
  parts.back.textContent = from ? `Back to ${from.caption}` : "Back to the tools";
  parts.status.textContent = "";
  shownCount = firstShown;
  parts.list.hidden = true; // until it is drawn again
  view.setAttribute("aria-busy", "true");
  try {
    await Promise.all([renderSession(), inTurn(renderEntries)]);
  } finally {
    view.removeAttribute("aria-busy");
  }
  // A screen reader says the heading the view opens on, not the rolls under it: the newest is
  // told as well, as the windows' log tells it.
  const newest = entriesRead.at(-1);
  const chat = newest && linesOf(newest)?.chat;
  if (chat && view.contains(document.activeElement)) context.announce(`Newest: ${chat}`);
}

// The draws of a JSON line as referee writes them: each value's text as it stands in the line.
function drawsOf(line: string): { value: string; reseeded: boolean }[] {
  const draws = line.slice(line.lastIndexOf('"draws":['));
  return [...draws.matchAll(/\{"reseeded":(true|false),"value":([^}]+)\}/g)].map(([, reseeded, value]) => ({ value, reseeded: reseeded === "true" }));
}

function drawsText(line: string): string {
  const draws = drawsOf(line);
  if (draws.length === 0) return "none";
  // A re-seed mixes the clock into the generator before a draw, as the volley loops do.
  if (draws.every((draw) => draw.reseeded)) return `${draws.map((draw) => draw.value).join(" ")} (the generator re-seeded from the clock before each)`;
  if (draws.every((draw) => !draw.reseeded)) return draws.map((draw) => draw.value).join(" ");
  return `${draws.map((draw) => `${draw.value}${draw.reseeded ? "*" : ""}`).join(" ")} (*: the generator re-seeded from the clock before that draw)`;
}

function entryItem(entry: Entry, lines: LogEntry | undefined, kept: boolean): HTMLLIElement {
  const table = tables.find((candidate) => candidate.tool === entry.tool);
  const words = entry.words !== null;
  const name = `${words ? "words" : "roll"} ${entry.number}`;
  const title = words ? `Words ${entry.number} · the players' words` : `Roll ${entry.number} · ${table?.caption ?? entry.tool}`;
  const heading = el("h4", { id: `log-entry-${entry.number}` }, title);
  const copyButton = button("Copy", name, () => copy(lines!.chat, `${name[0].toUpperCase()}${name.slice(1)} copied for the chat.`));
  copyButton.disabled = lines === undefined;
  const meta = el("p", { className: "meta" }, when(entry.time));
  if (entry.session) meta.append(` · session ${words ? "words" : "roll"}, number ${entry.session.number}`);
  if (!kept) meta.append(" · kept until the page is closed");
  const details = el("dl");
  const more: HTMLElement[] = [];
  // The words as the chat line shows them, after its number and the session's mark.
  if (words) details.append(...row("Said", lines?.chat.replace(/^Players' words #\d+ · (session [0-9a-f]{8}, number \d+ · )?/, "") ?? entry.words!));
  else {
    const record = entry.record!;
    const inputs = lines?.inputs ?? entry.inputs.map(String);
    details.append(
      ...row(
        "Inputs",
        inputs.length === 0
          ? "none"
          : inputs.map((text, i) => `${table?.inputs[i]?.name ?? i + 1}: ${text === "" ? "(empty)" : text}`).join(", "),
      ),
    );
    const message = record.message ?? record.error;
    details.append(...row(message !== null ? "Message" : "Result", message ?? record.announcement ?? ""));
    // A result of several fields: each, by its field's name in the window, made when first shown.
    if (lines && /"result":\{/.test(lines.line)) {
      const fields = el("details", {}, el("summary", {}, "Every field"));
      fields.addEventListener(
        "toggle",
        () => {
          const list = el("dl", { className: "fields" });
          for (const [field, text] of Object.entries((JSON.parse(lines.line) as { result: Record<string, string> }).result)) {
            const control = table?.controls.find((candidate) => candidate.name === field);
            list.append(...row(control?.accessibleName || control?.caption || field, text));
          }
          fields.append(list);
        },
        { once: true },
      );
      more.push(fields);
    }
    details.append(...row("Draws", lines ? drawsText(lines.line) : "shown once the log's lines can be made"));
  }
  const item = el("li", { className: words ? "entry words" : "entry" }, el("div", { className: "head" }, heading, copyButton), meta, details, ...more);
  if (entry.session) item.classList.add("in-session");
  return item;
}

// The lines of an entry: a session's as they were made, a press's made again from its draws;
// undefined until the check's module is there, or where they cannot be made.
function linesOf(entry: Entry): LogEntry | undefined {
  if (entry.session) return entry.session;
  if (lineMaker === undefined) return undefined;
  const key = `${entry.number} ${entry.time}`;
  if (!made.has(key)) {
    const tool = tables.findIndex((table) => table.tool === entry.tool);
    try {
      made.set(key, tool >= 0 ? lineMaker.logEntry(tool, entry.inputs, entry.record!.draws, entry.number) : null);
    } catch {
      made.set(key, null); // draws of another build of the tools: no line of its own
    }
  }
  return made.get(key) ?? undefined;
}

// Items of the list for count entries, newest first, from the one after the newest after.
function items(after: number, count: number, unsaved: Set<Entry>): HTMLLIElement[] {
  const end = entriesRead.length - after;
  return entriesRead
    .slice(Math.max(0, end - count), end)
    .reverse()
    .map((entry) => entryItem(entry, linesOf(entry), !unsaved.has(entry)));
}

function showOlderButton(): void {
  const left = entriesHeld - shownCount;
  parts!.older.hidden = left <= 0;
  parts!.older.textContent = `Show older rolls (${Math.min(left, moreShown)} of ${left.toLocaleString("en")} more)`;
}

async function renderEntries(): Promise<void> {
  if (!parts) return;
  const store = await storing;
  ({ entries: entriesRead, total: entriesHeld } = await store.newest(shownCount));
  if (made.size > 2 * cap) made.clear(); // lines of entries gone
  if (lineMaker === undefined && entriesRead.some((entry) => entry.session === null))
    try {
      lineMaker = (await loadChecker()).module;
    } catch {
      store.problem ??= unloaded;
    }
  showProblem(store);
  parts.list.replaceChildren(...items(0, shownCount, new Set(store.unsaved)));
  parts.list.hidden = false;
  parts.count.textContent = entriesHeld > 0 ? ` (${entriesHeld.toLocaleString("en")})` : "";
  parts.empty.hidden = entriesHeld > 0;
  showOlderButton();
  entriesAll = undefined;
  void inTurn(async () => void (entriesAll ??= await readAll()));
}

// Shows the next older entries, the focus on the first of them.
async function showOlder(): Promise<void> {
  const store = await storing;
  // In turn, so that no drawing of the newest comes between the reading and the adding.
  const added = await inTurn(async () => {
    entriesRead = entriesAll ?? (await readAll());
    entriesHeld = entriesRead.length;
    const older = items(shownCount, moreShown, new Set(store.unsaved));
    parts!.list.append(...older);
    shownCount += older.length;
    return older;
  });
  showOlderButton();
  const heading = added[0]?.querySelector("h4");
  heading?.setAttribute("tabindex", "-1");
  heading?.focus();
}

// Puts text on the clipboard and says so, or that it could not.
async function copy(text: string, done: string): Promise<void> {
  tell((await copyText(text)) ? done : "The browser did not let the page copy: save the log instead.");
}

// Every entry read, for what takes them all, with the module that makes their lines.
async function readAll(): Promise<Entry[]> {
  const all = await (await storing).entries();
  if (lineMaker === undefined && all.some((entry) => entry.session === null)) lineMaker = await loadChecker().then(({ module }) => module, () => undefined);
  return all;
}

// The JSON lines of the log's entries, oldest first, one a line: a hidden roll's as the players
// see it (the session's panel gives the full lines once the session is revealed).
function jsonLines(all: Entry[]): { text: string; count: number; missing: number } {
  const lines = all.map((entry) => entry.session?.shown ?? linesOf(entry)?.line).filter((line) => line !== undefined);
  return { text: lines.map((line) => `${line}\n`).join(""), count: lines.length, missing: all.length - lines.length };
}

const leftOut = (missing: number) => (missing > 0 ? ` ${missing} entries have no line here and are left out.` : "");

async function copyAll(): Promise<void> {
  const { text, count, missing } = jsonLines(entriesAll ?? (await inTurn(readAll)));
  await copy(text, `Copied ${linesCount(count)}.${leftOut(missing)}`);
}

async function save(): Promise<void> {
  const { text, count, missing } = jsonLines(entriesAll ?? (await inTurn(readAll)));
  const file = `rolls-${new Date().toISOString().slice(0, 10)}.jsonl`;
  download(text, file);
  tell(`Saved ${linesCount(count)} as ${file}.${leftOut(missing)}`);
}

async function clear(): Promise<void> {
  if (!(await confirm("Clear the roll log?", "Every entry goes; a session's own lines stay.", "Clear the log"))) return;
  const store = await storing;
  try {
    await inTurn(() => store.clear());
  } catch (error) {
    tell(`The log could not be cleared: ${error instanceof Error ? error.message : String(error)}`);
    return;
  }
  made.clear();
  await inTurn(renderEntries);
  tell("The roll log is clear.");
}

