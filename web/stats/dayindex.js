'use strict';
// What the page computes from, whatever the file: the intervals in columns of typed arrays,
// sorted by day with an index of where each day starts, and the daily records summed per day,
// so that any range is answered from the index without reading the file again.
(function (Horalog) {
  // The name under which the program shows tasks without a category.
  const UNASSIGNED = '(unassigned)';

  // The intervals as read, in columns of typed arrays, which keep 200,000 of them small and fast;
  // room for `capacity` of them, which the file's size bounds before reading.
  function intervalColumns(capacity) {
    return {
      length: 0,
      firstDay: Infinity, // the earliest and latest day of the intervals read
      lastDay: -Infinity,
      task: new Int32Array(capacity),
      day: new Int32Array(capacity),
      second: new Int32Array(capacity),
      time: new Uint32Array(capacity),
      work: new Uint32Array(capacity),
      // Where the local clock changed during an interval (summer time began or ended): the
      // seconds after its start and by how many seconds it went; 0 and 0 for nearly all.
      changeAfter: new Int32Array(capacity),
      changeBy: new Int32Array(capacity),
    };
  }

  // Sorts the intervals by day (stable, by counting over the calendar days they span) and indexes
  // each distinct day of the file, intervals and daily records together: days[k] is a day number,
  // dayStart[k] .. dayStart[k+1] its intervals, and run/pause/work[k] its records' sums.
  function indexByDay(raw, records) {
    // The columns are read through locals: the loops run once, mostly before the engine has
    // optimised them, and every property lookup per element counts then.
    const n = raw.length;
    const rawTask = raw.task;
    const rawDay = raw.day;
    const rawSecond = raw.second;
    const rawTime = raw.time;
    const rawWork = raw.work;
    const rawChangeAfter = raw.changeAfter;
    const rawChangeBy = raw.changeBy;
    let first = raw.firstDay;
    let last = raw.lastDay;
    for (const record of records) {
      if (record.day < first) first = record.day;
      if (record.day > last) last = record.day;
    }
    const span = first <= last ? last - first + 1 : 0;
    const perDay = new Int32Array(span); // intervals per calendar day, then where the day's go
    const used = new Uint8Array(span);
    for (let i = 0; i < n; i++) {
      const offset = rawDay[i] - first;
      perDay[offset]++;
      used[offset] = 1;
    }
    for (const record of records) used[record.day - first] = 1;

    let dayCount = 0;
    for (let offset = 0; offset < span; offset++) dayCount += used[offset];
    const days = new Int32Array(dayCount);
    const dayStart = new Int32Array(dayCount + 1);
    const slotOf = new Int32Array(span);
    for (let offset = 0, k = 0, position = 0; offset < span; offset++) {
      if (!used[offset]) continue;
      days[k] = first + offset;
      dayStart[k] = position;
      slotOf[offset] = k;
      position += perDay[offset];
      perDay[offset] = dayStart[k];
      dayStart[++k] = position;
    }

    const task = new Int32Array(n);
    const day = new Int32Array(n);
    const second = new Int32Array(n);
    const time = new Uint32Array(n);
    const work = new Uint32Array(n);
    const changeAfter = new Int32Array(n);
    const changeBy = new Int32Array(n);
    for (let i = 0; i < n; i++) {
      const j = perDay[rawDay[i] - first]++;
      task[j] = rawTask[i]; day[j] = rawDay[i]; second[j] = rawSecond[i]; time[j] = rawTime[i]; work[j] = rawWork[i];
      changeAfter[j] = rawChangeAfter[i]; changeBy[j] = rawChangeBy[i];
    }

    const run = new Float64Array(dayCount);
    const pause = new Float64Array(dayCount);
    const recordWork = new Float64Array(dayCount);
    const hasRecord = new Uint8Array(dayCount);
    for (const record of records) {
      const k = slotOf[record.day - first];
      run[k] += record.time; pause[k] += record.pause; recordWork[k] += record.work; hasRecord[k] = 1;
    }
    return { days, dayStart, intervals: { length: n, task, day, second, time, work, changeAfter, changeBy }, run, pause, work: recordWork, hasRecord };
  }

  Horalog.UNASSIGNED = UNASSIGNED;
  Horalog.dataIndex = { intervalColumns, indexByDay };
})(globalThis.Horalog = globalThis.Horalog || {});
