// The three windows' handlers, named after the control and event that raise them as on the
// desktop. Each handler runs through the guard: an error that ends it is reported in a stop
// message box in the desktop programs' words, and what it already wrote stays.

import { announce } from "./announce";
import { MessageStyle, showMessage } from "./dialog";
import { setMark, wireMenus } from "./menus";
import type { RefereeModule, WindowRandom, WindowTable } from "./module";
import { drawWindow, type DrawnWindow } from "./render";

type Handler = () => void | Promise<void>;

export interface Program {
  window: DrawnWindow;
  random: WindowRandom;
  // The selection codes the window holds (AttackMode, JammingType, MissileType, BlastLocation).
  codes: Record<string, number>;
}

let busy = false;

function guard(module: RefereeModule, handler: Handler): () => Promise<void> {
  const messages = module.messages();
  return async () => {
    if (busy) return; // one handler at a time, each to its end
    busy = true;
    try {
      await handler();
    } catch (error) {
      // The module's errors carry the desktop's words for them.
      const name = error instanceof Error ? error.name : "";
      const text =
        name === "OverflowError" || name === "FloatError"
          ? (error as Error).message
          : messages.unexpected;
      await showMessage(messages.title, text, MessageStyle.Stop);
    } finally {
      busy = false;
    }
  };
}

function input(window: DrawnWindow, name: string): HTMLInputElement {
  return window.controls.get(name) as HTMLInputElement;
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

// Command2_Click: hides the window; nothing shows it again.
function exitHandler(program: Program): Handler {
  return () => {
    program.window.section.hidden = true;
  };
}

// Shows a result in the result label of that name and announces it as its row says.
function showResult(program: Program, table: WindowTable, name: string, text: string): void {
  const label = table.controls.find((row) => row.name === name && row.showsResult)!;
  program.window.controls.get(label.name)!.textContent = text;
  if (label.announce === "caption-and-value") announce(`${label.accessibleName}: ${text}`);
}

function handlersOf(module: RefereeModule, table: WindowTable, program: Program): Map<string, Handler> {
  const w = program.window;
  const handlers = new Map<string, Handler>();
  for (const entry of table.menus)
    if (entry.selectsField !== "") handlers.set(`${entry.name}_Click`, selectionHandler(program, table, entry.name));
  // Option buttons set only their code; the group shows the selection itself.
  for (const option of table.controls)
    if (option.kind === "option" && option.selectsField !== "")
      handlers.set(`${option.name}_Click`, () => {
        program.codes[option.selectsField] = option.selectsValue;
      });
  handlers.set("Command2_Click", exitHandler(program));
  if (table.menus.some((row) => row.name === "mnuAbout")) handlers.set("mnuAbout_Click", about(module));

  switch (table.name) {
    case "frmMissiles": {
      handlers.set("Command1_Click", () => {
        const text = module.resolveVolley(
          program.random,
          input(w, "txtInput").value,
          program.codes.AttackMode,
          program.codes.JammingType,
          program.codes.MissileType,
        );
        showResult(program, table, "Output", text);
      });
      break;
    }
    case "frmNuclear": {
      handlers.set("Command1_Click", async () => {
        const outcome = module.pressNuclear(
          program.random,
          input(w, "txtYield").value,
          input(w, "txtRange").value,
          program.codes.BlastLocation,
        );
        if (outcome.kind === "message")
          await showMessage(module.messages().title, outcome.text, MessageStyle.Stop);
        else showResult(program, table, "labelOutput", outcome.text);
      });
      break;
    }
    case "frmRodazod1": {
      handlers.set("Command1_Click", () => {
        const summary = module.pressRodazod(program.random, (field, text) => {
          input(w, field).value = text;
        });
        announce(summary);
      });
      break;
    }
  }
  return handlers;
}

export function startProgram(module: RefereeModule, table: WindowTable, host: HTMLElement): Program {
  const window = drawWindow(table);
  const program: Program = {
    window,
    random: new module.WindowRandom(),
    codes: { ...table.codes },
  };
  const handlers = new Map(
    [...handlersOf(module, table, program)].map(([name, handler]) => [name, guard(module, handler)]),
  );
  const run = (name: string) => {
    const handler = handlers.get(`${name}_Click`);
    if (handler !== undefined) void handler();
  };
  for (const [name, element] of window.controls) {
    if (element.classList.contains("button")) element.addEventListener("click", () => run(name));
    if (element.classList.contains("option"))
      element.querySelector("input")!.addEventListener("click", () => run(name));
  }
  wireMenus(window, run);
  host.append(window.section);
  return program;
}
