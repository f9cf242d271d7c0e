// The message box: a modal <dialog> with its title (the windows' "Project1"), the stop (16) or
// information (64) icon and one OK button. showMessage resolves once the user has dismissed it, so a handler
// that awaits it goes on only then, as a handler waits on a modal box on the desktop. The focus
// goes back to the control that had it, once the page around the box is usable again.

import { silence } from "./announce";
import { isTab } from "./keys";

export const enum MessageStyle {
  Stop = 16,
  Information = 64,
}

let dialog: HTMLDialogElement | undefined;

function build(): HTMLDialogElement {
  const box = document.createElement("dialog");
  box.className = "message-box";
  // An alert dialog named by its title. The buttons' group is named by the title and the text: a
  // screen reader that takes the focus into the box after the box's first words, and speaks
  // neither the box's name nor its description, still speaks the group and so the message, as it
  // speaks a message box on the desktop.
  box.setAttribute("role", "alertdialog");
  box.setAttribute("aria-labelledby", "message-title");
  box.innerHTML = `
    <form method="dialog">
      <h2 class="title" id="message-title"></h2>
      <div class="body">
        <span class="icon" aria-hidden="true"></span>
        <p class="text" id="message-text"></p>
      </div>
      <div class="buttons" role="group" aria-labelledby="message-title message-text"><button value="ok" autofocus>OK</button></div>
    </form>`;
  keepTabIn(box);
  document.body.append(box);
  return box;
}

// Tab and Shift+Tab go round a box's buttons and stay on them: some engines would otherwise let
// the focus onto the box itself, or out to the browser's own controls.
export function keepTabIn(box: HTMLDialogElement): void {
  box.addEventListener("keydown", (event) => {
    if (!isTab(event) || event.altKey || event.ctrlKey || event.metaKey) return;
    const buttons = [...box.querySelectorAll("button")];
    const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
    const step = event.shiftKey ? buttons.length - 1 : 1;
    event.preventDefault();
    buttons[at < 0 ? 0 : (at + step) % buttons.length]!.focus();
  });
}

export function showMessage(title: string, text: string, style: MessageStyle): Promise<void> {
  dialog ??= build();
  const box = dialog;
  box.querySelector(".title")!.textContent = title;
  box.dataset.style = style === MessageStyle.Stop ? "stop" : "information";
  box.querySelector(".icon")!.textContent = style === MessageStyle.Stop ? "✖" : "i";
  box.querySelector(".text")!.textContent = text;
  const opener = document.activeElement as HTMLElement | null;
  silence();
  return new Promise((resolve) => {
    // OK or Escape: the focus goes back while the box still stands (no longer modal, for one
    // moment), so that a screen reader, which speaks no focus that follows a control gone from
    // the page, speaks the control; then the box goes. The box leaves the accessibility tree
    // first, while the focus is still in it: an engine that announces a dialog's end as a
    // window's does so then, before the focus comes back, and never after it (a window gone
    // after the focus came back leaves a screen reader with no focus), and no engine shows a
    // screen reader the box again in its last moment.
    const dismiss = (event: Event) => {
      event.preventDefault();
      box.removeEventListener("submit", dismiss);
      box.removeEventListener("cancel", dismiss);
      box.setAttribute("aria-hidden", "true");
      box.close();
      box.show();
      opener?.focus();
      setTimeout(() => {
        box.close();
        box.removeAttribute("aria-hidden");
        resolve();
      }, 50);
    };
    box.addEventListener("submit", dismiss);
    box.addEventListener("cancel", dismiss);
    box.showModal();
  });
}
