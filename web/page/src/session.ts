// The "Check a session" view: the secret that a referee revealed after play, what the players
// kept (the commitment posted before play and the words they gave) and the session's JSON
// lines, checked as referee verify checks them. The check itself (check.ts, with its own module)
// is loaded the first time the view is opened. Nothing leaves the page.

import { announce } from "./announce";
import type { SessionReport } from "./module";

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

// The players' words as they kept them: a line for each time they gave words, in order. Blank
// lines are no words; a line's spaces are its own.
function wordsOf(text: string): string[] {
  return text
    .split("\n")
    .map((line) => line.replace(/\r$/, ""))
    .filter((line) => /[^ \t]/.test(line));
}

// A key's text is left out when it holds nothing but what referee verify trims around a key.
const isBlank = (text: string) => /^[ \t\r\n]*$/.test(text);

// A line of the report as a paragraph or list item.
function reportLine(tag: "p" | "li", text: string): HTMLElement {
  return Object.assign(document.createElement(tag), { textContent: text });
}

// The look of the summary for each verdict of the session.
const looks = { holds: "holds", unconfirmed: "unconfirmed", "does not hold": "fails" } as const;

// Wires the view at once; a check asked for before its module is there waits for it.
export function startSessionCheck(): void {
  const form = document.getElementById("check-form") as HTMLFormElement;
  const secret = document.getElementById("check-secret") as HTMLInputElement;
  const commitment = document.getElementById("check-commitment") as HTMLInputElement;
  const players = document.getElementById("check-players") as HTMLTextAreaElement;
  const calls = document.getElementById("check-calls") as HTMLTextAreaElement;
  const lines = document.getElementById("check-lines") as HTMLTextAreaElement;
  const file = document.getElementById("check-file") as HTMLInputElement;
  const failure = document.getElementById("check-failure")!;
  const report = document.getElementById("check-report")!;
  const summary = document.getElementById("check-summary")!;
  const verdicts = document.getElementById("check-verdicts")!;
  const keys = [
    { field: secret, error: document.getElementById("check-secret-error")!, name: "secret", given: "revealed it after play" },
    { field: commitment, error: document.getElementById("check-commitment-error")!, name: "commitment", given: "posted it before play" },
  ];
  const encoder = new TextEncoder();
  // The file last opened: its bytes are checked as they are, for as long as the lines shown are
  // its text (a text area holds no byte that is not UTF-8, and makes every line end a line feed).
  let opened: { bytes: Uint8Array; text: string } | undefined;
  // Each check counts up; one that a later check has overtaken while it waited shows nothing.
  let checks = 0;
  // A new check hides the report of the last, so that the report shown is always the current one.
  const begin = () => {
    report.hidden = true;
    return ++checks;
  };

  const fail = (message: string) => {
    failure.textContent = message;
    failure.hidden = false;
    report.hidden = true;
    announce(message);
  };

  const run = async (check = begin()) => {
    failure.hidden = true;
    if (!globalThis.crypto?.subtle) {
      fail("This browser gives the page no crypto here: open the page over https, or from this computer.");
      return;
    }
    let checker: Check;
    try {
      checker = await loadCheck();
      await checker.loadCheckModule();
    } catch {
      if (check === checks) fail("The check could not be loaded. Connect to the network, then check again.");
      return;
    }
    if (check !== checks) return;
    // The secret, and the commitment when one is given, as referee verify reads them.
    const read: (string | null)[] = [];
    const problems: string[] = [];
    let first: HTMLElement | undefined;
    for (const { field, error, name, given: shared } of keys) {
      const given = field === secret || !isBlank(field.value);
      const key = given ? await checker.readKey(field.value) : { hex: undefined, problem: undefined };
      read.push(key.hex ?? null);
      const problem =
        key.problem === undefined
          ? undefined
          : `The ${name} must be 64 hexadecimal digits (256 bits), as the referee ${shared}; ${key.problem}.`;
      error.textContent = problem ?? "";
      error.hidden = problem === undefined;
      if (problem === undefined) {
        field.removeAttribute("aria-invalid");
        continue;
      }
      field.setAttribute("aria-invalid", "true");
      problems.push(problem);
      first ??= field;
    }
    if (check !== checks) return;
    if (first !== undefined) {
      first.focus();
      announce(problems.join(" "));
      return;
    }
    const words = wordsOf(players.value);
    const called = wordsOf(calls.value);
    let result: SessionReport;
    try {
      result = await checker.checkSession({
        secret: read[0]!,
        commitment: read[1],
        players: words.length > 0 ? words : null,
        calls: called.length > 0 ? called : null,
        lines: opened?.text === lines.value ? opened.bytes : encoder.encode(lines.value),
      });
    } catch (error) {
      if (check === checks) fail(`The check failed: ${error instanceof Error ? error.message : String(error)}`);
      return;
    }
    if (check !== checks) return;
    summary.replaceChildren(...result.summary.map((line) => reportLine("p", line)));
    summary.className = looks[result.verdict];
    verdicts.replaceChildren(
      ...result.verdicts.map((line) => Object.assign(reportLine("li", line), { className: line.endsWith(": holds") ? "holds" : "fails" })),
    );
    report.hidden = false;
    // The verdict, below the form, comes into sight and takes the focus: on a phone the form
    // fills the screen, and a screen reader reads the report's summary from there.
    report.scrollIntoView({ block: "nearest" });
    report.focus({ preventScroll: true });
    announce(result.summary.join(" "));
  };

  form.addEventListener("submit", (event) => {
    event.preventDefault();
    void run();
  });
  file.addEventListener("change", async () => {
    const chosen = file.files?.[0];
    if (!chosen) return;
    const check = begin();
    const bytes = new Uint8Array(await chosen.arrayBuffer());
    lines.value = new TextDecoder().decode(bytes);
    opened = { bytes, text: lines.value };
    if (check !== checks) return;
    if (secret.value.trim() !== "") await run(check);
    else announce(`${chosen.name} opened. Paste the secret, then check.`);
  });
}
