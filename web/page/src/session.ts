// The "Check a session" view: the secret that a referee revealed after play and the session's
// JSON lines, checked as referee verify checks them. The module reads each line and makes each
// roll again; the browser's own crypto (Web Crypto) hashes the secret and computes each roll's
// HMAC in between. Nothing leaves the page.

import { announce } from "./announce";
import type { RefereeModule, SessionReport } from "./module";

const hex = (bytes: ArrayBuffer): string =>
  Array.from(new Uint8Array(bytes), (byte) => byte.toString(16).padStart(2, "0")).join("");

const bytes = (text: string): Uint8Array<ArrayBuffer> =>
  new Uint8Array(text.match(/../g)?.map((pair) => parseInt(pair, 16)) ?? []);

// The verdicts of referee verify for the lines with that secret (64 hexadecimal digits).
export async function checkSession(module: RefereeModule, secretHex: string, lines: string): Promise<SessionReport> {
  const secret = bytes(secretHex);
  const key = await crypto.subtle.importKey("raw", secret, { name: "HMAC", hash: "SHA-256" }, false, ["sign"]);
  const secretHash = hex(await crypto.subtle.digest("SHA-256", secret));
  const macs = await Promise.all(
    module.sessionMessages(lines).map(async ({ message }) => hex(await crypto.subtle.sign("HMAC", key, bytes(message)))),
  );
  return module.checkSession(lines, secretHash, macs);
}

// Wires the view at once; a check asked for before the cores are there waits for them.
export function startSessionCheck(loading: Promise<RefereeModule>): void {
  const form = document.getElementById("check-form") as HTMLFormElement;
  const secret = document.getElementById("check-secret") as HTMLInputElement;
  const secretError = document.getElementById("check-secret-error")!;
  const lines = document.getElementById("check-lines") as HTMLTextAreaElement;
  const file = document.getElementById("check-file") as HTMLInputElement;
  const report = document.getElementById("check-report")!;
  const summary = document.getElementById("check-summary")!;
  const verdicts = document.getElementById("check-verdicts")!;

  const refuse = (message: string, field: HTMLElement) => {
    secretError.textContent = message;
    secretError.hidden = false;
    secret.setAttribute("aria-invalid", "true");
    report.hidden = true;
    field.focus();
    announce(message);
  };

  const check = async () => {
    const text = secret.value.trim();
    if (!/^[0-9a-fA-F]{64}$/.test(text)) {
      refuse(
        `The secret must be 64 hexadecimal digits (256 bits), as session reveal printed it; this one has ${text.length} characters.`,
        secret,
      );
      return;
    }
    if (!globalThis.crypto?.subtle) {
      refuse("This browser gives the page no crypto here: open the page over https, or from this computer.", secret);
      return;
    }
    secretError.hidden = true;
    secret.removeAttribute("aria-invalid");
    const result = await checkSession(await loading, text, lines.value);
    summary.replaceChildren(...result.summary.map((line) => Object.assign(document.createElement("p"), { textContent: line })));
    summary.className = result.holds ? "holds" : "fails";
    verdicts.replaceChildren(
      ...result.verdicts.map((line) =>
        Object.assign(document.createElement("li"), { textContent: line, className: line.endsWith(": holds") ? "holds" : "fails" }),
      ),
    );
    report.hidden = false;
    announce(result.summary.join(" "));
  };

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    void check();
  });
  file.addEventListener("change", async () => {
    const chosen = file.files?.[0];
    if (!chosen) return;
    lines.value = await chosen.text();
    if (secret.value.trim() !== "") await check();
    else announce(`${chosen.name} opened. Paste the secret, then check.`);
  });
}
