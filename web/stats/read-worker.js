'use strict';
// Reads and indexes the data file beside the page: while the page loads its charts on one core,
// this worker reads ten years of data on the other. Gets { url, present }, answers with
// { data } (its columns handed over, not copied) or { problem }.
importScripts('calendar.js', 'decode.js', 'xml-scanner.js', 'datafile.js', 'load.js');

self.onmessage = async ({ data: { url, present } }) => {
  const result = await self.Horalog.loadDataFile(url, present);
  const data = result.data;
  const columns = data ? [data.days, data.dayStart, data.run, data.pause, data.work, data.hasRecord,
    data.intervals.task, data.intervals.day, data.intervals.second, data.intervals.time, data.intervals.work] : [];
  self.postMessage(result, columns.map((column) => column.buffer));
};
