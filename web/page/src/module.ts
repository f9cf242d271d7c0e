// The calculation cores, compiled to WebAssembly (referee.mjs + referee.wasm, which the build
// writes into the page's HTML): the same code as the desktop programs. A press takes the same
// texts and codes as the desktop window and gives the same record of what it came to, whatever
// the tool. What the bindings return is checked against these declarations by
// web/tests/shape.test.mjs: keep one property a line.

export interface WindowRandom {
  // Only in the test build of the module: hands out these draws in order from now on; re-seeds
  // do nothing.
  script?(draws: number[]): void;
  // Only in the test build: draws since the window was made, scripted or not.
  draws?(): number;
}

// What a press of Calculate came to, the same for every tool, as its window shows it. fields holds
// [field, text]: the last text of each field the press wrote, in the order it first wrote them,
// those written before an error too.
export interface PressRecord {
  fields: [string, string][];
  message: string | null; // the message box of an input turned down, instead of a result
  error: string | null; // the desktop's words for the error that ended the press
  announcement: string | null; // what a screen reader is told of the result; null without one
  draws: [boolean, number][]; // each draw: whether a re-seed came before it, and its single's bits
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
  role: "none" | "calculate" | "exit"; // what a push button does when pressed, whatever its name
}

export interface MenuRow {
  name: string;
  kind: "menu" | "entry" | "separator";
  parent: string; // "" for the menu bar
  caption: string;
  selectsField: string; // the selection code an entry sets, or ""
  selectsValue: number;
}

// One input of a tool's press, in the order the press takes them.
export interface ToolInputRow {
  name: string; // as the command line and a JSON line's inputs name it
  field: string; // the text field its text is read from, or ""
  code: string; // the selection code it is, a key of WindowTable.codes, or ""
}

// A tool of the registry and its window's table: what the desktop window is built from.
export interface WindowTable {
  tool: string; // its name, which is also the page's address of it (#name)
  summary: string; // its line in the list of tools
  picture: string; // the picture of the list, a path of the page's
  inputs: ToolInputRow[];
  name: string; // the window's name, as the desktop calls it
  caption: string;
  width: number; // client area, twips
  height: number;
  font: Font; // of every control that names none
  codes: Record<string, number>; // the selection codes the window holds, at their start values
  controls: ControlRow[];
  menuBar: boolean; // whether a menu bar holding the menus stands above the client area
  menus: MenuRow[];
}

// The texts of the message boxes, as the desktop shell shows them.
export interface Messages {
  title: string;
  unexpected: string; // for an error that is not the calculation's
  about: string;
}

// A secret or a commitment as a person pasted it, read as referee verify reads it: its 64
// hexadecimal digits, or what is wrong with it ("this one has 63 characters"), to follow "must be
// 64 hexadecimal digits (256 bits), as the referee ... it; ".
export interface KeyText {
  hex?: string; // lower case
  problem?: string;
}

// A line of a session's rolls and the message whose HMAC, keyed with the secret, starts its roll.
export interface SessionMessage {
  line: number; // from 1, blank lines counted
  message?: string; // a roll's HMAC message, hexadecimal
  chain?: string; // a chained line's message, hexadecimal
  shown?: string; // a hidden roll's full line: the line the players saw, its digest left 64 zeros
}

// What referee verify prints for a session's lines.
export interface SessionReport {
  verdicts: string[]; // one a line, as referee verify prints them ("line 3, number 4: ... holds")
  summary: string[]; // the counts, the commitment, the words, what does not hold, the verdict
  verdict: "holds" | "unconfirmed" | "does not hold"; // unconfirmed: nothing to compare with
  malformed: number; // lines that are not session lines (referee verify's status 2)
}

// What a check asks for when the players gave no words: the chain of the words the lines hold,
// each given as the hexadecimal of its UTF-8 bytes, in order.
export interface WordsToChain {
  hash: string[];
}

// A press in the roll log, as referee writes it: made again from its draws (CheckModule.logEntry),
// or rolled in a session (CheckModule.sessionPress).
export interface LogEntry {
  line: string; // its JSON line, as referee --json (or --session) writes it
  chat: string; // the press in one line for a chat, with its number in the log
  inputs: string[]; // each input as the window shows it: a text as typed, a code by its caption
}

// The players' words in a session: their line and their entry in the log, or why they are refused
// (referee session words's words), and then neither.
export interface WordsEntry {
  line?: string;
  chat?: string;
  problem?: string;
}

// A press rolled in a session: its record, for the window, and its entry in the log.
export interface SessionPress {
  record: PressRecord;
  entry: LogEntry;
  // A hidden roll's line for the players, with 64 zeros where the digest of its full line goes.
  shown?: string;
}

export interface RefereeModule {
  WindowRandom: new () => WindowRandom;
  // A press of Calculate of the tool of that place in windowTables(), on its inputs in the tool's
  // order (WindowTable.inputs): a text field's text, or a selection code. Any error that ends it
  // is the record's, in the desktop's words for it, with what the press wrote before it.
  press(random: WindowRandom, tool: number, inputs: (string | number)[]): PressRecord;
  windowTables(): WindowTable[];
  messages(): Messages;
  caseTable?(): string; // only in the test build
}

// The check of a session's module (referee-check.mjs + referee-check.wasm), which only the check's
// view loads (check.ts). Digests, HMACs and bytes travel in hexadecimal; the lines as the bytes of
// their file. One check at a time: checkSession may leave its check waiting for finishSession.
export interface CheckModule {
  readKey(text: string): KeyText;
  // The message whose SHA-256 is the digest of words (hexadecimal bytes) chained after previous.
  wordsMessage(previous: string, words: string): string;
  // The message whose SHA-256 is a chained session's commitment, from the secret.
  commitmentMessage(secret: string): string;
  // The lines that are session rolls or chained, each with the messages to HMAC and to hash.
  sessionMessages(lines: Uint8Array): SessionMessage[];
  // The message to hash of a line given as JSON text.
  lineMessage(line: string): string;
  // The verdicts from the secret's SHA-256, the HMAC of each message (in order), the commitment the
  // players kept ("" for none), their words (null for none) and the chain of those words, the
  // secret's chained commitment, two digests for each chained line (its own and that of what the
  // players saw of it) and the players' calls (null for none). When the summary needs the chain
  // of the lines' own words, it asks for it, and finishSession ends the check with it.
  checkSession(
    lines: Uint8Array,
    secretHash: string,
    macs: string[],
    commitment: string,
    players: string[] | null,
    playersChain: string[],
    taggedHash: string,
    chains: string[],
    calls: string[] | null,
  ): SessionReport | WordsToChain;
  finishSession(linesChain: string[]): SessionReport;
  // The log's entry of a press that the tools' module made (a place in windowTables(), its inputs
  // as RefereeModule.press took them), made again from its record's draws, numbered number.
  logEntry(tool: number, inputs: (string | number)[], draws: [boolean, number][], number: number): LogEntry;
  // A press of a session's roll at number, after words additions of the players whose last digest
  // is wordsDigest, with the call (call, "" for none), on the state that the HMAC of rollMessage
  // gives (its first 8 bytes, big-endian, in decimal); numbered logNumber in the log. In a chained
  // session, after head (the last line's digest; "" in a session of format 2), hidden or not.
  sessionPress(
    tool: number,
    inputs: (string | number)[],
    state: string,
    commitment: string,
    number: number,
    words: number,
    wordsDigest: string,
    call: string,
    logNumber: number,
    head: string,
    hidden: boolean,
  ): SessionPress;
  // The message whose HMAC keyed with the secret gives a roll's state (after head, when chained).
  rollMessage(wordsDigest: string, number: number, call: string, head: string): string;
  // Why a call cannot be rolled at number after head, or "".
  callProblem(call: string, number: number, head: string): string;
  // A head as a player types it in a chat: "@17:ab12cd34".
  headText(number: number, digest: string): string;
  // The count-th words of the players, at number in the session (after head, when chained),
  // numbered logNumber in the log.
  wordsLine(commitment: string, number: number, count: number, words: string, logNumber: number, head: string): WordsEntry;
}

import createRefereeModule from "referee-module";
import { answerText, inputsText, read, valueOf, withTexts, type Answer, type ModuleMemory } from "./wasm";

// The tools' module as the Emscripten glue gives it: plain C functions (web/module/Bindings.cpp),
// which loadModule wraps as RefereeModule. Pointers are numbers; texts answer in JSON (wasm.ts).
interface ToolsExports extends ModuleMemory {
  HEAPF32: Float32Array;
  _random_new(): number;
  _press(random: number, tool: number, inputs: number): number;
  _window_tables(): number;
  _messages(): number;
  // Only in the test build of the module:
  _random_script?(random: number, draws: number, count: number): void;
  _random_draws?(random: number): number;
  _case_table?(): number;
  _largest_volley?(): number;
  _read_the_clock?(): number;
  _largest_volley_draws?(): number;
}

// The interface of the module over its C functions. A window's random source lives in the
// module's memory as long as the page stands, as each desktop window keeps its generator.
function wrap(module: ToolsExports): RefereeModule {
  const pointers = new WeakMap<WindowRandom, number>();
  const pointerOf = (random: WindowRandom): number => {
    const pointer = pointers.get(random);
    if (pointer === undefined) throw new TypeError("not a WindowRandom of this module");
    return pointer;
  };
  class Random implements WindowRandom {
    constructor() {
      pointers.set(this, module._random_new());
    }
  }
  const { _random_script: script, _random_draws: draws } = module;
  if (script && draws)
    Object.assign(Random.prototype, {
      script(this: WindowRandom, values: number[]): void {
        const count = values.length;
        const buffer = module._malloc(count * 4 || 4);
        if (buffer === 0) throw new Error("out of memory");
        try {
          module.HEAPF32.set(values, buffer >> 2);
          script(pointerOf(this), buffer, count);
        } finally {
          module._free(buffer);
        }
      },
      draws(this: WindowRandom): number {
        return draws(pointerOf(this));
      },
    });
  // The tables and the texts never change: written once, parsed anew for each caller, who may
  // keep or change what it gets.
  const once = <T>(call: () => number): (() => T) => {
    let text: string | undefined;
    return () => valueOf(JSON.parse((text ??= answerText(module, call()))) as Answer<T>);
  };
  const interfaceOf: RefereeModule & Record<string, unknown> = {
    WindowRandom: Random,
    press: (random, tool, inputs) =>
      withTexts(module, [inputsText(inputs)], ([texts]) =>
        read<PressRecord>(module, module._press(pointerOf(random), tool, texts)),
      ),
    windowTables: once<WindowTable[]>(() => module._window_tables()),
    messages: once<Messages>(() => module._messages()),
  };
  const { _case_table: caseTable, _largest_volley: largestVolley, _read_the_clock: readTheClock } = module;
  if (caseTable && largestVolley && readTheClock && module._largest_volley_draws)
    Object.assign(interfaceOf, {
      caseTable: () => read<string>(module, caseTable()),
      // For the benchmarks (bench/web.mjs).
      largestVolley,
      readTheClock,
      largestVolleyDraws: module._largest_volley_draws(),
    });
  return interfaceOf;
}

// The bytes of a text of a character a byte: through the browser's own base64 where it has
// Uint8Array.fromBase64 (btoa takes exactly such a text), which is faster than a loop in script.
function bytesOf(text: string): Uint8Array<ArrayBuffer> {
  const native = Uint8Array as { fromBase64?: (base64: string) => Uint8Array<ArrayBuffer> };
  if (native.fromBase64 !== undefined) return native.fromBase64(btoa(text));
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// The module's WebAssembly comes in the page's HTML (globalThis.refereeWasm, a character a byte,
// written by web/build.mjs), so nothing is fetched. It is compiled at once on the page's own
// thread: a module this size compiles in a few milliseconds, less than the wait for a compilation
// on another thread to be handed back.
export async function loadModule(): Promise<RefereeModule> {
  const text = (globalThis as { refereeWasm?: string }).refereeWasm ?? "";
  const compiled = new WebAssembly.Module(bytesOf(text));
  const module = (await createRefereeModule({
    instantiateWasm(imports: WebAssembly.Imports, receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void) {
      void WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled));
      return {};
    },
  })) as ToolsExports;
  return wrap(module);
}
