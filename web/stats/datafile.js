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

  const encoder = new TextEncoder();
  const utf8 = new TextDecoder('utf-8');

  // A decimal integer (an optional sign and digits) in bytes[start, end), or null. Plain digits,
  // the usual case by far, are read without a regular expression: the file holds hundreds of
  // thousands of them.
  function decimal(bytes, start, end) {
    let n = 0;
    for (let i = start; i < end; i++) {
      const digit = bytes[i] - 48;
      if (digit < 0 || digit > 9) {
        const part = utf8.decode(bytes.subarray(start, end));
        return DECIMAL.test(part) ? Number(part) : null;
      }
      n = n * 10 + digit;
    }
    return end > start ? n : null;
  }

  // Durations are unsigned 32-bit; a value that is no 32-bit number reads as 0.
  function seconds(bytes, start, end) {
    const n = decimal(bytes, start, end);
    return n === null || n < -2147483648 || n > 4294967295 ? 0 : n >>> 0;
  }

  // Priority keeps the low 8 bits; a value that is no number reads as 128.
  function priority(bytes, start, end) {
    const n = decimal(bytes, start, end);
    return n === null || n < -2147483648 || n > 4294967295 ? 128 : n & 255;
  }

  // A number at fixed byte positions of the value bytes[from, to) (counted from 0), or null when
  // they hold none (also when the value ends before them); 9999 counts as none.
  function field(bytes, from, to, start, length) {
    if (to - from < start + length) return null;
    const n = decimal(bytes, from + start, from + start + length);
    return n === 9999 ? null : n;
  }

  // "yyyy-mm-dd" at the start of a value as a day number; null when a number is missing, NaN when
  // the numbers make no date.
  function datePart(bytes, from, to) {
    const year = field(bytes, from, to, 0, 4);
    const month = field(bytes, from, to, 5, 2);
    const day = field(bytes, from, to, 8, 2);
    if (year === null || month === null || day === null) return null;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return NaN;
    return dayNumber(year, month, day);
  }

  const moment = (at) => at.day * SECONDS_PER_DAY + at.second;

  // "yyyy-mm-dd hh:nn:ss" read from fixed positions, the separators unchecked. Gives the moment,
  // the present moment when a number is missing, or null when the numbers make no valid date and
  // time.
  function dateTimeOf(bytes, from, to, present) {
    const day = datePart(bytes, from, to);
    const hour = field(bytes, from, to, 11, 2);
    const minute = field(bytes, from, to, 14, 2);
    const second = field(bytes, from, to, 17, 2);
    if (day === null || hour === null || minute === null || second === null) return moment(present);
    if (Number.isNaN(day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return null;
    return day * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
  }

  // "yyyy-mm-dd": a day number, the present day when a number is missing, null when no such day.
  function dateOf(bytes, from, to, present) {
    const day = datePart(bytes, from, to);
    if (day === null) return present.day;
    return Number.isNaN(day) ? null : day;
  }

  // The same two readers for a text.
  const readDateTime = (text, present) => { const b = encoder.encode(text); return dateTimeOf(b, 0, b.length, present); };
  const readDate = (text, present) => { const b = encoder.encode(text); return dateOf(b, 0, b.length, present); };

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

  // bytes: the file as UTF-8 (see utf8Bytes); present: { day, second } of the page's clock.
  // Throws Horalog.XmlError for a file that is not well-formed XML.
  function readDataFile(bytes, present) {
    const tasks = [];
    const categories = [];
    const categoryByKey = new Map();
    // A Count element takes at least 37 bytes (<Count Start="" Time="" WorkTime=""/>).
    const raw = intervalColumns(Math.floor(bytes.length / 37) + 1);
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

    // The number of each named attribute of the tag, or null when one of them is missing.
    function attributes(tag, names) {
      const found = names.map((name) => tag.find(name));
      return found.includes(-1) ? null : found;
    }

    function readTask(tag) {
      const found = attributes(tag, ['Name', 'Category', 'Priority', 'Created', 'WorkTime']);
      if (found === null) return -1;
      const [name, category, priorityValue, , workTime] = found;
      const description = tag.find('Description');
      tag.value(priorityValue);
      const taskPriority = priority(tag.source, tag.from, tag.to);
      tag.value(workTime);
      tasks.push({
        name: tag.text(name),
        description: description < 0 ? '' : tag.text(description).replace(/\n/g, '\r\n'),
        category: categoryIndex(tag.text(category)),
        priority: taskPriority,
        workTime: seconds(tag.source, tag.from, tag.to),
        lastWorked: null, // the latest start of its intervals, as a moment
      });
      return tasks.length - 1;
    }

    // The reader's busiest part: a file of ten years holds 200,000 intervals.
    function readCount(tag) {
      let start = -1;
      let time = -1;
      let work = -1;
      for (let k = 0; k < tag.attributeCount; k++) {
        if (tag.isAttribute(k, 'Start')) start = k;
        else if (tag.isAttribute(k, 'Time')) time = k;
        else if (tag.isAttribute(k, 'WorkTime')) work = k;
      }
      if (start < 0 || time < 0 || work < 0) return;
      tag.value(start);
      const at = dateTimeOf(tag.source, tag.from, tag.to, present);
      if (at === null) return;
      const day = Math.floor(at / SECONDS_PER_DAY);
      const i = raw.length++;
      raw.task[i] = currentTask;
      raw.day[i] = day;
      if (day < raw.firstDay) raw.firstDay = day;
      if (day > raw.lastDay) raw.lastDay = day;
      raw.second[i] = at - day * SECONDS_PER_DAY;
      tag.value(time);
      raw.time[i] = seconds(tag.source, tag.from, tag.to);
      tag.value(work);
      raw.work[i] = seconds(tag.source, tag.from, tag.to);
      const task = tasks[currentTask];
      if (task.lastWorked === null || at > task.lastWorked) task.lastWorked = at;
    }

    function readEfficiency(tag) {
      const found = attributes(tag, ['Date', 'Time', 'PauseTime', 'WorkTime']);
      if (found === null) return;
      const [date, time, pause, work] = found;
      tag.value(date);
      const day = dateOf(tag.source, tag.from, tag.to, present);
      if (day === null) return;
      const record = { day, time: 0, pause: 0, work: 0 };
      tag.value(time);
      record.time = seconds(tag.source, tag.from, tag.to);
      tag.value(pause);
      record.pause = seconds(tag.source, tag.from, tag.to);
      tag.value(work);
      record.work = seconds(tag.source, tag.from, tag.to);
      records.push(record);
    }

    const rootName = Horalog.scanXml(bytes, (tag, depth) => {
      const parent = depth === 0 ? 'document' : kinds[depth - 1];
      let kind = 'other';
      if (parent === 'document') {
        kind = tag.is('Horalog') ? 'root' : 'other';
      } else if (parent === 'root') {
        if (tag.is('TaskList')) kind = 'taskList';
        else if (tag.is('EfficiencyList')) kind = 'efficiencyList';
      } else if (parent === 'taskList' && tag.is('Task')) {
        currentTask = readTask(tag);
        kind = currentTask >= 0 ? 'task' : 'other';
      } else if (parent === 'task' && tag.is('Count')) {
        readCount(tag);
      } else if (parent === 'efficiencyList' && tag.is('Efficiency')) {
        readEfficiency(tag);
      }
      kinds[depth] = kind;
    });

    return { rootName, tasks, categories, records: records.length, ...indexByDay(raw, records) };
  }

  Horalog.UNASSIGNED = UNASSIGNED;
  Horalog.readDataFile = readDataFile;
  Horalog.dataIndex = { intervalColumns, indexByDay };
  Horalog.readDateTime = readDateTime;
  Horalog.readDate = readDate;
})(globalThis.Horalog = globalThis.Horalog || {});
