// Where the roll log and the page's session are kept: IndexedDB, the browser's own store, which
// a reload, the installed app and a page opened offline all find again. Every change is one
// transaction, so that two tabs never take the same number and a session's roll is kept with its
// number and its line, or not at all. Where the store is blocked or full the log goes on in memory
// until the page is closed, and says so (problem); a session is then refused, since a session
// that a reload would lose could never be revealed.

import type { PressRecord } from "./module";

// How many entries the log keeps: the oldest go as new ones come. A session's lines are kept
// apart, every one (lines()).
export const cap = 1000;

// A line of a session, as it was made: a roll's or the players' words'.
export interface SessionEntry {
  number: number; // in the session
  line: string; // as referee writes it
  shown?: string; // a hidden roll's line for the players, which is posted until the reveal
  chat: string; // the entry in one line for a chat
  inputs: string[]; // a roll's inputs as the window shows them; [] for words
}

// An entry of the log: a press of a tool, or the players' words in a session.
export interface Entry {
  number: number; // in the log, from 1
  time: number; // when it was made, in milliseconds since 1970
  tool: string; // the tool's name (WindowTable.tool); "" for the players' words
  inputs: (string | number)[]; // as the press took them
  record: PressRecord | null; // as the window showed it, with its draws; null for words
  words: string | null; // the players' words; null for a press
  session: SessionEntry | null; // a session's line; null for a press outside a session
}

export type NewEntry = Omit<Entry, "number">;

// The session played in the page: its secret, kept until it is revealed, and where it stands.
export interface SessionState {
  secret: string; // 32 bytes, hexadecimal
  commitment: string; // a SHA-256 of the secret (of its CommitmentMessage when chained), hexadecimal
  head?: string; // chained sessions (format 3): the last line's digest, or the commitment
  number: number; // the last number taken, 0 before any
  words: string[]; // the players' words, in the order given
  digest: string; // the digest of those words' chain; 32 zero bytes before any
  revealed: boolean;
  started: number; // milliseconds since 1970
}

// A change that a session's state refused: storage that cannot keep it.
export class StorageProblem extends Error {}

const blocked =
  "This browser keeps nothing for this page: its storage is blocked or unavailable (a private window, say). " +
  "The log holds the rolls until the page is closed, and no session can be played.";

function problemOf(error: unknown): string {
  if (error instanceof DOMException && error.name === "QuotaExceededError")
    return "The browser's storage for this page is full: the rolls from now on are kept only until the page is closed. Save the log, then clear it, to make room.";
  return `The browser did not keep the roll log (${error instanceof Error ? error.message : String(error)}): the rolls from now on are kept only until the page is closed.`;
}

const done = <T>(request: IDBRequest<T>): Promise<T> =>
  new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

export class Store {
  // Why the log is not kept as it should be, or undefined.
  problem: string | undefined;
  // The entries that storage did not take, kept in memory while the page stands.
  readonly unsaved: Entry[] = [];
  // The highest number the log has given, for the entries kept in memory.
  private last = 0;

  constructor(private readonly db: IDBDatabase | undefined) {
    this.problem = db === undefined ? blocked : undefined;
  }

  // Runs work in one transaction over the stores named and gives its value once the transaction
  // has committed; an error of work aborts it, and nothing of it is kept.
  private async transact<T>(names: string[], mode: IDBTransactionMode, work: (tx: IDBTransaction) => Promise<T>): Promise<T> {
    if (this.db === undefined) throw new StorageProblem(this.problem);
    const tx = this.db.transaction(names, mode);
    const committed = new Promise<void>((resolve, reject) => {
      tx.oncomplete = () => resolve();
      tx.onabort = () => reject(tx.error ?? new DOMException("The change was not kept.", "AbortError"));
    });
    const value = work(tx).catch((error: unknown) => {
      if (!tx.error) tx.abort();
      throw error;
    });
    return (await Promise.all([value, committed]))[0];
  }

  // Puts an entry under the log's next number, made for that number, and lets the oldest go.
  private async put(tx: IDBTransaction, make: (number: number) => NewEntry): Promise<Entry> {
    const entries = tx.objectStore("entries");
    const newest = await done(entries.openKeyCursor(null, "prev"));
    const number = Math.max(this.last, newest === null ? 0 : (newest.key as number)) + 1;
    const entry = { ...make(number), number };
    entries.put(entry);
    entries.delete(IDBKeyRange.upperBound(number - cap));
    return entry;
  }

  private kept(entry: Entry): Entry {
    this.last = Math.max(this.last, entry.number);
    return entry;
  }

  // Adds entries to the log, in order, in one change: kept, or, where storage fails, in memory
  // (problem says so) from then on.
  async append(entries: NewEntry[]): Promise<void> {
    if (this.db !== undefined && this.unsaved.length === 0)
      try {
        const kept = await this.transact(["entries"], "readwrite", async (tx) => {
          const made: Entry[] = [];
          for (const entry of entries) made.push(await this.put(tx, () => entry));
          return made;
        });
        kept.forEach((entry) => this.kept(entry));
        return;
      } catch (error) {
        this.problem = problemOf(error);
      }
    for (const entry of entries) this.unsaved.push(this.kept({ ...entry, number: this.last + 1 }));
    this.unsaved.splice(0, Math.max(0, this.unsaved.length - cap));
  }

  // Every entry, oldest first: those kept, then those in memory; the newest cap of them.
  async entries(): Promise<Entry[]> {
    let kept: Entry[] = [];
    if (this.db !== undefined)
      try {
        kept = await this.transact(["entries"], "readonly", (tx) => done(tx.objectStore("entries").getAll() as IDBRequest<Entry[]>));
      } catch (error) {
        this.problem ??= problemOf(error);
      }
    for (const entry of kept) this.kept(entry);
    return [...kept, ...this.unsaved].slice(-cap);
  }

  // The newest most entries, oldest first, and how many the log holds: what the log's view shows
  // as it opens, read without reading every entry (a thousand take longer than a frame).
  async newest(most: number): Promise<{ entries: Entry[]; total: number }> {
    let kept: Entry[] = [];
    let total = 0;
    if (this.db !== undefined)
      try {
        [kept, total] = await this.transact(["entries"], "readonly", async (tx) => {
          const entries = tx.objectStore("entries");
          const counted = done(entries.count());
          const newest = await done(entries.openKeyCursor(null, "prev"));
          // The numbers follow one another: the newest most of them are a range.
          const found = newest === null ? [] : await done(entries.getAll(IDBKeyRange.lowerBound((newest.key as number) - most + 1)) as IDBRequest<Entry[]>);
          return [found, await counted] as const;
        });
      } catch (error) {
        this.problem ??= problemOf(error);
      }
    return { entries: [...kept, ...this.unsaved].slice(-most), total: Math.min(cap, total + this.unsaved.length) };
  }

  // Forgets every entry of the log, and starts its numbers again from 1. The session stays.
  async clear(): Promise<void> {
    if (this.db !== undefined) await this.transact(["entries"], "readwrite", async (tx) => tx.objectStore("entries").clear());
    this.unsaved.length = 0;
    this.last = 0;
  }

  // The session, in play or revealed, or undefined. Raises StorageProblem without storage.
  session(): Promise<SessionState | undefined> {
    return this.transact(["session"], "readonly", (tx) => done(tx.objectStore("session").get("session") as IDBRequest<SessionState | undefined>));
  }

  // Starts a session, in place of a revealed one and its lines; none while one is in play.
  async startSession(state: SessionState): Promise<boolean> {
    return this.transact(["session", "lines"], "readwrite", async (tx) => {
      const now = (await done(tx.objectStore("session").get("session"))) as SessionState | undefined;
      if (now !== undefined && !now.revealed) return false;
      tx.objectStore("lines").clear();
      tx.objectStore("session").put(state, "session");
      return true;
    });
  }

  // Moves the session on from before to after, keeping the line that make gives for the log's
  // next number in the session's lines and its entry in the log, all in one transaction. Gives
  // the entry, or undefined when the session is no longer before (another tab moved it on).
  async advance(before: SessionState, after: SessionState, make: (number: number) => NewEntry): Promise<Entry | undefined> {
    const entry = await this.transact(["session", "lines", "entries"], "readwrite", async (tx) => {
      const now = (await done(tx.objectStore("session").get("session"))) as SessionState | undefined;
      if (now === undefined || now.commitment !== before.commitment || now.number !== before.number || now.revealed) return undefined;
      const entry = await this.put(tx, make);
      tx.objectStore("lines").put({ number: after.number, line: entry.session!.line, shown: entry.session!.shown });
      tx.objectStore("session").put(after, "session");
      return entry;
    });
    return entry && this.kept(entry);
  }

  // Closes the session in play: gives it, revealed, or undefined when none is in play.
  reveal(): Promise<SessionState | undefined> {
    return this.transact(["session"], "readwrite", async (tx) => {
      const now = (await done(tx.objectStore("session").get("session"))) as SessionState | undefined;
      if (now === undefined || now.revealed) return undefined;
      const revealed = { ...now, revealed: true };
      tx.objectStore("session").put(revealed, "session");
      return revealed;
    });
  }

  // Every line of the session, words and rolls, in the order of their numbers: a hidden roll's as
  // the players see it, or in full when full is asked (after the reveal).
  async lines(full = false): Promise<string[]> {
    const rows = await this.transact(["lines"], "readonly", (tx) =>
      done(tx.objectStore("lines").getAll() as IDBRequest<{ line: string; shown?: string }[]>),
    );
    return rows.map((row) => (full ? row.line : (row.shown ?? row.line)));
  }
}

// The store of this page's origin, made on its first use; a store in memory alone where the
// browser gives none.
export async function openStore(): Promise<Store> {
  try {
    const request = indexedDB.open("referee-tools", 1);
    request.onupgradeneeded = () => {
      const db = request.result;
      db.createObjectStore("entries", { keyPath: "number" });
      db.createObjectStore("session");
      db.createObjectStore("lines", { keyPath: "number" });
    };
    const db = await done(request);
    // A later version of the page, opened in another tab, takes the store over.
    db.onversionchange = () => db.close();
    return new Store(db);
  } catch {
    return new Store(undefined);
  }
}
