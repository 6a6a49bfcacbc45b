'use strict';
// Finds and reads the data file. The program names it in the page address
// (stats.html?data=<file URL or path>); without that it is Horalog.xml beside the page. Only local
// files are read: the page makes no request to any host. Runs in the page and in its reading worker.
(function (Horalog) {
  function fileUrlOfPath(path) {
    const slashed = path.replace(/\\/g, '/');
    const encoded = slashed.split('/').map(encodeURIComponent).join('/').replace(/^([A-Za-z])%3A/, '$1:');
    return new URL('file://' + (slashed.startsWith('/') ? '' : '/') + encoded);
  }

  // { url, label } of the data file for the page at pageHref, or { problem } for an address that
  // names no local file.
  function dataFileAddress(pageHref) {
    const page = new URL(pageHref);
    const given = page.searchParams.get('data');
    let url;
    if (!given) url = new URL('Horalog.xml', page);
    else if (given.startsWith('/') || /^[A-Za-z]:[\\/]/.test(given)) url = fileUrlOfPath(given);
    else url = new URL(given, page);
    const local = url.protocol === 'file:' ? page.protocol === 'file:' : url.origin === page.origin;
    if (!local) return { problem: { kind: 'address', detail: given } };
    url.hash = '';
    const label = url.protocol === 'file:' ? decodeURIComponent(url.pathname) : url.href;
    return { url: url.href, label };
  }

  function request(url) {
    return new Promise((resolve, reject) => {
      const xhr = new XMLHttpRequest();
      try {
        xhr.open('GET', url);
        xhr.responseType = 'arraybuffer';
        xhr.onload = () => (xhr.status === 0 || (xhr.status >= 200 && xhr.status < 300) ? resolve(xhr) : reject(new Error('status ' + xhr.status)));
        xhr.onerror = () => reject(new Error('network error'));
        xhr.send();
      } catch (refused) {
        reject(refused);
      }
    });
  }

  // Reads the file at url: { data } (see interpretDataFile) or { problem } when it cannot be
  // opened ('unopened') or the browser lets no local page read files ('blocked').
  async function loadDataFile(url, present) {
    let xhr;
    try {
      xhr = await request(url);
    } catch (failed) {
      // Reading the page's own folder works unless the browser keeps local pages from reading files.
      const readable = await request(location.href).then(() => true, () => false);
      return { problem: { kind: readable ? 'unopened' : 'blocked' } };
    }
    return Horalog.interpretDataFile(Horalog.decodeBytes(new Uint8Array(xhr.response)), present);
  }

  // A file the user chose by hand: { data } or { problem }.
  async function loadChosenFile(file, present) {
    return Horalog.interpretDataFile(Horalog.decodeBytes(new Uint8Array(await file.arrayBuffer())), present);
  }

  Horalog.dataFileAddress = dataFileAddress;
  Horalog.loadDataFile = loadDataFile;
  Horalog.loadChosenFile = loadChosenFile;
})(globalThis.Horalog = globalThis.Horalog || {});
