// The check of a session, bundled apart from the page (check.js) with its own module
// (referee-check.mjs + referee-check.wasm): the page loads it only when the "Check a session" view
// is opened, so that the tools load without the JSON reader and the verdicts. The module reads
// each line and makes each roll again; the browser's own crypto (Web Crypto) hashes the secret
// and the players' words and computes each roll's HMAC in between.

import createCheckModule from "referee-check-module";
import type { CheckModule, KeyText, LogEntry, SessionMessage, SessionPress, SessionReport, WordsEntry, WordsToChain } from "./module";
import { inputsText, read, withTexts, type ModuleMemory } from "./wasm";

// The check's module as the Emscripten glue gives it: plain C functions
// (web/module/CheckBindings.cpp) that answer in JSON (wasm.ts).
interface CheckExports extends ModuleMemory {
  _read_key(text: number): number;
  _words_message(previous: number, words: number): number;
  _session_messages(lines: number, length: number): number;
  _check_session(
    lines: number,
    length: number,
    secretHash: number,
    macLines: number,
    commitment: number,
    players: number,
    playersChain: number,
    taggedHash: number,
    chainLines: number,
    calls: number,
  ): number;
  _commitment_message(secret: number): number;
  _line_message(line: number): number;
  _finish_session(linesChain: number): number;
  _log_entry(tool: number, inputs: number, draws: number, number: number): number;
  _session_press(
    tool: number,
    inputs: number,
    state: number,
    commitment: number,
    number: number,
    words: number,
    wordsDigest: number,
    call: number,
    logNumber: number,
    head: number,
    hidden: number,
  ): number;
  _roll_message(wordsDigest: number, number: number, call: number, head: number): number;
  _call_problem(call: number, number: number, head: number): number;
  _head_text(number: number, digest: number): number;
  _words_line(commitment: number, number: number, count: number, words: number, logNumber: number, head: number): number;
}

// Calls call with the bytes in the module's memory, and frees them whatever happens.
function withBytes<T>(module: ModuleMemory, bytes: Uint8Array, call: (pointer: number) => T): T {
  const pointer = module._malloc(Math.max(bytes.length, 1));
  if (pointer === 0) throw new Error("out of memory");
  try {
    module.HEAPU8.set(bytes, pointer);
    return call(pointer);
  } finally {
    module._free(pointer);
  }
}

function wrap(module: CheckExports): CheckModule {
  return {
    readKey: (text) => withTexts(module, [text], ([pointer]) => read<KeyText>(module, module._read_key(pointer))),
    wordsMessage: (previous, words) =>
      withTexts(module, [previous, words], ([previousPointer, wordsPointer]) =>
        read<string>(module, module._words_message(previousPointer, wordsPointer)),
      ),
    sessionMessages: (lines) =>
      withBytes(module, lines, (pointer) => read<SessionMessage[]>(module, module._session_messages(pointer, lines.length))),
    // Digests and HMACs go in one a line.
    commitmentMessage: (secret) =>
      withTexts(module, [secret], ([pointer]) => read<string>(module, module._commitment_message(pointer))),
    lineMessage: (line) => withTexts(module, [line], ([pointer]) => read<string>(module, module._line_message(pointer))),
    checkSession: (lines, secretHash, macs, commitment, players, playersChain, taggedHash, chains, calls) =>
      withBytes(module, lines, (pointer) =>
        withTexts(
          module,
          [
            secretHash,
            macs.join("\n"),
            commitment,
            JSON.stringify(players),
            playersChain.join("\n"),
            taggedHash,
            chains.join("\n"),
            JSON.stringify(calls),
          ],
          ([hash, macLines, commitmentPointer, playersPointer, chainPointer, taggedPointer, chainsPointer, callsPointer]) =>
            read<SessionReport | WordsToChain>(
              module,
              module._check_session(
                pointer,
                lines.length,
                hash,
                macLines,
                commitmentPointer,
                playersPointer,
                chainPointer,
                taggedPointer,
                chainsPointer,
                callsPointer,
              ),
            ),
        ),
      ),
    finishSession: (linesChain) =>
      withTexts(module, [linesChain.join("\n")], ([chain]) => read<SessionReport>(module, module._finish_session(chain))),
    logEntry: (tool, inputs, draws, number) =>
      withTexts(module, [inputsText(inputs), JSON.stringify(draws)], ([inputsPointer, drawsPointer]) =>
        read<LogEntry>(module, module._log_entry(tool, inputsPointer, drawsPointer, number)),
      ),
    sessionPress: (tool, inputs, state, commitment, number, words, wordsDigest, call, logNumber, head, hidden) =>
      withTexts(module, [inputsText(inputs), state, commitment, wordsDigest, call, head], ([inputsPointer, ...texts]) =>
        read<SessionPress>(
          module,
          module._session_press(tool, inputsPointer, texts[0], texts[1], number, words, texts[2], texts[3], logNumber, texts[4], hidden ? 1 : 0),
        ),
      ),
    rollMessage: (wordsDigest, number, call, head) =>
      withTexts(module, [wordsDigest, call, head], ([digest, callPointer, headPointer]) =>
        read<string>(module, module._roll_message(digest, number, callPointer, headPointer)),
      ),
    callProblem: (call, number, head) =>
      withTexts(module, [call, head], ([callPointer, headPointer]) => read<string>(module, module._call_problem(callPointer, number, headPointer))),
    headText: (number, digest) => withTexts(module, [digest], ([pointer]) => read<string>(module, module._head_text(number, pointer))),
    wordsLine: (commitment, number, count, words, logNumber, head) =>
      withTexts(module, [commitment, words, head], ([commitmentPointer, wordsPointer, headPointer]) =>
        read<WordsEntry>(module, module._words_line(commitmentPointer, number, count, wordsPointer, logNumber, headPointer)),
      ),
  };
}

let loading: Promise<CheckModule> | undefined;

// The check's module, loaded once.
export function loadCheckModule(): Promise<CheckModule> {
  loading ??= (
    createCheckModule({ locateFile: (file: string) => new URL(file, document.baseURI).href }) as Promise<CheckExports>
  ).then(wrap, (error: unknown) => {
    loading = undefined; // tried again at the next check
    throw error;
  });
  return loading;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Bytes in hexadecimal, lower case, and back.
export const hex = (bytes: ArrayBuffer | Uint8Array): string =>
  Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, "0")).join("");

export const bytes = (text: string): Uint8Array<ArrayBuffer> =>
  new Uint8Array(text.match(/../g)?.map((pair) => parseInt(pair, 16)) ?? []);

// The SHA-256 of a message in hexadecimal, in hexadecimal.
export const sha256 = async (message: string): Promise<string> => hex(await crypto.subtle.digest("SHA-256", bytes(message)));

// A secret or a commitment as pasted, read as referee verify reads it.
export async function readKey(text: string): Promise<KeyText> {
  return (await loadCheckModule()).readKey(text);
}

// The digests W1 to Wn of words (the hexadecimal of their bytes) given in that order: each the
// SHA-256 of its message over the digest before it, from 32 zero bytes.
async function chainOf(module: CheckModule, words: string[]): Promise<string[]> {
  const chain: string[] = [];
  let previous = "00".repeat(32);
  for (const text of words) {
    previous = await sha256(module.wordsMessage(previous, text));
    chain.push(previous);
  }
  return chain;
}

// What a check is given: the secret and the commitment in hexadecimal (64 digits, as readKey gave
// them), the players' words in their order, their calls, and the lines as the bytes of their file.
export interface SessionCheck {
  secret: string;
  commitment: string | null;
  players: string[] | null;
  calls?: string[] | null;
  lines: Uint8Array;
}

async function check({ secret, commitment, players, calls, lines }: SessionCheck): Promise<SessionReport> {
  const module = await loadCheckModule();
  const key = await crypto.subtle.importKey("raw", bytes(secret), { name: "HMAC", hash: "SHA-256" }, false, ["sign"]);
  const secretHash = await sha256(secret);
  const taggedHash = await sha256(module.commitmentMessage(secret));
  const messages = module.sessionMessages(lines);
  const macs = await Promise.all(
    messages.filter(({ message }) => message !== undefined).map(async ({ message }) => hex(await crypto.subtle.sign("HMAC", key, bytes(message!)))),
  );
  // A chained line's digest, and that of what the players saw of it: for a hidden roll's full
  // line, the line they saw holds the digest of the full one.
  const chains = (
    await Promise.all(
      messages
        .filter(({ chain }) => chain !== undefined)
        .map(async ({ chain, shown }) => {
          const own = await sha256(chain!);
          const seen = shown === undefined ? own : await sha256(module.lineMessage(shown.replace("0".repeat(64), own)));
          return [own, seen];
        }),
    )
  ).flat();
  // Words are chained as their UTF-8 bytes, and compared as the text those bytes are: a lone
  // surrogate, which has no UTF-8, is U+FFFD in both.
  const given = players?.map((text) => decoder.decode(encoder.encode(text))) ?? null;
  const playersChain = given ? await chainOf(module, given.map((text) => hex(encoder.encode(text)))) : [];
  const answer = module.checkSession(lines, secretHash, macs, commitment ?? "", given, playersChain, taggedHash, chains, calls ?? null);
  if ("verdicts" in answer) return answer;
  const linesChain = await chainOf(module, answer.hash);
  return module.finishSession(linesChain);
}

// The checks in turn: a check may wait in the module for the chain of its words. Never rejects.
let running: Promise<unknown> = Promise.resolve();

// The verdicts and summary of referee verify for the lines.
export function checkSession(given: SessionCheck): Promise<SessionReport> {
  const report = running.then(() => check(given));
  running = report.catch(() => undefined);
  return report;
}
