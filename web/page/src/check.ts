// The check of a session, bundled apart from the page (check.js) with its own module
// (referee-check.mjs + referee-check.wasm): the page loads it only when the "Check a session" view
// is opened, so that the tools load without the JSON reader and the verdicts. The module reads
// each line and makes each roll again; the browser's own crypto (Web Crypto) hashes the secret
// and computes each roll's HMAC in between.

import createCheckModule from "referee-check-module";
import type { CheckModule, SessionMessage, SessionReport } from "./module";
import { read, withTexts, type ModuleMemory } from "./wasm";

// The check's module as the Emscripten glue gives it: plain C functions
// (web/module/CheckBindings.cpp) that answer in JSON (wasm.ts).
interface CheckExports extends ModuleMemory {
  _session_messages(lines: number): number;
  _check_session(lines: number, secretHash: number, macLines: number): number;
}

function wrap(module: CheckExports): CheckModule {
  return {
    sessionMessages: (lines) =>
      withTexts(module, [lines], ([text]) => read<SessionMessage[]>(module, module._session_messages(text))),
    // The HMACs go in one a line.
    checkSession: (lines, secretHash, macs) =>
      withTexts(module, [lines, secretHash, macs.join("\n")], ([text, hash, macLines]) =>
        read<SessionReport>(module, module._check_session(text, hash, macLines)),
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

const hex = (bytes: ArrayBuffer): string =>
  Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, "0")).join("");

const bytes = (text: string): Uint8Array<ArrayBuffer> =>
  new Uint8Array(text.match(/../g)?.map((pair) => parseInt(pair, 16)) ?? []);

// The verdicts of referee verify for the lines with that secret (64 hexadecimal digits).
export async function checkSession(secretHex: string, lines: string): Promise<SessionReport> {
  const module = await loadCheckModule();
  const secret = bytes(secretHex);
  const key = await crypto.subtle.importKey("raw", secret, { name: "HMAC", hash: "SHA-256" }, false, ["sign"]);
  const secretHash = hex(await crypto.subtle.digest("SHA-256", secret));
  const macs = await Promise.all(
    module.sessionMessages(lines).map(async ({ message }) => hex(await crypto.subtle.sign("HMAC", key, bytes(message)))),
  );
  return module.checkSession(lines, secretHash, macs);
}
