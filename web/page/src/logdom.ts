// The small pieces the log's view is made of (log.ts, sessionview.ts): elements, buttons, times,
// the clipboard, a file to save and a question before a change that cannot be undone.

import { keepTabIn } from "./dialog";

// An element with its properties and children.
export function el<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  properties: Partial<HTMLElementTagNameMap[K]> = {},
  ...children: (Node | string)[]
): HTMLElementTagNameMap[K] {
  const element = Object.assign(document.createElement(tag), properties);
  element.append(...children);
  return element;
}

// A button whose name is its caption and, for a screen reader, what it acts on ("Copy roll 7").
export function button(caption: string, of: string, action: () => void | Promise<void>): HTMLButtonElement {
  const made = el("button", { type: "button" }, caption);
  if (of !== "") made.append(el("span", { className: "visually-hidden" }, ` ${of}`));
  made.addEventListener("click", () => void action());
  return made;
}

// The button of the step a view asks for first.
export const primary = (made: HTMLButtonElement) => Object.assign(made, { className: "primary" });

// A time of the log as this browser's language writes it: the time alone for today's.
const today = (time: number) => new Date(time).toDateString() === new Date().toDateString();
export const when = (time: number) =>
  el(
    "time",
    { dateTime: new Date(time).toISOString() },
    new Date(time).toLocaleString(undefined, today(time) ? { timeStyle: "medium" } : { dateStyle: "medium", timeStyle: "medium" }),
  );

// A row of a definition list.
export const row = (term: string, ...description: (Node | string)[]) => [el("dt", {}, term), el("dd", {}, ...description)];

// Puts text on the clipboard: whether it could.
export async function copyText(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    // Without the clipboard's interface (a page not served over https): the selection's copy.
    const area = el("textarea", { value: text, readOnly: true, className: "visually-hidden" });
    const focused = document.activeElement as HTMLElement | null;
    document.body.append(area);
    area.select();
    const copied = document.execCommand("copy");
    area.remove();
    focused?.focus();
    return copied;
  }
}

// Text offered as a file to save, of that name.
export function download(text: string, file: string): void {
  const link = el("a", { href: URL.createObjectURL(new Blob([text], { type: "application/jsonl" })), download: file });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

// Asks before a change that cannot be undone: true for yes. The focus starts on the answer
// that changes nothing, and Escape gives it. Built as the message box is (dialog.ts): the box is
// named by its question, and the buttons' group by the question and what it means, so that a
// screen reader that speaks the group rather than the box still speaks the question.
export function confirm(question: string, meaning: string, yes: string): Promise<boolean> {
  const box = el("dialog", { className: "message-box confirm" });
  box.setAttribute("role", "alertdialog");
  box.setAttribute("aria-labelledby", "confirm-title");
  const no = el("button", { type: "button", autofocus: true }, "Cancel");
  const agree = el("button", { type: "button" }, yes);
  const buttons = el("div", { className: "buttons" }, agree, no);
  buttons.setAttribute("role", "group");
  buttons.setAttribute("aria-labelledby", "confirm-title confirm-text");
  box.append(
    el("h2", { className: "title", id: "confirm-title" }, question),
    el("div", { className: "body" }, el("p", { className: "text", id: "confirm-text" }, meaning)),
    buttons,
  );
  keepTabIn(box);
  const opener = document.activeElement as HTMLElement | null;
  document.body.append(box);
  return new Promise((resolve) => {
    const answer = (given: boolean) => {
      box.close();
      box.remove();
      opener?.focus();
      resolve(given);
    };
    agree.addEventListener("click", () => answer(true));
    no.addEventListener("click", () => answer(false));
    box.addEventListener("cancel", (event) => {
      event.preventDefault();
      answer(false);
    });
    box.showModal();
  });
}


export const linesCount = (count: number) => `${count.toLocaleString("en")} JSON line${count === 1 ? "" : "s"}`;
