// One tab edits the font at a time (the Web Locks API): the others show its
// work as it changes, say that it is open in another tab, and offer to
// take it over. A tab that closes or crashes lets the lock go, and a tab
// waiting takes the font on. Without Web Locks every tab edits, and the
// last step written wins.
const LOCK = "glyphset-editor";
const CHANNEL = "glyphset-editor";

export class EditLock {
  // `onEdit()` runs when this tab may edit (after loading what another tab
  // left), `onWatch()` when another tab has the font, `onChanged()` when
  // the editing tab wrote a step.
  constructor({ onEdit, onWatch, onChanged }) {
    Object.assign(this, { onEdit, onWatch, onChanged });
    this.tab = `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
    this.channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(CHANNEL) : null;
    if (this.channel) this.channel.onmessage = (event) => event.data === "changed" && !this.held && this.onChanged();
    this.held = false;
  }

  get supported() {
    return typeof navigator.locks?.request === "function";
  }

  // Resolves once this tab knows whether it edits.
  start() {
    if (!this.supported) {
      this.held = true;
      return this.onEdit();
    }
    return new Promise((resolve) => {
      navigator.locks
        .request(LOCK, { ifAvailable: true }, (lock) => {
          if (!lock) {
            this.watch().then(resolve);
            return null;
          }
          return this.hold(resolve);
        })
        .catch(() => this.lost());
    });
  }

  // Holds the lock until it is taken over.
  async hold(ready) {
    this.held = true;
    await this.onEdit();
    ready?.();
    return new Promise((release) => (this.release = release));
  }

  async watch() {
    this.held = false;
    await this.onWatch();
    if (!this.queued) {
      this.queued = true;
      this.wait({}, () => (this.queued = false));
    }
  }

  // Taken over: another tab edits, this one shows its work.
  lost() {
    if (this.held) this.watch();
  }

  // In line for the lock: the editing tab's closing or crash gives it here.
  wait(options, granted = () => {}) {
    navigator.locks
      .request(LOCK, options, (lock) => {
        granted();
        return lock && this.hold();
      })
      .catch(() => this.lost());
  }

  // The take-over button: the lock is taken from the editing tab.
  takeOver() {
    if (this.supported && !this.held) this.wait({ steal: true });
  }

  // A step written: the watching tabs show it.
  changed() {
    this.channel?.postMessage("changed");
  }
}
