// A session played in the page, as referee session plays one (README, "How a roll is made"): a
// secret of 32 bytes from the browser's random source and its SHA-256 as the commitment; the
// players' words chained, each addition over the digest of those before it; each roll's state
// the first 8 bytes of HMAC-SHA256 keyed with the secret. The hashes are the browser's own (Web
// Crypto); the check's module lays out what they hash and makes each line as referee makes it.
// The session lives in the store (logstore.ts): a reload finds its secret, number and words again.

import type { CheckModule, PressRecord } from "./module";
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
const refusal = (message: string): PressRecord => ({ fields: [], message, error: null, announcement: null, draws: [] });

export async function startSession(store: Store, check: Check): Promise<SessionState | undefined> {
  const secret = testSecret ?? check.hex(crypto.getRandomValues(new Uint8Array(32)));
  testSecret = undefined;
  const state: SessionState = {
    secret,
    commitment: await check.sha256(secret),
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
    const problem = module.wordsLine(before.commitment, number, count, words, 0).problem;
    if (problem !== undefined) return problem;
    const digest = await check.sha256(module.wordsMessage(before.digest, check.hex(encoder.encode(words))));
    const after = { ...before, number, words: [...before.words, words], digest };
    const entry = await store.advance(before, after, (logNumber) => {
      const made = module.wordsLine(before.commitment, number, count, words, logNumber);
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
): Promise<PressRecord | undefined> {
  try {
    for (let attempt = 0; attempt < attempts; ++attempt) {
      const before = await inPlay(store);
      if (before === undefined) return undefined;
      if (before.words.length === 0)
        return refusal("A session is in play, and no roll is made before the players' first words: add their words in the roll log's session, then press again.");
      const number = before.number + 1;
      let key = keys.get(before.secret);
      if (key === undefined) {
        key = crypto.subtle.importKey("raw", check.bytes(before.secret), { name: "HMAC", hash: "SHA-256" }, false, ["sign"]);
        keys.set(before.secret, key);
      }
      const mac = new DataView(await crypto.subtle.sign("HMAC", await key, check.bytes(module.rollMessage(before.digest, number, ""))));
      const state = mac.getBigUint64(0).toString(); // the first 8 bytes, big-endian
      let record: PressRecord | undefined;
      const entry = await store.advance(before, { ...before, number }, (logNumber) => {
        const press = module.sessionPress(tool.index, inputs, state, before.commitment, number, before.words.length, before.digest, "", logNumber);
        record = press.record;
        return {
          time: Date.now(),
          tool: tool.name,
          inputs,
          record: press.record,
          words: null,
          session: { number, line: press.entry.line, chat: press.entry.chat, inputs: press.entry.inputs },
        };
      });
      if (entry !== undefined) return record;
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
