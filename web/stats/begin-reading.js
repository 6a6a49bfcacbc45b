'use strict';
// Starts reading the data file as soon as the page begins to load, in a worker where the browser
// allows one (a local page may start workers where it may read local files) and else in the page.
// Horalog.dataFileRead resolves to { address, data } or { address, problem }.
(function (Horalog) {
  Horalog.present = Horalog.calendar.now(); // the moment every figure of the page is taken against

  function readInWorker(url, present) {
    return new Promise((resolve, reject) => {
      const worker = new Worker('stats/read-worker.js'); // throws where the browser refuses
      worker.onmessage = ({ data }) => {
        worker.terminate();
        resolve(data);
      };
      worker.onerror = (event) => {
        event.preventDefault();
        worker.terminate();
        reject(new Error(event.message));
      };
      worker.postMessage({ url, present });
    });
  }

  async function read() {
    const address = Horalog.dataFileAddress(location.href);
    if (address.problem) return { address: null, problem: address.problem };
    let result;
    try {
      result = await readInWorker(address.url, Horalog.present);
    } catch (noWorker) {
      result = await Horalog.loadDataFile(address.url, Horalog.present);
    }
    return { address, ...result };
  }

  Horalog.dataFileRead = read();
})(globalThis.Horalog = globalThis.Horalog || {});
