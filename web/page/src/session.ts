// The "Check a session" view: the secret that a referee revealed after play and the session's
// JSON lines, checked as referee verify checks them. The check itself (check.ts, with its own
// module) is loaded the first time the view is opened. Nothing leaves the page.

import { announce } from "./announce";

// check.js, a bundle of its own beside the page (web/build.mjs), loaded once; tried again after a
// failure (offline before the service worker had kept it, say).
type Check = typeof import("./check");
let check: Promise<Check> | undefined;
export function loadCheck(): Promise<Check> {
  check ??= import("./check.js").catch((error: unknown) => {
    check = undefined;
    throw error;
  });
  return check;
}

// Wires the view at once; a check asked for before its module is there waits for it.
export function startSessionCheck(): void {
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

  const run = async () => {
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
    let checker: Check;
    try {
      checker = await loadCheck();
      await checker.loadCheckModule();
    } catch {
      refuse("The check could not be loaded. Connect to the network, then check again.", secret);
      return;
    }
    const result = await checker.checkSession(text, lines.value);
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
    void run();
  });
  file.addEventListener("change", async () => {
    const chosen = file.files?.[0];
    if (!chosen) return;
    lines.value = await chosen.text();
    if (secret.value.trim() !== "") await run();
    else announce(`${chosen.name} opened. Paste the secret, then check.`);
  });
}
