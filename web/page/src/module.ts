// The calculation cores, compiled to WebAssembly (referee.mjs + referee.wasm): the same code as
// the desktop programs. Every press takes the same texts and codes as the desktop windows and
// throws an Error named "OverflowError" or "FloatError" when the action ends with one. What the
// bindings return is checked against these declarations by web/tests/shape.test.mjs: keep one
// property a line.

export interface WindowRandom {
  // Only in the test build of the module: hands out these draws in order from now on; re-seeds
  // do nothing.
  script?(draws: number[]): void;
  // Only in the test build: draws since the window was made, scripted or not.
  draws?(): number;
}

export interface NuclearOutcome {
  kind: "damage" | "message";
  text: string;
}

export interface Font {
  family: string; // "" for the window's font, "sans-serif" for the plain face, or a face's name
  points: number;
  bold: boolean;
}

// One control of a window, from the table the desktop window is built from: twips relative to
// its container.
export interface ControlRow {
  name: string;
  kind: "frame" | "label" | "text" | "button" | "option" | "picture";
  container: string; // "" for the window's client area, else the frame's name
  caption: string;
  left: number;
  top: number;
  width: number;
  height: number;
  tab: number;
  foreColor: number; // 0xRRGGBB, or -1 for the default colour
  backColor: number;
  accessibleName: string;
  font: Font;
  align: "middle-left" | "top-left" | "top-centre";
  showsResult: boolean; // a label showing a result of the calculation
  announce: "never" | "caption-and-value"; // how a new value it shows is announced
  picture: string; // file name under pictures/, or ""
  selectsField: string; // the selection code an option button sets, or ""
  selectsValue: number;
}

export interface MenuRow {
  name: string;
  kind: "menu" | "entry" | "separator";
  parent: string; // "" for the menu bar
  caption: string;
  selectsField: string; // the selection code an entry sets, or ""
  selectsValue: number;
}

export interface WindowTable {
  name: string; // frmMissiles ...
  caption: string;
  width: number; // client area, twips
  height: number;
  font: Font; // of every control that names none
  codes: Record<string, number>; // the selection codes the window holds, at their start values
  controls: ControlRow[];
  menus: MenuRow[];
}

// The texts of the message boxes, as the desktop shell shows them.
export interface Messages {
  title: string;
  unexpected: string; // for an error that is not the calculation's
  about: string;
}

// A line of a session's rolls and the message whose HMAC, keyed with the secret, starts its roll.
export interface SessionMessage {
  line: number; // from 1, blank lines counted
  message: string; // hexadecimal
}

// What referee verify prints for a session's lines.
export interface SessionReport {
  verdicts: string[]; // one a line: "line 3, roll 2: holds", ...
  summary: string[]; // the counts, a wrong secret, gaps and repeats, and the session's verdict
  holds: boolean;
}

export interface RefereeModule {
  WindowRandom: new () => WindowRandom;
  resolveVolley(
    random: WindowRandom,
    countText: string,
    attackMode: number,
    jammingType: number,
    missileType: number,
  ): string;
  pressNuclear(
    random: WindowRandom,
    yieldText: string,
    rangeText: string,
    blastLocation: number,
  ): NuclearOutcome;
  pressRodazod(random: WindowRandom, setText: (field: string, text: string) => void): string;
  windowTables(): WindowTable[];
  messages(): Messages;
  caseTable?(): string; // only in the test build
}

// The check of a session's module (referee-check.mjs + referee-check.wasm), which only the check's
// view loads (check.ts).
export interface CheckModule {
  // The lines that are session rolls, each with the message to HMAC.
  sessionMessages(lines: string): SessionMessage[];
  // The verdicts from the secret's SHA-256 and the HMAC of each message (hexadecimal, in order).
  checkSession(lines: string, secretHash: string, macs: string[]): SessionReport;
}

import createRefereeModule from "referee-module";

// The page's HTML has fetched and compiled the WebAssembly from the first moment
// (globalThis.refereeWasm); where that failed (a host that sends it as another type, say), the
// module fetches it itself.
export async function loadModule(): Promise<RefereeModule> {
  const early = (globalThis as { refereeWasm?: Promise<WebAssembly.Module> }).refereeWasm;
  const compiled = await early?.catch(() => undefined);
  return (await createRefereeModule({
    locateFile: (file: string) => new URL(file, document.baseURI).href,
    ...(compiled && {
      instantiateWasm(imports: WebAssembly.Imports, receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void) {
        void WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
        return {};
      },
    }),
  })) as RefereeModule;
}
