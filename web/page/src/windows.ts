// The windows' handlers, named after the control and event that raise them as on the desktop, the
// same for every tool: each window's table says what its menus, option buttons and buttons do
// (a button's role: Calculate or Exit, whatever the button is named).
// Each handler runs through the guard: an error that ends it is reported in a stop message box in
// the desktop programs' words.

import { announce } from "./announce";
import { MessageStyle, showMessage } from "./dialog";
import { setMark, wireMenus, type Menus } from "./menus";
import type { PressRecord, RefereeModule, WindowRandom, WindowTable } from "./module";
import { fitLegends, type DrawnWindow } from "./render";
import { keepTabOrder } from "./taborder";

type Handler = () => void | Promise<void>;

export interface Program {
  window: DrawnWindow;
  menus: Menus;
  // The control that has the focus when the window opens: of those that take it, the one of the
  // lowest tab index.
  first: HTMLElement | undefined;
  // Lays the window out for the width it has: as drawn where it fits, else in one column.
  fit(): void;
  random: WindowRandom;
  // The selection codes the window holds, by their names in the table's codes.
  codes: Record<string, number>;
}

// What the page does around every window's press (main.ts): a session's roll instead of the
// window's own press while a session is in play, and each press of the window's own told to the
// roll log once its record is shown.
// A press's record in a session, or the session's refusal to roll it: a message of the session's,
// not the window's, so its box is not titled as the window's are.
export type SessionRecord = PressRecord & { refused?: true };
export const sessionBoxTitle = "Session in play";

export interface PressHooks {
  // The record of a press rolled in the session in play, or, when none turns out to be in play,
  // undefined; undefined at once when none is.
  session(tool: number, inputs: (string | number)[]): Promise<SessionRecord | undefined> | undefined;
  // A press of the window's own generator, its record shown.
  shown(tool: number, inputs: (string | number)[], record: PressRecord): void;
}

// One handler at a time, each to its end, as on the desktop. A press made while one is under
// way (in the moment a message box takes to go, once OK is pressed) waits its turn, in order,
// and is answered then: none is lost.
let busy = false;
const pressesWaiting: (() => void)[] = [];

function guard(module: RefereeModule, handler: Handler): () => Promise<void> {
  const messages = module.messages();
  const guarded = async (): Promise<void> => {
    if (busy) return new Promise((done) => pressesWaiting.push(() => void guarded().then(done)));
    busy = true;
    try {
      await handler();
    } catch {
      // Not the calculation's error, which a press's record holds: the desktop's words for any
      // other.
      await showMessage(messages.title, messages.unexpected, MessageStyle.Stop);
    } finally {
      busy = false;
    }
    pressesWaiting.shift()?.();
  };
  return guarded;
}

// A menu entry that sets a code: the code, and the marks of every entry of its menu that sets
// the same code.
function selectionHandler(program: Program, table: WindowTable, entryName: string): Handler {
  const entry = table.menus.find((row) => row.name === entryName)!;
  const siblings = table.menus.filter(
    (row) => row.parent === entry.parent && row.selectsField === entry.selectsField,
  );
  return () => {
    program.codes[entry.selectsField] = entry.selectsValue;
    for (const sibling of siblings)
      setMark(program.window.menuEntries.get(sibling.name), sibling.name === entryName);
  };
}

function about(module: RefereeModule): Handler {
  const messages = module.messages();
  return () => showMessage(messages.title, messages.about, MessageStyle.Information);
}

// Calculate: reads the press's inputs (each text from its text field, each code from the
// window's codes), runs the tool's press and shows its record as the desktop window does: each
// field's last text (a result label's text, a text field's value where it changes), then the
// stop message box of an input turned down or of the error that ended the press, or else the
// announcement of the result. What the press wrote before an error stays shown. In a session the
// session rolls the press (hooks); the window's own press is told to the roll log once shown.
function calculate(module: RefereeModule, tool: number, table: WindowTable, program: Program, hooks: PressHooks): Handler {
  const title = module.messages().title;
  const results = new Set(table.controls.filter((row) => row.showsResult).map((row) => row.name));
  return async () => {
    const inputs = table.inputs.map((input) =>
      input.field !== "" ? (program.window.controls.get(input.field) as HTMLInputElement).value : program.codes[input.code],
    );
    const session = hooks.session(tool, inputs);
    const rolled = session && (await session); // no wait at all outside a session
    const record = rolled ?? module.press(program.random, tool, inputs);
    for (const [field, text] of record.fields) {
      const element = program.window.controls.get(field)!;
      if (results.has(field)) element.textContent = text;
      else if ((element as HTMLInputElement).value !== text) (element as HTMLInputElement).value = text;
    }
    if (rolled === undefined) hooks.shown(tool, inputs, record);
    const stop = record.message ?? record.error;
    if (stop !== null) await showMessage(rolled?.refused ? sessionBoxTitle : title, stop, MessageStyle.Stop);
    else if (record.announcement) announce(record.announcement);
  };
}

function handlersOf(
  module: RefereeModule,
  tool: number,
  table: WindowTable,
  program: Program,
  closed: () => void,
  hooks: PressHooks,
): Map<string, Handler> {
  const handlers = new Map<string, Handler>();
  for (const entry of table.menus)
    if (entry.selectsField !== "") handlers.set(`${entry.name}_Click`, selectionHandler(program, table, entry.name));
  // Option buttons set only their code; the group shows the selection itself.
  for (const option of table.controls)
    if (option.kind === "option" && option.selectsField !== "")
      handlers.set(`${option.name}_Click`, () => {
        program.codes[option.selectsField] = option.selectsValue;
      });
  // The buttons by their roles in the table: Calculate presses; Exit (or End) takes the page back
  // to its list of tools, which hides the window.
  for (const button of table.controls) {
    if (button.kind !== "button") continue;
    if (button.role === "calculate") handlers.set(`${button.name}_Click`, calculate(module, tool, table, program, hooks));
    else if (button.role === "exit") handlers.set(`${button.name}_Click`, closed);
  }
  if (table.menus.some((row) => row.name === "mnuAbout")) handlers.set("mnuAbout_Click", about(module));
  return handlers;
}

// A touch screen as narrow as a phone's.
const phone = matchMedia("(pointer: coarse) and (max-width: 480px)");

// Wires a window drawn into the page (adoptWindow) at once: its menus, its buttons and its
// layout work before the module is there. A press made before then waits, and is answered, in
// its turn, as soon as attach has given the window its module, its tool's place in the module's
// tables and its table; none is lost. closed runs on Exit or End, and takes the page back to its
// list, which hides the window; hooks go around every press.
export function startProgram(window: DrawnWindow, host: HTMLElement, closed: () => void, hooks: PressHooks): Program & {
  attach(module: RefereeModule, tool: number, table: WindowTable): void;
} {
  const firstElement = window.controls.get(window.section.dataset.first ?? "");
  const first = firstElement?.querySelector<HTMLElement>("input") ?? firstElement;
  // The drawn width, in pixels (the table's twips / 15).
  const width = parseFloat(window.section.style.getPropertyValue("--window-width"));
  const fit = () => {
    // The window's drawn width against the room the page gives it between its margins of
    // 24 px (taken as they are for a drawn window, so that the choice cannot swing back and
    // forth). On a phone every window is reflowed, whether or not it would fit as drawn: its
    // drawn menus and buttons are too small for a finger.
    const room = host.clientWidth - 48;
    const reflowed = room < width + 2 || phone.matches;
    window.section.classList.toggle("reflow", reflowed);
    window.section.querySelector(".menubar")?.setAttribute("aria-orientation", reflowed ? "vertical" : "horizontal");
    fitLegends(window);
  };
  let handlers: Map<string, () => Promise<void>> | undefined;
  // The presses made before the module was there, in order.
  const waiting: string[] = [];
  const run = (name: string) => {
    if (handlers === undefined) {
      waiting.push(name);
      return;
    }
    const handler = handlers.get(`${name}_Click`);
    if (handler !== undefined) void handler();
  };
  const program = {
    window,
    menus: { closeAll: () => undefined } as Menus,
    first,
    fit,
    // Both set by attach.
    random: undefined as unknown as WindowRandom,
    codes: {} as Record<string, number>,
    attach(module: RefereeModule, tool: number, table: WindowTable): void {
      program.random = new module.WindowRandom();
      program.codes = { ...table.codes };
      // Until the tables are there, Tab is the browser's own.
      keepTabOrder(table, window);
      handlers = new Map(
        [...handlersOf(module, tool, table, program, closed, hooks)].map(([name, handler]) => [name, guard(module, handler)]),
      );
      // The waiting presses, in order: the guard takes each to its end before the next, and
      // before any press made after them.
      for (const name of waiting.splice(0)) run(name);
    },
  };
  for (const [name, element] of window.controls) {
    if (element.classList.contains("button")) element.addEventListener("click", () => run(name));
    if (element.classList.contains("option"))
      element.querySelector("input")!.addEventListener("click", () => run(name));
  }
  // A window without a menu bar has no menus to close.
  if (window.section.querySelector(".menubar") !== null) program.menus = wireMenus(window, run, () => program.first);
  if (window.section.parentElement !== host) host.append(window.section);
  return program;
}
