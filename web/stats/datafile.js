'use strict';
// Reads the data file's text into what the page computes from, with the same tolerance as the
// program's loader where it changes a figure:
// - element names match exactly; the lists are read only under a root named Horalog, and every
//   TaskList and EfficiencyList is read, in any order;
// - a Task without Name, Category, Priority, Created or WorkTime is skipped with its intervals,
//   a Count without Start, Time or WorkTime is skipped, so is an Efficiency without one of its four;
// - a date whose numbers are missing stands for the present moment, a date that does not exist
//   (2011-02-30) drops its Count or Efficiency;
// - "(unassigned)" in any letter case is no category; categories match case-insensitively and
//   the first spelling names them.
// The intervals end up sorted by day with an index of where each day starts, and the daily
// records are summed per day, so that any range is answered from the index without a new parse.
(function (Horalog) {
  const { dayNumber, daysInMonth, SECONDS_PER_DAY } = Horalog.calendar;
  const UNASSIGNED = '(unassigned)';
  const DECIMAL = /^[+-]?[0-9]+$/;

  // A decimal integer (an optional sign and digits), or null. Plain digits, the usual case by
  // far, are read without a regular expression: the file holds hundreds of thousands of them.
  function decimal(text, start = 0, end = text.length) {
    let n = 0;
    for (let i = start; i < end; i++) {
      const digit = text.charCodeAt(i) - 48;
      if (digit < 0 || digit > 9) {
        const part = start === 0 && end === text.length ? text : text.slice(start, end);
        return DECIMAL.test(part) ? Number(part) : null;
      }
      n = n * 10 + digit;
    }
    return end > start ? n : null;
  }

  // Durations are unsigned 32-bit; a text that is no 32-bit number reads as 0.
  function seconds(text) {
    const n = decimal(text);
    return n === null || n < -2147483648 || n > 4294967295 ? 0 : n >>> 0;
  }

  // Priority keeps the low 8 bits; a text that is no number reads as 128.
  function priority(text) {
    const n = decimal(text);
    return n === null || n < -2147483648 || n > 4294967295 ? 128 : n & 255;
  }

  // A number at fixed character positions (from 0), or null when they hold none (also when the
  // text ends before them); 9999 counts as none.
  function field(text, start, length) {
    if (text.length < start + length) return null;
    const n = decimal(text, start, start + length);
    return n === 9999 ? null : n;
  }

  // "yyyy-mm-dd" at the start of a text as a day number; null when a number is missing,
  // NaN when the numbers make no date.
  function datePart(text) {
    const year = field(text, 0, 4);
    const month = field(text, 5, 2);
    const day = field(text, 8, 2);
    if (year === null || month === null || day === null) return null;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return NaN;
    return dayNumber(year, month, day);
  }

  const moment = (at) => at.day * SECONDS_PER_DAY + at.second;

  // "yyyy-mm-dd hh:nn:ss" read from fixed positions, the separators unchecked. Gives the moment,
  // the present moment when a number is missing, or null when the numbers make no valid date and
  // time.
  function readDateTime(text, present) {
    const day = datePart(text);
    const hour = field(text, 11, 2);
    const minute = field(text, 14, 2);
    const second = field(text, 17, 2);
    if (day === null || hour === null || minute === null || second === null) return moment(present);
    if (Number.isNaN(day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return null;
    return day * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
  }

  // "yyyy-mm-dd": a day number, the present day when a number is missing, null when no such day.
  function readDate(text, present) {
    const day = datePart(text);
    if (day === null) return present.day;
    return Number.isNaN(day) ? null : day;
  }

  function attribute(attributes, name) {
    for (let i = 0; i < attributes.length; i += 2) if (attributes[i] === name) return attributes[i + 1];
    return undefined;
  }

  // The intervals as read, in columns of typed arrays, which keep 200,000 of them small and fast.
  // A Count element takes at least 37 characters (<Count Start="" Time="" WorkTime=""/>), so the
  // text's length bounds their number before reading.
  function intervalColumns(textLength) {
    const capacity = Math.floor(textLength / 37) + 1;
    return {
      length: 0,
      task: new Int32Array(capacity),
      day: new Int32Array(capacity),
      second: new Int32Array(capacity),
      time: new Float64Array(capacity),
      work: new Float64Array(capacity),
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
    let first = Infinity;
    let last = -Infinity;
    for (let i = 0; i < n; i++) {
      const d = rawDay[i];
      if (d < first) first = d;
      if (d > last) last = d;
    }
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
    const time = new Float64Array(n);
    const work = new Float64Array(n);
    for (let i = 0; i < n; i++) {
      const j = perDay[rawDay[i] - first]++;
      task[j] = rawTask[i]; day[j] = rawDay[i]; second[j] = rawSecond[i]; time[j] = rawTime[i]; work[j] = rawWork[i];
    }

    const run = new Float64Array(dayCount);
    const pause = new Float64Array(dayCount);
    const recordWork = new Float64Array(dayCount);
    const hasRecord = new Uint8Array(dayCount);
    for (const record of records) {
      const k = slotOf[record.day - first];
      run[k] += record.time; pause[k] += record.pause; recordWork[k] += record.work; hasRecord[k] = 1;
    }
    return { days, dayStart, intervals: { length: n, task, day, second, time, work }, run, pause, work: recordWork, hasRecord };
  }

  // text: the decoded file; present: { day, second } of the page's clock.
  // Throws Horalog.XmlError for a text that is not well-formed XML.
  function readDataFile(text, present) {
    const tasks = [];
    const categories = [];
    const categoryByKey = new Map();
    const raw = intervalColumns(text.length);
    const records = [];
    const kinds = []; // what the open element at each depth is
    let currentTask = -1;

    function categoryIndex(name) {
      const key = name.toLowerCase();
      if (key === UNASSIGNED) return -1;
      let index = categoryByKey.get(key);
      if (index === undefined) {
        index = categories.length;
        categories.push({ name });
        categoryByKey.set(key, index);
      }
      return index;
    }

    function readTask(a) {
      const name = attribute(a, 'Name');
      const category = attribute(a, 'Category');
      const priorityText = attribute(a, 'Priority');
      const created = attribute(a, 'Created');
      const workTime = attribute(a, 'WorkTime');
      if (name === undefined || category === undefined || priorityText === undefined || created === undefined || workTime === undefined) return -1;
      tasks.push({
        name,
        description: (attribute(a, 'Description') || '').replace(/\n/g, '\r\n'),
        category: categoryIndex(category),
        priority: priority(priorityText),
        workTime: seconds(workTime),
        lastWorked: null, // the latest start of its intervals, as a moment
      });
      return tasks.length - 1;
    }

    function readCount(a) {
      const start = attribute(a, 'Start');
      const time = attribute(a, 'Time');
      const work = attribute(a, 'WorkTime');
      if (start === undefined || time === undefined || work === undefined) return;
      const at = readDateTime(start, present);
      if (at === null) return;
      const day = Math.floor(at / SECONDS_PER_DAY);
      const i = raw.length++;
      raw.task[i] = currentTask;
      raw.day[i] = day;
      raw.second[i] = at - day * SECONDS_PER_DAY;
      raw.time[i] = seconds(time);
      raw.work[i] = seconds(work);
      const task = tasks[currentTask];
      if (task.lastWorked === null || at > task.lastWorked) task.lastWorked = at;
    }

    function readEfficiency(a) {
      const date = attribute(a, 'Date');
      const time = attribute(a, 'Time');
      const pause = attribute(a, 'PauseTime');
      const work = attribute(a, 'WorkTime');
      if (date === undefined || time === undefined || pause === undefined || work === undefined) return;
      const day = readDate(date, present);
      if (day !== null) records.push({ day, time: seconds(time), pause: seconds(pause), work: seconds(work) });
    }

    const rootName = Horalog.scanXml(text, (name, a, depth) => {
      const parent = depth === 0 ? 'document' : kinds[depth - 1];
      let kind = 'other';
      if (parent === 'document') {
        kind = name === 'Horalog' ? 'root' : 'other';
      } else if (parent === 'root') {
        if (name === 'TaskList') kind = 'taskList';
        else if (name === 'EfficiencyList') kind = 'efficiencyList';
      } else if (parent === 'taskList' && name === 'Task') {
        currentTask = readTask(a);
        kind = currentTask >= 0 ? 'task' : 'other';
      } else if (parent === 'task' && name === 'Count') {
        readCount(a);
      } else if (parent === 'efficiencyList' && name === 'Efficiency') {
        readEfficiency(a);
      }
      kinds[depth] = kind;
    });

    return { rootName, tasks, categories, records: records.length, ...indexByDay(raw, records) };
  }

  Horalog.UNASSIGNED = UNASSIGNED;
  Horalog.readDataFile = readDataFile;
  Horalog.readDateTime = readDateTime;
  Horalog.readDate = readDate;
})(globalThis.Horalog = globalThis.Horalog || {});
