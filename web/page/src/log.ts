// The roll log and the page's session, a bundle of its own (log.js, web/build.mjs) that the page
// loads after the first press it keeps, when the log's view is opened, or at the start when a
// session is in play: the tools start without it. Every press of a window is kept (logstore.ts)
// once the window shows its record: its tool, inputs, draws and record. The view makes each
// press's lines again from its draws with the check's module (check.js, loaded with the view), so
// that they are referee's own: the JSON line of referee --json and the chat line. A session's
// rolls and words keep the lines they were made with (sessionplay.ts).

import type { CheckModule, LogEntry, PressRecord, RefereeModule, WindowTable } from "./module";
import { noteSessionInPlay, sessionInPlay } from "./inplay";
import { cap, openStore, type Entry, type SessionState, type Store } from "./logstore";
import { addWords, reveal, sessionPress as rollInSession, startSession } from "./sessionplay";
import style from "./log.css";

export { testHooks } from "./sessionplay";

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
}

// In turn after every entry and press before it.
function inTurn<T>(work: () => Promise<T>): Promise<T> {
  const result = adding.then(work);
  adding = result.catch(() => undefined);
  return result;
}

// Keeps a press that a window made with its own generator and has shown.
export function add(tool: number, inputs: (string | number)[], record: PressRecord): void {
  const entry = { time: Date.now(), tool: tables[tool].tool, inputs, record, words: null, session: null };
  void inTurn(async () => {
    const store = await storing;
    await store.append(entry);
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
export function sessionPress(tool: number, inputs: (string | number)[]): Promise<PressRecord | undefined> {
  return inTurn(async () => {
    const store = await storing;
    let checker;
    try {
      checker = await loadChecker();
    } catch {
      const message = "A session is in play, and its rolls need the check's module, which could not be loaded: connect to the network, then press again.";
      return { fields: [], message, error: null, announcement: null, draws: [] };
    }
    return rollInSession(store, checker.check, checker.module, { index: tool, name: tables[tool].tool }, inputs);
  });
}

// ---- The view ----

// An element with its properties and children.
function el<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  properties: Partial<HTMLElementTagNameMap[K]> = {},
  ...children: (Node | string)[]
): HTMLElementTagNameMap[K] {
  const element = Object.assign(document.createElement(tag), properties);
  element.append(...children);
  return element;
}

// A button whose name is its caption and, for a screen reader, what it acts on ("Copy roll 7").
function button(caption: string, of: string, action: () => void | Promise<void>): HTMLButtonElement {
  const made = el("button", { type: "button" }, caption);
  if (of !== "") made.append(el("span", { className: "visually-hidden" }, ` ${of}`));
  made.addEventListener("click", () => void action());
  return made;
}

// The button of the step a view asks for first.
const primary = (made: HTMLButtonElement) => Object.assign(made, { className: "primary" });

let shownIn: HTMLElement | undefined;
let parts: ReturnType<typeof build> | undefined;
// Each entry's lines, by its number, as last made.
let made = new Map<number, LogEntry | undefined>();
let entriesShown: Entry[] = [];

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
  view.append(
    el(
      "p",
      {},
      `Every press of the tools in this browser, newest first, with every draw. The newest ${cap.toLocaleString("en")} entries are kept here; older ones go as new ones come. `,
      "Copy a roll for a chat, or copy or save every line as referee's JSON lines.",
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
  );
  return { problem, status, back, session, count, empty, list };
}

// Says a thing done, on screen and aloud.
function tell(text: string): void {
  parts!.status.textContent = text;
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
  view.setAttribute("aria-busy", "true");
  try {
    await Promise.all([renderSession(), inTurn(renderEntries)]);
  } finally {
    view.removeAttribute("aria-busy");
  }
}

const today = (time: number) => new Date(time).toDateString() === new Date().toDateString();
const when = (time: number) =>
  el(
    "time",
    { dateTime: new Date(time).toISOString() },
    new Date(time).toLocaleString(undefined, today(time) ? { timeStyle: "medium" } : { dateStyle: "medium", timeStyle: "medium" }),
  );

// The draws of a JSON line as referee writes them: each value's text as it stands in the line.
function drawsOf(line: string): { value: string; reseeded: boolean }[] {
  const draws = line.slice(line.lastIndexOf('"draws":['));
  return [...draws.matchAll(/\{"reseeded":(true|false),"value":([^}]+)\}/g)].map(([, reseeded, value]) => ({ value, reseeded: reseeded === "true" }));
}

function drawsText(line: string): string {
  const draws = drawsOf(line);
  if (draws.length === 0) return "none";
  if (draws.every((draw) => draw.reseeded)) return `${draws.map((draw) => draw.value).join(" ")} (each after a re-seed)`;
  if (draws.every((draw) => !draw.reseeded)) return draws.map((draw) => draw.value).join(" ");
  return `${draws.map((draw) => `${draw.value}${draw.reseeded ? "*" : ""}`).join(" ")} (* after a re-seed)`;
}

// A row of a definition list.
const row = (term: string, ...description: (Node | string)[]) => [el("dt", {}, term), el("dd", {}, ...description)];

function entryItem(entry: Entry, lines: LogEntry | undefined, kept: boolean): HTMLLIElement {
  const table = tables.find((candidate) => candidate.tool === entry.tool);
  const words = entry.words !== null;
  const name = `${words ? "words" : "roll"} ${entry.number}`;
  const title = words ? `Words ${entry.number} · the players' words` : `Roll ${entry.number} · ${table?.caption ?? entry.tool}`;
  const heading = el("h4", { id: `log-entry-${entry.number}` }, title);
  const copy = button("Copy", name, () => copyText(lines!.chat, `${name[0].toUpperCase()}${name.slice(1)} copied for the chat.`));
  copy.disabled = lines === undefined;
  const meta = el("p", { className: "meta" }, when(entry.time));
  if (entry.session) meta.append(` · session ${words ? "words" : "roll"}, number ${entry.session.number}`);
  if (!kept) meta.append(" · kept until the page is closed");
  const details = el("dl");
  const more: HTMLElement[] = [];
  if (words) details.append(...row("Said", lines?.chat.slice(lines.chat.indexOf(" · ") + 3) ?? entry.words!));
  else {
    const record = entry.record!;
    const inputs = lines?.inputs ?? entry.inputs.map(String);
    details.append(
      ...row(
        "Inputs",
        inputs.length === 0
          ? "none"
          : inputs.map((text, i) => `${table?.inputs[i]?.name ?? i + 1} ${text === "" ? "(empty)" : text}`).join(", "),
      ),
    );
    const message = record.message ?? record.error;
    details.append(...row(message !== null ? "Message" : "Result", message ?? record.announcement ?? ""));
    // A result of several fields: each, by its field's name in the window.
    const result = lines ? (JSON.parse(lines.line) as { result: unknown }).result : undefined;
    if (result !== null && typeof result === "object") {
      const fields = el("dl", { className: "fields" });
      for (const [field, text] of Object.entries(result as Record<string, string>)) {
        const control = table?.controls.find((candidate) => candidate.name === field);
        fields.append(...row(control?.accessibleName || control?.caption || field, text));
      }
      more.push(el("details", {}, el("summary", {}, "Every field"), fields));
    }
    details.append(...row("Draws", lines ? drawsText(lines.line) : "shown once the log's lines can be made"));
  }
  const item = el("li", { className: words ? "entry words" : "entry" }, el("div", { className: "head" }, heading, copy), meta, details, ...more);
  if (entry.session) item.classList.add("in-session");
  return item;
}

async function renderEntries(): Promise<void> {
  if (!parts) return;
  const store = await storing;
  const entries = await store.entries();
  let module: CheckModule | undefined;
  if (entries.some((entry) => entry.session === null))
    try {
      module = (await loadChecker()).module;
    } catch {
      store.problem ??= unloaded;
    }
  showProblem(store);
  made = new Map(
    entries.map((entry) => {
      if (entry.session) return [entry.number, entry.session];
      const tool = tables.findIndex((table) => table.tool === entry.tool);
      try {
        return [entry.number, module && tool >= 0 ? module.logEntry(tool, entry.inputs, entry.record!.draws, entry.number) : undefined];
      } catch {
        return [entry.number, undefined]; // draws of another build of the tools: no line of its own
      }
    }),
  );
  entriesShown = entries;
  const unsaved = new Set(store.unsaved);
  parts.list.replaceChildren(...[...entries].reverse().map((entry) => entryItem(entry, made.get(entry.number), !unsaved.has(entry))));
  parts.count.textContent = entries.length > 0 ? ` (${entries.length.toLocaleString("en")})` : "";
  parts.empty.hidden = entries.length > 0;
}

// Puts text on the clipboard and says so, or that it could not.
async function copyText(text: string, done: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    // Without the clipboard's interface (a page not served over https): the selection's copy.
    const area = el("textarea", { value: text, readOnly: true, className: "visually-hidden" });
    const focused = document.activeElement as HTMLElement | null;
    document.body.append(area);
    area.select();
    const copied = document.execCommand("copy");
    area.remove();
    focused?.focus();
    if (!copied) {
      tell("The browser did not let the page copy: save the log instead.");
      return;
    }
  }
  tell(done);
}

// The JSON lines of the entries shown, oldest first, one a line.
function jsonLines(): { text: string; count: number; missing: number } {
  const lines = entriesShown.map((entry) => made.get(entry.number)?.line).filter((line) => line !== undefined);
  return { text: lines.map((line) => `${line}\n`).join(""), count: lines.length, missing: entriesShown.length - lines.length };
}

const linesCount = (count: number) => `${count.toLocaleString("en")} JSON line${count === 1 ? "" : "s"}`;
const leftOut = (missing: number) => (missing > 0 ? ` ${missing} entries have no line here and are left out.` : "");

async function copyAll(): Promise<void> {
  const { text, count, missing } = jsonLines();
  await copyText(text, `Copied ${linesCount(count)}.${leftOut(missing)}`);
}

function download(text: string, file: string): void {
  const link = el("a", { href: URL.createObjectURL(new Blob([text], { type: "application/jsonl" })), download: file });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

function save(): void {
  const { text, count, missing } = jsonLines();
  const file = `rolls-${new Date().toISOString().slice(0, 10)}.jsonl`;
  download(text, file);
  tell(`Saved ${linesCount(count)} as ${file}.${leftOut(missing)}`);
}

// Asks before a change that cannot be undone: true for yes. The focus starts on the answer
// that changes nothing, and Escape gives it.
function confirm(question: string, yes: string): Promise<boolean> {
  const box = el("dialog", { className: "message-box confirm" });
  box.setAttribute("role", "alertdialog");
  box.setAttribute("aria-labelledby", "confirm-title");
  box.setAttribute("aria-describedby", "confirm-text");
  const no = el("button", { type: "button", autofocus: true }, "Cancel");
  const agree = el("button", { type: "button" }, yes);
  box.append(
    el("h2", { className: "title", id: "confirm-title" }, "Roll log"),
    el("div", { className: "body" }, el("p", { className: "text", id: "confirm-text" }, question)),
    el("div", { className: "buttons" }, agree, no),
  );
  const opener = document.activeElement as HTMLElement | null;
  document.body.append(box);
  return new Promise((resolve) => {
    const answer = (given: boolean) => {
      box.close();
      box.remove();
      opener?.focus();
      resolve(given);
    };
    agree.addEventListener("click", () => answer(true));
    no.addEventListener("click", () => answer(false));
    box.addEventListener("cancel", (event) => {
      event.preventDefault();
      answer(false);
    });
    box.showModal();
  });
}

async function clear(): Promise<void> {
  if (!(await confirm("Clear every entry of the roll log? A session's own lines stay.", "Clear the log"))) return;
  const store = await storing;
  try {
    await inTurn(() => store.clear());
  } catch (error) {
    tell(`The log could not be cleared: ${error instanceof Error ? error.message : String(error)}`);
    return;
  }
  await inTurn(renderEntries);
  tell("The roll log is clear.");
}

// ---- The session ----

// A key shown whole, with a button that copies it.
function keyRow(label: string, hex: string, what: string): HTMLElement {
  return el(
    "div",
    { className: "key" },
    el("p", {}, `${label}:`),
    el("p", { className: "hex" }, el("code", {}, hex)),
    button(`Copy the ${what}`, "", () => copyText(hex, `Copied the ${what}.`)),
  );
}

function wordsList(state: SessionState): HTMLElement[] {
  if (state.words.length === 0) return [el("p", {}, "No words yet: no roll is made before the players' first words.")];
  return [el("p", {}, "The players' words, in the order given:"), el("ol", { className: "words" }, ...state.words.map((words) => el("li", {}, words)))];
}

async function renderSession(focus?: string): Promise<void> {
  if (!parts) return;
  const store = await storing;
  const panel = parts.session;
  const title = el("h3", { id: "log-session-title" }, "Session");
  let state: SessionState | undefined;
  try {
    state = await store.session();
  } catch {
    panel.replaceChildren(title, el("p", {}, "A session needs the browser's storage, which this page does not have here."));
    return;
  }
  const linesButtons = [
    button("Copy the session's lines", "", copySessionLines),
    button("Save the session's lines", "", saveSessionLines),
  ];
  if (state === undefined) {
    panel.replaceChildren(
      title,
      el(
        "p",
        {},
        "A session lets the players check every roll afterwards: the page commits to a secret now, the players' words decide the rolls with it, and the secret is revealed after play. While a session is in play, every roll of the tools is one of its rolls.",
      ),
      el("div", { className: "actions" }, primary(button("Start a session", "", begin))),
    );
  } else if (!state.revealed) {
    const field = el("input", { id: "log-words", className: "field", type: "text", autocomplete: "off", spellcheck: false });
    field.setAttribute("aria-describedby", "log-words-error");
    const error = el("p", { className: "error", id: "log-words-error", hidden: true });
    const form = el(
      "form",
      { className: "words-form" },
      el("label", { htmlFor: "log-words" }, "The players' words"),
      el("div", { className: "inline" }, field, el("button", { type: "submit", className: "primary" }, "Add the words")),
      error,
    );
    form.addEventListener("submit", (event) => {
      event.preventDefault();
      void giveWords(field, error);
    });
    panel.replaceChildren(
      title,
      el("p", {}, "In play since ", when(state.started), `. Rolls and words so far: ${state.number}.`),
      keyRow("Its commitment, to post before play", state.commitment, "commitment"),
      el("p", { className: "warning" }, "Whoever can use this browser profile can read the secret and foresee the rolls until it is revealed."),
      ...wordsList(state),
      form,
      el("div", { className: "actions" }, ...linesButtons, button("Reveal the secret…", "", revealSecret)),
    );
  } else {
    panel.replaceChildren(
      title,
      el(
        "p",
        {},
        "Revealed: no roll is made in it any more. Post its secret and its lines; the players check them with referee verify, or with this page's Check a session.",
      ),
      keyRow("Its secret", state.secret, "secret"),
      keyRow("Its commitment", state.commitment, "commitment"),
      ...wordsList(state),
      el("div", { className: "actions" }, ...linesButtons, button("Start a new session…", "", begin)),
    );
  }
  if (focus !== undefined)
    [...panel.querySelectorAll<HTMLElement>("button, input")].find((control) => control.textContent === focus || control.id === focus)?.focus();
}

async function begin(): Promise<void> {
  const store = await storing;
  const now = await store.session().catch(() => undefined);
  if (now?.revealed && !(await confirm("Start a new session? The revealed one's secret and lines are forgotten here: save its lines first.", "Start a new session")))
    return;
  let state;
  try {
    state = await startSession(store, (await loadChecker()).check);
  } catch (error) {
    tell(`No session was started: ${error instanceof Error ? error.message : String(error)}`);
    return;
  }
  await renderSession("log-words");
  tell(state ? "A session is in play. Post its commitment before play, then add the players' words." : "A session is in play already.");
}

async function giveWords(field: HTMLInputElement, error: HTMLElement): Promise<void> {
  const store = await storing;
  let given: Entry | string;
  try {
    const { check, module } = await loadChecker();
    given = await inTurn(() => addWords(store, check, module, field.value));
  } catch (failure) {
    given = `The words were not added: ${failure instanceof Error ? failure.message : String(failure)}`;
  }
  if (typeof given === "string") {
    // Refused: the words stay in their field, to mend.
    error.textContent = given;
    error.hidden = false;
    field.setAttribute("aria-invalid", "true");
    field.focus();
    context.announce(given);
    return;
  }
  await Promise.all([renderSession("log-words"), inTurn(renderEntries)]);
  tell(`The players' words are in the session, number ${given.session!.number}.`);
}

async function revealSecret(): Promise<void> {
  if (!(await confirm("Reveal the session's secret and close it? No roll is made in it after.", "Reveal"))) return;
  const store = await storing;
  try {
    await inTurn(() => reveal(store));
  } catch (error) {
    tell(`The session was not revealed: ${error instanceof Error ? error.message : String(error)}`);
    return;
  }
  await renderSession("Copy the secret");
  tell("The session is closed, and its secret is shown: post it with the session's lines.");
}

async function sessionLines(): Promise<{ lines: string[]; state: SessionState | undefined }> {
  const store = await storing;
  return { lines: await store.lines(), state: await store.session() };
}

async function copySessionLines(): Promise<void> {
  const { lines } = await sessionLines();
  await copyText(lines.map((line) => `${line}\n`).join(""), `Copied the session's ${linesCount(lines.length)}.`);
}

async function saveSessionLines(): Promise<void> {
  const { lines, state } = await sessionLines();
  const file = `session-${state?.commitment.slice(0, 8) ?? "lines"}.jsonl`;
  download(lines.map((line) => `${line}\n`).join(""), file);
  tell(`Saved the session's ${linesCount(lines.length)} as ${file}.`);
}
