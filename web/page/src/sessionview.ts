// The session panel of the roll log's view: start a session and post its commitment, add the
// players' words, copy or save the session's lines, reveal the secret; the session itself is
// sessionplay.ts's. It asks the log (host) for the store, the check's module, its turn among the
// log's changes, and a word on screen and aloud.

import type { CheckModule } from "./module";
import type { Entry, SessionState, Store } from "./logstore";
import { button, confirm, copyText, download, el, linesCount, primary, when } from "./logdom";
import { addWords, nextRoll, reveal, startSession } from "./sessionplay";

type Check = typeof import("./check");

export interface SessionHost {
  store: Promise<Store>;
  checker(): Promise<{ check: Check; module: CheckModule }>;
  // Runs work in its turn among the log's changes.
  inTurn<T>(work: () => Promise<T>): Promise<T>;
  // The log's entries shown again, with what the session has added.
  entriesChanged(): Promise<void>;
  // Says a thing done, on screen and aloud; or aloud only.
  tell(text: string): void;
  announce(text: string): void;
}

// The panel's contents made again from the session as it stands, the focus on the control of
// that caption or id, when one is given.
export function sessionView(panel: HTMLElement, host: SessionHost): (focus?: string) => Promise<void> {
  const copy = async (text: string, done: string) =>
    host.tell((await copyText(text)) ? done : "The browser did not let the page copy: save the lines instead.");

  // A key shown whole, with a button that copies it. The button's description is the key in
  // groups of four, so that a screen reader speaks it whole as the focus comes to the button,
  // where a player compares it with what they kept (one 64-letter word is spoken as nothing).
  function keyRow(label: string, hex: string, what: string): HTMLElement {
    const copying = button(`Copy the ${what}`, "", () => copy(hex, `Copied the ${what}.`));
    copying.setAttribute("aria-description", `${what}: ${hex.match(/.{1,4}/g)!.join(" ")}`);
    return el("div", { className: "key" }, el("p", {}, `${label}:`), el("p", { className: "hex" }, el("code", {}, hex)), copying);
  }

  function wordsList(state: SessionState): HTMLElement[] {
    if (state.words.length === 0) return [el("p", {}, "No words yet: no roll is made before the players' first words.")];
    return [el("p", {}, "The players' words, in the order given:"), el("ol", { className: "words" }, ...state.words.map((words) => el("li", {}, words)))];
  }

  async function render(focus?: string): Promise<void> {
    const store = await host.store;
    const title = el("h3", { id: "log-session-title" }, "Session");
    let state: SessionState | undefined;
    try {
      state = await store.session();
    } catch {
      panel.replaceChildren(title, el("p", {}, "A session needs the browser's storage, which this page does not have here."));
      return;
    }
    const linesButtons = [
      button("Copy the session's lines", "", copySessionLines),
      button("Save the session's lines", "", saveSessionLines),
    ];
    if (state === undefined) {
      show(
        focus,
        title,
        el(
          "p",
          {},
          "A session lets the players check every roll afterwards: the page commits to a secret now, the players' words decide the rolls with it, and the secret is revealed after play. While a session is in play, every roll of the tools is one of its rolls.",
        ),
        el("div", { className: "actions" }, primary(button("Start a session", "", begin))),
      );
    } else if (!state.revealed) {
      const field = el("input", { id: "log-words", className: "field", type: "text", autocomplete: "off", spellcheck: false });
      field.setAttribute("aria-describedby", "log-words-error");
      const error = el("p", { className: "error", id: "log-words-error", hidden: true });
      const form = el(
        "form",
        { className: "words-form" },
        el("label", { htmlFor: "log-words" }, "The players' words"),
        el("div", { className: "inline" }, field, el("button", { type: "submit", className: "primary" }, "Add the words")),
        error,
      );
      form.addEventListener("submit", (event) => {
        event.preventDefault();
        void giveWords(field, error);
      });
      show(
        focus,
        title,
        el("p", {}, "In play since ", when(state.started), `. Rolls and words so far: ${state.number}.`),
        keyRow("Its commitment, to post before play", state.commitment, "commitment"),
        el("p", { className: "warning" }, "Whoever can use this browser profile can read the secret and foresee the rolls until it is revealed."),
        ...wordsList(state),
        form,
        ...(state.head === undefined ? [] : await nextRollControls(state, state.head)),
        el("div", { className: "actions" }, ...linesButtons, button("Reveal the secret…", "", revealSecret)),
      );
    } else {
      show(
        focus,
        title,
        el(
          "p",
          {},
          "Revealed: no roll is made in it any more. Post its secret and its lines; the players check them in this page's Check a session.",
        ),
        keyRow("Its secret", state.secret, "secret"),
        keyRow("Its commitment", state.commitment, "commitment"),
        ...wordsList(state),
        el("div", { className: "actions" }, ...linesButtons, button("Start a new session…", "", begin)),
      );
    }
  }

  // The panel's new contents, the focus on the control of that caption or id. The control that had
  // the focus stays, unseen, with no id and out of the tab order, for a moment after the new
  // one has it. Removed at once, it left Orca in Firefox (which tells a removal in the same update
  // before a focus) to move its own focus on to the next control in silence, then to take the
  // page's focus there as nothing new: it said nothing and stayed in browse mode, where the keys
  // typed meant for the field are its own.
  function show(focus: string | undefined, ...children: HTMLElement[]): void {
    const had = [...panel.children].find((child) => child.contains(document.activeElement)) as HTMLElement | undefined;
    if (focus === undefined || had === undefined) {
      panel.replaceChildren(...children);
    } else {
      for (const named of [had, ...had.querySelectorAll("[id]")]) named.removeAttribute("id");
      for (const control of had.querySelectorAll<HTMLElement>("button, input, a")) control.tabIndex = -1;
      // Out of sight and of the layout by its opacity and height alone, and left where it is:
      // moved, or taken out of the flow, it would be removed and added again.
      Object.assign(had.style, { opacity: "0", height: "0", margin: "0", pointerEvents: "none" });
      for (const old of [...panel.children]) if (old !== had) old.remove();
      panel.prepend(...children);
    }
    if (focus !== undefined)
      children
        .flatMap((child) => [child, ...child.querySelectorAll<HTMLElement>("*")])
        .find((control) => control.matches("button, input") && (control.textContent === focus || control.id === focus))
        ?.focus();
    if (had !== undefined) setTimeout(() => had.remove(), 500);
  }

  // A chained session's head, for the players to call with, and what the next roll is: the call
  // of the player who asked for it, pasted as they wrote it, and whether only the referee sees it.
  async function nextRollControls(state: SessionState, head: string): Promise<HTMLElement[]> {
    const headText = (await host.checker()).module.headText(state.number, head);
    const call = el("input", { id: "log-call", className: "field", type: "text", autocomplete: "off", spellcheck: false, value: nextRoll.call });
    call.setAttribute("aria-describedby", "log-call-hint");
    call.addEventListener("input", () => (nextRoll.call = call.value));
    const hidden = el("input", { id: "log-hidden", type: "checkbox", checked: nextRoll.hidden });
    hidden.addEventListener("change", () => (nextRoll.hidden = hidden.checked));
    return [
      el(
        "div",
        { className: "key" },
        el("p", {}, "Where the log is, for the players' calls:"),
        el("p", { className: "hex" }, el("code", {}, headText)),
        button("Copy the head", "", () => copy(headText, "Copied the head for the chat.")),
      ),
      el("label", { htmlFor: "log-call" }, "The next roll's call, as the player wrote it (optional)"),
      call,
      el(
        "p",
        { className: "hint", id: "log-call-hint" },
        `A player calls with the head and their words, as in ${headText} fire at the bridge. The next roll of a tool answers it; a call after an older head is refused, and the player calls again.`,
      ),
      el("label", { className: "check" }, hidden, " Hide the next rolls: only you see them, the players see that you rolled"),
    ];
  }

  async function begin(): Promise<void> {
    const store = await host.store;
    const now = await store.session().catch(() => undefined);
    if (now?.revealed && !(await confirm("Start a new session?", "The revealed one's secret and lines are forgotten here: save its lines first.", "Start a new session")))
      return;
    let state;
    try {
      const { check, module } = await host.checker();
      state = await startSession(store, check, module);
    } catch (error) {
      host.tell(`No session was started: ${error instanceof Error ? error.message : String(error)}`);
      return;
    }
    await render("log-words");
    host.tell(state ? "A session is in play. Post its commitment before play, then add the players' words." : "A session is in play already.");
  }

  async function giveWords(field: HTMLInputElement, error: HTMLElement): Promise<void> {
    const store = await host.store;
    let given: Entry | string;
    try {
      const { check, module } = await host.checker();
      given = await host.inTurn(() => addWords(store, check, module, field.value));
    } catch (failure) {
      given = `The words were not added: ${failure instanceof Error ? failure.message : String(failure)}`;
    }
    if (typeof given === "string") {
      // Refused: the words stay in their field, to mend.
      error.textContent = given;
      error.hidden = false;
      field.setAttribute("aria-invalid", "true");
      field.focus();
      host.announce(given);
      return;
    }
    await Promise.all([render("log-words"), host.entriesChanged()]);
    host.tell(`The players' words are in the session, number ${given.session!.number}.`);
  }

  async function revealSecret(): Promise<void> {
    if (!(await confirm("Reveal the session's secret?", "The session closes: no roll is made in it after.", "Reveal"))) return;
    const store = await host.store;
    try {
      await host.inTurn(() => reveal(store));
    } catch (error) {
      host.tell(`The session was not revealed: ${error instanceof Error ? error.message : String(error)}`);
      return;
    }
    await render("Copy the secret");
    host.tell("The session is closed, and its secret is shown: post it with the session's lines.");
  }

  async function sessionLines(): Promise<{ lines: string[]; state: SessionState | undefined }> {
    const store = await host.store;
    const state = await store.session();
    return { lines: await store.lines(state?.revealed ?? false), state };
  }

  async function copySessionLines(): Promise<void> {
    const { lines } = await sessionLines();
    await copy(lines.map((line) => `${line}\n`).join(""), `Copied the session's ${linesCount(lines.length)}.`);
  }

  async function saveSessionLines(): Promise<void> {
    const { lines, state } = await sessionLines();
    const file = `session-${state?.commitment.slice(0, 8) ?? "lines"}.jsonl`;
    download(lines.map((line) => `${line}\n`).join(""), file);
    host.tell(`Saved the session's ${linesCount(lines.length)} as ${file}.`);
  }

  return render;
}
