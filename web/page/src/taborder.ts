// Tab and Shift+Tab walk a window's controls in the order of their tab indexes, as on the
// desktop. The page nests a control in the frame it lies over, so that each group reads with its
// caption; the browser's own Tab would then walk each frame whole (a frame nested in another
// right after the outer frame's field before it), where the table may put it far later.

import type { DrawnWindow } from "./render";
import type { WindowTable } from "./module";
import { isTab } from "./keys";

// The element that takes the focus for a control: an option button's radio, or the control.
const focusable = (element: HTMLElement): HTMLElement => element.querySelector<HTMLElement>("input") ?? element;

// Whether Tab stops at the element now: shown, enabled, in the tab sequence, and for a radio
// the checked one of its group (the first of the group when none is).
function isStop(element: HTMLElement, stops: HTMLElement[]): boolean {
  if (element.tabIndex < 0 || (element as HTMLInputElement).disabled || !element.checkVisibility()) return false;
  if (!(element instanceof HTMLInputElement) || element.type !== "radio") return true;
  const group = stops.filter((other) => other instanceof HTMLInputElement && other.type === "radio" && other.name === element.name);
  const checked = group.find((radio) => (radio as HTMLInputElement).checked);
  return checked !== undefined ? checked === element : group[0] === element;
}

// Set while the browser carries out a Tab, so that focus arriving from outside the window's
// controls is sent to the first (or, with Shift, the last) of them. The Tab's own move is done
// by its key's release, or by the next key; a timer ends it too when the key goes up outside the
// page. The timer alone was not enough: on a busy machine it could come after the next keys, and
// a focus given back by a message box they opened went to the window's first control.
let tabbing: "forward" | "back" | undefined;
document.addEventListener(
  "keydown",
  (event) => {
    tabbing = undefined;
    if (!isTab(event) || event.ctrlKey || event.altKey || event.metaKey) return;
    tabbing = event.shiftKey ? "back" : "forward";
    setTimeout(() => (tabbing = undefined));
  },
  { capture: true },
);
document.addEventListener("keyup", () => (tabbing = undefined), { capture: true });

export function keepTabOrder(table: WindowTable, window: DrawnWindow): void {
  const client = window.section.querySelector<HTMLElement>(".client")!;
  const order = table.controls
    .filter((row) => row.kind !== "label" && row.kind !== "frame")
    .sort((a, b) => a.tab - b.tab)
    .map((row) => focusable(window.controls.get(row.name)!));
  const stops = () => order.filter((element, _, all) => isStop(element, all));

  client.addEventListener("keydown", (event) => {
    if (!isTab(event) || event.ctrlKey || event.altKey || event.metaKey || event.defaultPrevented) return;
    const now = stops();
    const at = now.indexOf(document.activeElement as HTMLElement);
    if (at < 0) return;
    const next = now[at + (event.shiftKey ? -1 : 1)];
    if (next !== undefined) {
      event.preventDefault();
      next.focus();
      return;
    }
    // Out of the window's controls: the browser's own Tab goes on from the first or last of
    // them in the page.
    const inPage = now.slice().sort((a, b) => (a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1));
    (event.shiftKey ? inPage[0] : inPage[inPage.length - 1]).focus();
  });

  client.addEventListener("focusin", (event) => {
    const from = event.relatedTarget as Node | null;
    if (tabbing === undefined || (from !== null && client.contains(from))) return;
    const now = stops();
    const entry = tabbing === "forward" ? now[0] : now[now.length - 1];
    if (entry !== undefined && entry !== event.target) entry.focus();
  });
}
