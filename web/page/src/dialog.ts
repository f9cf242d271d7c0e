// The message box: a modal <dialog> titled "Project1" with the stop (16) or information (64)
// icon and one OK button. showMessage resolves once the user has dismissed it, so a handler
// that awaits it goes on only then, as a handler waits on a modal box on the desktop. The focus
// goes back to the control that had it, once the page around the box is usable again.

import { silence } from "./announce";

export const enum MessageStyle {
  Stop = 16,
  Information = 64,
}

let dialog: HTMLDialogElement | undefined;

function build(title: string): HTMLDialogElement {
  const box = document.createElement("dialog");
  box.className = "message-box";
  // An alert dialog: a screen reader speaks its title and text as it opens, as it speaks a
  // message box on the desktop.
  box.setAttribute("role", "alertdialog");
  box.setAttribute("aria-labelledby", "message-title");
  box.setAttribute("aria-describedby", "message-text");
  box.innerHTML = `
    <form method="dialog">
      <h2 class="title" id="message-title"></h2>
      <div class="body">
        <span class="icon" aria-hidden="true"></span>
        <p class="text" id="message-text"></p>
      </div>
      <div class="buttons"><button value="ok" autofocus>OK</button></div>
    </form>`;
  box.querySelector(".title")!.textContent = title;
  // Tab and Shift+Tab go round the box's buttons and stay on them: some engines would otherwise
  // let the focus onto the box itself, or out to the browser's own controls.
  box.addEventListener("keydown", (event) => {
    if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey) return;
    const buttons = [...box.querySelectorAll("button")];
    const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
    const step = event.shiftKey ? buttons.length - 1 : 1;
    event.preventDefault();
    buttons[at < 0 ? 0 : (at + step) % buttons.length]!.focus();
  });
  document.body.append(box);
  return box;
}

export function showMessage(title: string, text: string, style: MessageStyle): Promise<void> {
  dialog ??= build(title);
  const box = dialog;
  box.dataset.style = style === MessageStyle.Stop ? "stop" : "information";
  box.querySelector(".icon")!.textContent = style === MessageStyle.Stop ? "✖" : "i";
  box.querySelector(".text")!.textContent = text;
  const opener = document.activeElement as HTMLElement | null;
  silence();
  return new Promise((resolve) => {
    // OK or Escape: the focus goes back while the box still stands (no longer modal, for one
    // moment), so that a screen reader, which speaks no focus that follows a control gone from
    // the page, speaks the control; then the box goes.
    const dismiss = (event: Event) => {
      event.preventDefault();
      box.removeEventListener("submit", dismiss);
      box.removeEventListener("cancel", dismiss);
      box.close();
      box.show();
      opener?.focus();
      setTimeout(() => {
        box.close();
        resolve();
      }, 50);
    };
    box.addEventListener("submit", dismiss);
    box.addEventListener("cancel", dismiss);
    box.showModal();
  });
}
