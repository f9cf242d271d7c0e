// The menu bar, as the desktop's and as WAI-ARIA's menu bar pattern has it: one Tab stop; Left
// and Right move between the menus (an open menu stays open on the next), Home and End to the
// first and last; Down, Enter or Space opens a menu on its first entry and Up on its last; in a
// menu the arrows, Home and End move between the entries, an entry's access key chooses it,
// Escape closes the menu and Tab closes every menu. Alt with a menu's access key opens that menu,
// or runs an entry of the bar itself. After a choice the focus goes back to the control that had
// it before the menu bar. Check marks are set by the handlers alone. Where the window is
// reflowed, the bar stands in a column behind one menu button.

import type { DrawnWindow } from "./render";
import { isTab } from "./keys";

function entriesOf(list: HTMLElement): HTMLElement[] {
  return [...list.querySelectorAll<HTMLElement>(".menu-entry")];
}

const listOf = (title: HTMLElement): HTMLElement | null => title.nextElementSibling as HTMLElement | null;

export interface Menus {
  // Closes every menu, and the reflowed menu bar.
  closeAll(): void;
}

export function wireMenus(window: DrawnWindow, run: (entryName: string) => void, home: () => HTMLElement | undefined): Menus {
  const bar = window.section.querySelector<HTMLElement>(".menubar")!;
  const opener = window.section.querySelector<HTMLElement>(".menu-button")!;
  const titles = [...bar.querySelectorAll<HTMLElement>(".menu-title")];
  // The control that had the focus before the menu bar took it.
  let returnTo: HTMLElement | null = null;
  const reflowed = () => window.section.classList.contains("reflow");

  const close = (title: HTMLElement): void => {
    const list = listOf(title);
    if (list === null || list.hidden) return;
    list.hidden = true;
    title.setAttribute("aria-expanded", "false");
  };
  const closeMenus = (): void => titles.forEach(close);
  const showBar = (shown: boolean): void => {
    bar.classList.toggle("open", shown);
    opener.setAttribute("aria-expanded", String(shown));
  };
  const closeAll = (): void => {
    closeMenus();
    showBar(false);
  };
  const current = (title: HTMLElement): void => {
    for (const t of titles) t.tabIndex = t === title ? 0 : -1;
    title.focus();
  };
  const open = (title: HTMLElement, focus: "first" | "last" | "none"): void => {
    closeMenus();
    const list = listOf(title);
    current(title);
    if (list === null) return;
    list.hidden = false;
    title.setAttribute("aria-expanded", "true");
    const entries = entriesOf(list);
    if (focus !== "none") entries[focus === "first" ? 0 : entries.length - 1]?.focus();
  };
  const anyOpen = (): boolean => titles.some((t) => t.getAttribute("aria-expanded") === "true");
  // A choice: every menu closes, the focus goes back, then the handler runs (a message box it
  // opens gives the focus back to the same control).
  const choose = (name: string): void => {
    closeAll();
    const back = returnTo !== null && returnTo.isConnected && !returnTo.closest("[hidden]") ? returnTo : home();
    back?.focus();
    run(name);
  };
  const step = (title: HTMLElement, by: number): HTMLElement => titles[(titles.indexOf(title) + by + titles.length) % titles.length];

  window.section.addEventListener("focusin", (event) => {
    const from = event.relatedTarget as HTMLElement | null;
    const into = bar.contains(event.target as Node) || event.target === opener;
    if (into && from !== null && !bar.contains(from) && from !== opener && window.section.contains(from))
      returnTo = from;
  });
  window.section.addEventListener("focusout", (event) => {
    // The focus left the menu bar (Tab, a click elsewhere): every menu closes.
    const to = event.relatedTarget as Node | null;
    if (to !== null && !bar.contains(to) && to !== opener && (bar.contains(event.target as Node))) closeAll();
  });

  opener.addEventListener("click", () => {
    const shown = !bar.classList.contains("open");
    closeMenus();
    showBar(shown);
    if (shown) current(titles.find((t) => t.tabIndex === 0) ?? titles[0]);
  });

  for (const title of titles) {
    const list = listOf(title);
    title.addEventListener("click", () => {
      if (list === null) choose(title.dataset.name!);
      else if (list.hidden) open(title, "none");
      else close(title);
    });
    title.addEventListener("keydown", (event) => {
      // In the reflowed column Up and Down move between the menus, and Right opens one.
      const along = reflowed() ? ["ArrowUp", "ArrowDown"] : ["ArrowLeft", "ArrowRight"];
      const into = reflowed() ? "ArrowRight" : "ArrowDown";
      const intoLast = reflowed() ? "" : "ArrowUp";
      const key = event.key;
      let handled = true;
      if (key === along[0] || key === along[1]) {
        const next = step(title, key === along[1] ? 1 : -1);
        if (anyOpen() && listOf(next) !== null) open(next, "first");
        else {
          closeMenus();
          current(next);
        }
      } else if (key === "Home" || key === "End") {
        closeMenus();
        current(titles[key === "Home" ? 0 : titles.length - 1]);
      } else if (list !== null && (key === into || key === "Enter" || key === " ")) {
        open(title, "first");
      } else if (list !== null && key === intoLast) {
        open(title, "last");
      } else if (key === "Escape") {
        closeAll();
        (reflowed() ? opener : returnTo ?? home())?.focus();
      } else if (key.length === 1 && !event.altKey && !event.ctrlKey && !event.metaKey) {
        // A menu's access key, as in the desktop's menu bar once it has the focus.
        const match = titles.find((t) => t.dataset.key === key.toLowerCase());
        if (match === undefined) return;
        if (listOf(match) === null) choose(match.dataset.name!);
        else open(match, "first");
      } else {
        handled = false;
      }
      if (handled) event.preventDefault();
    });
    if (list === null) continue;
    list.addEventListener("keydown", (event) => {
      const entries = entriesOf(list);
      const at = entries.indexOf(document.activeElement as HTMLElement);
      const key = event.key;
      const across = reflowed() ? [] : ["ArrowLeft", "ArrowRight"];
      let handled = true;
      if (key === "ArrowDown" || key === "ArrowUp") {
        const by = key === "ArrowDown" ? 1 : entries.length - 1;
        entries[(at + by) % entries.length]?.focus();
      } else if (key === "Home" || key === "End") {
        entries[key === "Home" ? 0 : entries.length - 1]?.focus();
      } else if (key === across[0] || key === across[1]) {
        const next = step(title, key === across[1] ? 1 : -1);
        if (listOf(next) !== null) open(next, "first");
        else {
          closeMenus();
          current(next);
        }
      } else if (key === "Escape" || (reflowed() && key === "ArrowLeft")) {
        close(title);
        title.focus();
      } else if (isTab(event)) {
        closeAll();
        handled = false;
      } else if (key.length === 1 && !event.altKey && !event.ctrlKey && !event.metaKey) {
        entries.find((entry) => entry.dataset.key === key.toLowerCase())?.click();
      } else {
        handled = false;
      }
      if (handled) event.preventDefault();
    });
    for (const entry of entriesOf(list)) entry.addEventListener("click", () => choose(entry.dataset.name!));
  }

  const accessKey = (event: KeyboardEvent, from: HTMLElement | null): void => {
    if (!event.altKey || event.ctrlKey || event.metaKey || event.key.length !== 1) return;
    const title = titles.find((t) => t.dataset.key === event.key.toLowerCase());
    if (title === undefined) return;
    event.preventDefault();
    if (!bar.contains(document.activeElement)) returnTo = from;
    if (reflowed()) showBar(true);
    if (listOf(title) === null) choose(title.dataset.name!);
    else open(title, "first");
  };
  window.section.addEventListener("keydown", (event) => accessKey(event, document.activeElement as HTMLElement | null));
  // With the focus on no control at all (a screen reader's browse mode leaves it on the page
  // itself once its caret is on plain text), the shown window's menus still answer Alt; the focus
  // goes back to the window's first control.
  document.addEventListener("keydown", (event) => {
    const at = document.activeElement;
    const shown = !window.section.hidden && window.section.getClientRects().length > 0;
    if ((at === null || at === document.body) && shown) accessKey(event, null);
  });
  document.addEventListener("click", (event) => {
    const target = event.target as Node;
    if (!bar.contains(target) && !opener.contains(target)) closeAll();
  });
  return { closeAll };
}

// Sets one entry's check mark, as a handler does.
export function setMark(entry: HTMLElement | undefined, checked: boolean): void {
  if (entry === undefined) return;
  entry.setAttribute("aria-checked", checked ? "true" : "false");
  entry.querySelector(".mark")!.textContent = checked ? "✓" : "";
}
