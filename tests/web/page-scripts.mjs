// Loads the statistics page's scripts that need no document (the translation, calendar, the day
// index, the reading of an export, the range figures, CSV) into this node process, as the page
// loads them, and returns their namespace.
import { readFileSync } from 'node:fs';
import vm from 'node:vm';

const SCRIPTS = ['l10n.js', 'calendar.js', 'format.js', 'dayindex.js', 'exportfile.js', 'range-stats.js', 'csv.js'];

export function loadPageScripts() {
  if (!globalThis.Horalog) {
    const dir = new URL('../../web/stats/', import.meta.url);
    for (const name of SCRIPTS) vm.runInThisContext(readFileSync(new URL(name, dir), 'utf8'), { filename: name });
  }
  return globalThis.Horalog;
}
