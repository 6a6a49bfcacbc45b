'use strict';
// Finds and reads what the page shows. In the statistics viewer that is what the program's own
// loader read, offered over the viewer's web channel. In a browser it is a file written by
// horalog-export, named in the page address (stats.html?data=<file URL or path>) or chosen by
// hand. Only local files are read: the page makes no request to any host.
(function (Horalog) {
  class DataFileProblem extends Error {
    constructor(kind, detail) {
      super(kind);
      this.kind = kind; // 'none', 'address', 'unopened', 'blocked', 'damaged'
      this.detail = detail || '';
    }
  }

  function fileUrlOfPath(path) {
    const slashed = path.replace(/\\/g, '/');
    const encoded = slashed.split('/').map(encodeURIComponent).join('/').replace(/^([A-Za-z])%3A/, '$1:');
    return new URL('file://' + (slashed.startsWith('/') ? '' : '/') + encoded);
  }

  // { url, label } of the data file for the page at pageHref.
  function dataFileAddress(pageHref) {
    const page = new URL(pageHref);
    const given = page.searchParams.get('data');
    let url;
    if (!given) throw new DataFileProblem('none');
    if (given.startsWith('/') || /^[A-Za-z]:[\\/]/.test(given)) url = fileUrlOfPath(given);
    else url = new URL(given, page);
    const local = url.protocol === 'file:' ? page.protocol === 'file:' : url.origin === page.origin;
    if (!local) throw new DataFileProblem('address', given);
    url.hash = '';
    const label = url.protocol === 'file:' ? decodeURIComponent(url.pathname) : url.href;
    return { url: url.href, label };
  }

  // responseType: 'blob' for a file, whose bytes are decoded here; 'text' for the viewer's data.
  function request(url, responseType = 'blob') {
    return new Promise((resolve, reject) => {
      const xhr = new XMLHttpRequest();
      try {
        xhr.open('GET', url);
        // A blob hands its bytes over faster than an array buffer response does.
        xhr.responseType = responseType;
        xhr.onload = () => (xhr.status === 0 || (xhr.status >= 200 && xhr.status < 300) ? resolve(xhr) : reject(new Error('status ' + xhr.status)));
        xhr.onerror = () => reject(new Error('network error'));
        xhr.send();
      } catch (refused) {
        reject(refused);
      }
    });
  }

  // The file's bytes.
  async function readDataBytes(url) {
    let xhr;
    try {
      xhr = await request(url);
    } catch (failed) {
      // The page can read itself unless the browser keeps local pages from reading files at all.
      const pageReadable = await request(location.href).then(() => true, () => false);
      throw new DataFileProblem(pageReadable ? 'unopened' : 'blocked');
    }
    return new Uint8Array(await xhr.response.arrayBuffer());
  }

  async function readChosenFile(file) {
    return new Uint8Array(await file.arrayBuffer());
  }

  // Starts reading the data file named in the page address. The result is kept as
  // { address, bytes } or { address, error }, so that nothing is reported before the page asks.
  function startReading(pageHref) {
    let address = null;
    return Promise.resolve()
      .then(() => {
        address = dataFileAddress(pageHref);
        return readDataBytes(address.url);
      })
      .then((bytes) => ({ address, bytes }), (error) => ({ address, error }));
  }

  // In the statistics viewer the program's own loader has read the data file already: the viewer
  // offers what it read as `horalog` on a web channel, the data file's name and its figures as
  // data (never as script), or the loader's reason. Kept as { address, bytes } or
  // { address, error } like a file read here, with its text in place of bytes. The channel also
  // brings the program's languages, which go to languagesKnown before the data is asked for.
  function readFromViewer(languagesKnown) {
    return new Promise((resolve) => {
      new globalThis.QWebChannel(globalThis.qt.webChannelTransport, (channel) => {
        const languages = channel.objects.horalog.languages;
        languagesKnown(Array.isArray(languages) ? languages : Array.from(navigator.languages));
        channel.objects.horalog.read((viewer) => {
          const address = { url: null, label: viewer.label };
          if (viewer.missing) resolve({ address, error: new DataFileProblem('unopened') });
          else if (viewer.problem) resolve({ address, error: new DataFileProblem('damaged', viewer.problem) });
          else request(viewer.url, 'text').then((xhr) => resolve({ address, text: xhr.response }),
            (error) => resolve({ address, error: new DataFileProblem('damaged', String(error && error.message)) }));
        });
      });
    });
  }

  const inViewer = typeof globalThis.QWebChannel === 'function' && typeof globalThis.qt === 'object' && globalThis.qt !== null &&
    Boolean(globalThis.qt.webChannelTransport);
  // The languages to show the page in, most wanted first: the viewer's, which are the
  // program's (Qt's uiLanguages of the system locale, e.g. ["de-DE", "de"]), or the browser's.
  let languagesKnown;
  Horalog.pageLanguages = inViewer ? new Promise((resolve) => { languagesKnown = resolve; }) : Promise.resolve(Array.from(navigator.languages));
  Horalog.dataFileRead = inViewer ? readFromViewer(languagesKnown) : startReading(location.href);
  Horalog.DataFileProblem = DataFileProblem;
  Horalog.dataFileAddress = dataFileAddress;
  Horalog.readChosenFile = readChosenFile;
})(globalThis.Horalog = globalThis.Horalog || {});
