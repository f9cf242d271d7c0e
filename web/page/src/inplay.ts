// Whether a session is in play in this browser profile, where a press reads it at once: a note in
// localStorage beside the session itself, which IndexedDB keeps (logstore.ts). A press asks it
// before it rolls (main.ts), without loading the log; the log writes it as a session starts or is
// revealed, and mends it whenever it reads the session. Storage that is blocked holds no note,
// and no session either.

const key = "referee-session-in-play";

export function sessionInPlay(): boolean {
  try {
    return localStorage.getItem(key) !== null;
  } catch {
    return false;
  }
}

export function noteSessionInPlay(inPlay: boolean): void {
  try {
    if (inPlay) localStorage.setItem(key, "1");
    else localStorage.removeItem(key);
  } catch {
    // No storage, no session: nothing to note.
  }
  showSessionInPlay();
}

// The link under a tool's window to the roll log, which says when a session is in play: each
// press is then one of its rolls, and the log's view has its panel.
export function showSessionInPlay(): void {
  const link = document.querySelector<HTMLAnchorElement>("#log-link a");
  if (link) link.textContent = sessionInPlay() ? "A session is in play: its panel and the roll log" : "Roll log";
}
