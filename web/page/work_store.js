// The editor's work kept in the browser (IndexedDB) as it changes, so that
// a reload or a crashed tab gives it back with its undo history.

const DB = "glyphset-editor";
const STORE = "work";
const KEY = "current";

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

export const workStore = {
  load: () => transact("readonly", (store) => store.get(KEY)),
  save: (work) => transact("readwrite", (store) => store.put(work, KEY)),
};
