// Menu behaviour: a click or Enter on a menu's title opens it, a click on an entry runs the
// entry's handler and closes it; arrow keys move between entries, Escape closes, and Alt with a
// menu's access key opens that menu. Check marks are set by the handlers alone.

import type { DrawnWindow } from "./render";

function entriesOf(list: HTMLElement): HTMLElement[] {
  return [...list.querySelectorAll<HTMLElement>(".menu-entry")];
}

function close(title: HTMLElement): void {
  const list = title.nextElementSibling as HTMLElement | null;
  if (list === null || list.hidden) return;
  list.hidden = true;
  title.setAttribute("aria-expanded", "false");
}

function closeAll(window: DrawnWindow): void {
  for (const title of window.section.querySelectorAll<HTMLElement>(".menu-title")) close(title);
}

function open(window: DrawnWindow, title: HTMLElement, focusFirst: boolean): void {
  closeAll(window);
  const list = title.nextElementSibling as HTMLElement | null;
  if (list === null) return;
  list.hidden = false;
  title.setAttribute("aria-expanded", "true");
  if (focusFirst) entriesOf(list)[0]?.focus();
}

export function wireMenus(window: DrawnWindow, run: (entryName: string) => void): void {
  const titles = [...window.section.querySelectorAll<HTMLElement>(".menu-title")];
  for (const title of titles) {
    const list = title.nextElementSibling as HTMLElement | null;
    title.addEventListener("click", () => {
      if (list === null) {
        run(title.dataset.name!);
      } else if (list.hidden) {
        open(window, title, false);
      } else {
        close(title);
      }
    });
    title.addEventListener("keydown", (event) => {
      if (list !== null && (event.key === "ArrowDown" || event.key === "Enter" || event.key === " ")) {
        event.preventDefault();
        open(window, title, true);
      }
    });
    if (list === null) continue;
    list.addEventListener("keydown", (event) => {
      const entries = entriesOf(list);
      const at = entries.indexOf(document.activeElement as HTMLElement);
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        const step = event.key === "ArrowDown" ? 1 : entries.length - 1;
        entries[(at + step) % entries.length]?.focus();
      } else if (event.key === "Escape") {
        close(title);
        title.focus();
      } else if (event.key.length === 1 && !event.altKey) {
        entries.find((entry) => entry.dataset.key === event.key.toLowerCase())?.click();
      }
    });
    for (const entry of entriesOf(list)) {
      entry.addEventListener("click", () => {
        close(title);
        title.focus();
        run(entry.dataset.name!);
      });
    }
  }
  window.section.addEventListener("keydown", (event) => {
    if (!event.altKey || event.key.length !== 1) return;
    const title = titles.find((t) => t.dataset.key === event.key.toLowerCase());
    if (title === undefined) return;
    event.preventDefault();
    open(window, title, true);
  });
  document.addEventListener("click", (event) => {
    if (!window.section.querySelector(".menubar")!.contains(event.target as Node)) closeAll(window);
  });
}

// Sets one entry's check mark, as a handler does.
export function setMark(entry: HTMLElement | undefined, checked: boolean): void {
  if (entry === undefined) return;
  entry.setAttribute("aria-checked", checked ? "true" : "false");
  entry.querySelector(".mark")!.textContent = checked ? "✓" : "";
}
