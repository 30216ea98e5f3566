// The editor's work kept in the browser as it changes, so that a reload or
// a crashed tab gives it back with its undo history: the whole work in
// IndexedDB, written a moment after each change, and the state shown in
// localStorage at once, which a reload right after a change cannot lose.

const DB = "glyphset-editor";
const STORE = "work";
const KEY = "current";
const TIP = "glyphset-editor-tip";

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
        const request = use(tx.objectStore(STORE));
        tx.oncomplete = () => resolve(request.result);
        tx.onerror = () => reject(tx.error);
      }),
  );
}

const toBase64 = (bytes) => btoa(String.fromCharCode(...bytes));
const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));

export const workStore = {
  load: () => transact("readonly", (store) => store.get(KEY)),
  save: (work) => transact("readwrite", (store) => store.put(work, KEY)),
  // { serial, cells, saved, codePage, place, name, saveName }: the state
  // shown, numbered like the work it belongs to.
  saveTip(tip) {
    try {
      localStorage.setItem(TIP, JSON.stringify({ ...tip, cells: toBase64(tip.cells), saved: toBase64(tip.saved) }));
    } catch {
      // no localStorage: IndexedDB alone keeps the work
    }
  },
  loadTip() {
    try {
      const tip = JSON.parse(localStorage.getItem(TIP));
      return tip && { ...tip, cells: fromBase64(tip.cells), saved: fromBase64(tip.saved) };
    } catch {
      return null;
    }
  },
};
