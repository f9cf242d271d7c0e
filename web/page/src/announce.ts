// Results are announced to screen readers through one polite live region. The region is
// emptied first, so that the same result shown twice is announced twice.

let region: HTMLElement | undefined;

export function announce(text: string): void {
  region ??= document.getElementById("announcer")!;
  const target = region;
  target.textContent = "";
  requestAnimationFrame(() => {
    target.textContent = text;
  });
}
