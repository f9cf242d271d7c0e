// A session played in the page, as referee session plays one (README, "How a roll is made"): a
// chained session (format 3), with a secret of 32 bytes from the browser's random source and the
// SHA-256 of its commitment message as the commitment; every line after the head, the digest of
// the one before; the players' words chained, each addition over the digest of those before it;
// each roll's state the first 8 bytes of HMAC-SHA256 keyed with the secret, from its head and its
// call. The hashes are the browser's own (Web Crypto); the check's module lays out what they hash
// and makes each line as referee makes it. The session lives in the store (logstore.ts): a reload
// finds its secret, number, words and head again. A session of format 2, started by an earlier
// page, goes on in its format (no head).

import type { CheckModule, PressRecord } from "./module";
import type { SessionRecord } from "./windows";
import { noteSessionInPlay } from "./inplay";
import type { Entry, SessionState, Store } from "./logstore";

type Check = typeof import("./check");

// True only in the test build of the page (web/build.mjs --tests).
declare const REFEREE_TEST_HOOKS: boolean;

// The secret of the next session started, set by a test (test build only).
let testSecret: string | undefined;
export const testHooks = REFEREE_TEST_HOOKS
  ? {
      setNextSecret(hex: string): void {
        testSecret = hex;
      },
    }
  : undefined;

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// How often a change is tried again when another tab has moved the session on meanwhile.
const attempts = 8;

// A message for the window in place of a result: the press is not rolled.
const refusal = (message: string): SessionRecord => ({ fields: [], message, error: null, announcement: null, draws: [], refused: true });

// What the next roll of the session is: the call of the player who asked for it, as they wrote
// it ("" for none), and whether only the referee sees it. The session's panel sets it; the roll
// takes the call, once.
export const nextRoll = { call: "", hidden: false };

export async function startSession(store: Store, check: Check, module: CheckModule): Promise<SessionState | undefined> {
  const secret = testSecret ?? check.hex(crypto.getRandomValues(new Uint8Array(32)));
  testSecret = undefined;
  const commitment = await check.sha256(module.commitmentMessage(secret));
  const state: SessionState = {
    secret,
    commitment,
    head: commitment,
    number: 0,
    words: [],
    digest: "00".repeat(32),
    revealed: false,
    started: Date.now(),
  };
  if (!(await store.startSession(state))) return undefined;
  noteSessionInPlay(true);
  return state;
}

// The session in play, or undefined (and the note of one mended).
async function inPlay(store: Store): Promise<SessionState | undefined> {
  const state = await store.session();
  const playing = state !== undefined && !state.revealed;
  noteSessionInPlay(playing);
  return playing ? state : undefined;
}

// Adds the players' words to the session in play: gives their entry in the log, or why they are
// refused.
export async function addWords(store: Store, check: Check, module: CheckModule, given: string): Promise<Entry | string> {
  // As their UTF-8 bytes are chained: a lone surrogate, which has no UTF-8, is U+FFFD.
  const words = decoder.decode(encoder.encode(given));
  // A text stops at its first U+0000 on its way into the module: referee's words for it here.
  const nul = [...words].indexOf("\0");
  if (nul >= 0) return `The players' words: character ${nul + 1} is U+0000, a control character: give the words on one line.`;
  for (let attempt = 0; attempt < attempts; ++attempt) {
    const before = await inPlay(store);
    if (before === undefined) return "No session is in play: start one first.";
    const number = before.number + 1;
    const count = before.words.length + 1;
    const head = before.head ?? "";
    const trial = module.wordsLine(before.commitment, number, count, words, 0, head);
    if (trial.problem !== undefined) return trial.problem;
    const digest = await check.sha256(module.wordsMessage(before.digest, check.hex(encoder.encode(words))));
    const after = { ...before, number, words: [...before.words, words], digest };
    if (before.head !== undefined) after.head = await check.sha256(module.lineMessage(trial.line!));
    const entry = await store.advance(before, after, (logNumber) => {
      const made = module.wordsLine(before.commitment, number, count, words, logNumber, head);
      return {
        time: Date.now(),
        tool: "",
        inputs: [],
        record: null,
        words,
        session: { number, line: made.line!, chat: made.chat!, inputs: [] },
      };
    });
    if (entry !== undefined) return entry;
  }
  return "The session kept changing in another tab: add the words again.";
}

// The HMAC keys of the sessions' secrets, made once each.
const keys = new Map<string, Promise<CryptoKey>>();

// A press of a tool (its place in the module's tables, its inputs) rolled in the session in play,
// kept with its number, line and entry in one change of the store: the record for its window, a
// message in place of a result when it cannot be rolled, or undefined when no session is in play.
export async function sessionPress(
  store: Store,
  check: Check,
  module: CheckModule,
  tool: { index: number; name: string },
  inputs: (string | number)[],
): Promise<SessionRecord | undefined> {
  try {
    for (let attempt = 0; attempt < attempts; ++attempt) {
      const before = await inPlay(store);
      if (before === undefined) return undefined;
      if (before.words.length === 0)
        return refusal("A session is in play, and no roll is made before the players' first words: add their words in the roll log's session, then press again.");
      const number = before.number + 1;
      const head = before.head ?? "";
      const call = before.head === undefined ? "" : nextRoll.call;
      const hidden = before.head !== undefined && nextRoll.hidden;
      if (call !== "") {
        const problem = module.callProblem(call, number, head);
        if (problem !== "") return refusal(problem);
      }
      let key = keys.get(before.secret);
      if (key === undefined) {
        key = crypto.subtle.importKey("raw", check.bytes(before.secret), { name: "HMAC", hash: "SHA-256" }, false, ["sign"]);
        keys.set(before.secret, key);
      }
      const mac = new DataView(await crypto.subtle.sign("HMAC", await key, check.bytes(module.rollMessage(before.digest, number, call, head))));
      const state = mac.getBigUint64(0).toString(); // the first 8 bytes, big-endian
      const roll = (logNumber: number) =>
        module.sessionPress(tool.index, inputs, state, before.commitment, number, before.words.length, before.digest, call, logNumber, head, hidden);
      // Chained: the line's digest is the next head; a hidden roll's line for the players holds
      // the digest of its full line, and the chain goes on from that line's.
      const after: SessionState = { ...before, number };
      let shown: string | undefined;
      let headText = "";
      if (before.head !== undefined) {
        const trial = roll(0);
        const full = await check.sha256(module.lineMessage(trial.entry.line));
        shown = trial.shown?.replace("0".repeat(64), full);
        after.head = shown === undefined ? full : await check.sha256(module.lineMessage(shown));
        headText = ` · ${module.headText(number, after.head)}`; // players call from the chat
      }
      let record: PressRecord | undefined;
      const entry = await store.advance(before, after, (logNumber) => {
        const press = roll(logNumber);
        record = press.record;
        return {
          time: Date.now(),
          tool: tool.name,
          inputs,
          record: press.record,
          words: null,
          session: { number, line: press.entry.line, shown, chat: press.entry.chat + headText, inputs: press.entry.inputs },
        };
      });
      if (entry !== undefined) {
        nextRoll.call = "";
        return record;
      }
    }
    return refusal("The session kept changing in another tab: press again.");
  } catch (error) {
    const why = (error instanceof Error ? error.message : String(error)).replace(/[^.]$/, "$&.");
    return refusal(`This roll could not be kept in the session, so none was made. ${why} Press again once the browser can keep it.`);
  }
}

// Reveals the session in play: gives it with its secret, or undefined when none is in play.
export async function reveal(store: Store): Promise<SessionState | undefined> {
  const revealed = await store.reveal();
  noteSessionInPlay(false);
  return revealed;
}
