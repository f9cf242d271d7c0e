// Results are announced to screen readers through two polite live regions, used in turn: the
// new text always goes into the region that is empty, so that a result equal to the last one is
// a change too. A screen reader may also take an insertion of the very text it was last sent
// for a duplicate and drop it, so every other announcement ends in a no-break space, which is
// not heard. Both regions are emptied when a message box opens or a tool closes, so that no old
// result comes back when the page around the box is restored.

let regions: HTMLElement[] | undefined;
let next = 0;

export function announce(text: string): void {
  regions ??= [...document.querySelectorAll<HTMLElement>(".announcer")];
  regions[1 - next].textContent = "";
  regions[next].textContent = next === 0 ? text : `${text}\u00a0`;
  next = 1 - next;
}

export function silence(): void {
  regions ??= [...document.querySelectorAll<HTMLElement>(".announcer")];
  for (const region of regions) region.textContent = "";
}
