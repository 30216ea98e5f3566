// Where the editor's work is kept in the browser: the whole work in
// IndexedDB, and in localStorage a journal of the steps IndexedDB does not
// hold yet. localStorage is written at once, so a step is kept even if the
// tab is closed or crashes before IndexedDB's write ends; the journal is
// cut back once IndexedDB holds its steps.

const DB = "glyphset-editor";
const STORE = "work";
const KEY = "current";
const JOURNAL = "glyphset-editor-journal";
const OWNER = "glyphset-editor-owner";

function open() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB, 1);
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

let database = null;
async function db() {
  if (!database) database = await open();
  return database;
}

function transact(mode, use) {
  return db().then(
    (d) =>
      new Promise((resolve, reject) => {
        const tx = d.transaction(STORE, mode);
        let result;
        use(tx.objectStore(STORE), (value) => (result = value));
        tx.oncomplete = () => resolve(result);
        tx.onerror = () => reject(tx.error);
      }),
  );
}

function readJournal() {
  try {
    return JSON.parse(localStorage.getItem(JOURNAL)) ?? [];
  } catch {
    return [];
  }
}

export const workStore = {
  load: () =>
    transact("readonly", (store, done) => {
      const request = store.get(KEY);
      request.onsuccess = () => done(request.result);
    }),
  // Never over a newer work: a tab that lost the font to another may still
  // have a write under way.
  save: (work) =>
    transact("readwrite", (store, done) => {
      const request = store.get(KEY);
      request.onsuccess = () => {
        const kept = request.result;
        if (kept?.serial > work.serial) return done(false);
        store.put(work, KEY);
        done(true);
      };
    }),
  journal: readJournal,
  // False if localStorage would not take it (none, or full).
  append(entry) {
    try {
      localStorage.setItem(JOURNAL, JSON.stringify([...readJournal(), entry]));
      return true;
    } catch {
      return false;
    }
  },
  // The steps up to `serial` are in IndexedDB now.
  trim(serial) {
    try {
      const rest = readJournal().filter((entry) => entry.serial > serial);
      if (rest.length) localStorage.setItem(JOURNAL, JSON.stringify(rest));
      else localStorage.removeItem(JOURNAL);
    } catch {
      // the journal stays; its steps are skipped as older than the work
    }
  },
  // The tab that may write: each write looks first, so a tab that lost the
  // font to another never writes over its steps.
  owner() {
    try {
      return localStorage.getItem(OWNER);
    } catch {
      return null;
    }
  },
  setOwner(tab) {
    try {
      localStorage.setItem(OWNER, tab);
    } catch {
      // no localStorage: the lock alone keeps one tab editing
    }
  },
};
