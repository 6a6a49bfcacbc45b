'use strict';
// Reads what the page shows into the tasks, categories and day index it computes from. Two kinds
// of JSON, both written by the program's own loader, whose rules apply already:
// - the statistics viewer's compact data ("format": "horalog-statistics-2": intervals task by
//   task and records as flat lists of numbers, days counted from 1970-01-01, the archive's
//   tasks marked archived, the changes of the local clock during intervals; see
//   src/export/PageData.h);
// - a file written by horalog-export, opened in a browser: its daily records are the past days
//   kept in the data file, today's record and the records that leave for the archive.
(function (Horalog) {
  const { parseDateText, SECONDS_PER_DAY } = Horalog.calendar;
  const { intervalColumns, indexByDay } = Horalog.dataIndex;

  // Anything that is not such a file.
  class ExportFileError extends Error {}

  // The first byte that is no white space (after a UTF-8 byte-order mark), or -1.
  function firstByte(bytes) {
    const start = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf ? 3 : 0;
    for (let i = start; i < bytes.length; i++) {
      const byte = bytes[i];
      if (byte !== 0x20 && byte !== 0x09 && byte !== 0x0a && byte !== 0x0d) return byte;
    }
    return -1;
  }
  // Whether the bytes could be an export (JSON opens with an object) or are a data file (XML).
  const looksLikeExport = (bytes) => firstByte(bytes) === 0x7b; // {
  const looksLikeXml = (bytes) => firstByte(bytes) === 0x3c; // <
  const isBlank = (bytes) => firstByte(bytes) === -1;

  const DATE_TIME = /^(\d{4}-\d{2}-\d{2}) (\d{2}):(\d{2}):(\d{2})$/;

  // "yyyy-mm-dd" as a day number, or null when it names no day.
  const dayOf = (text) => parseDateText(typeof text === 'string' ? text : '');

  // "yyyy-mm-dd hh:nn:ss" as a moment in seconds, or null.
  function momentOf(text) {
    const match = DATE_TIME.exec(typeof text === 'string' ? text : '');
    const day = match ? parseDateText(match[1]) : null;
    const [hour, minute, second] = match ? [Number(match[2]), Number(match[3]), Number(match[4])] : [];
    if (day === null || hour > 23 || minute > 59 || second > 59) return null;
    return day * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
  }

  // A duration as the export writes it (unsigned 32 bits); anything else counts as none.
  const seconds = (value) => (Number.isInteger(value) && value >= 0 && value <= 4294967295 ? value : 0);
  const text = (value) => (typeof value === 'string' ? value : '');

  // A category list that names each category once, whatever the letter case.
  function categoryList() {
    const categories = [];
    const byKey = new Map();
    const indexOf = (name) => {
      const key = name.toLowerCase();
      if (key === Horalog.UNASSIGNED) return -1;
      let index = byKey.get(key);
      if (index === undefined) {
        index = categories.length;
        categories.push({ name });
        byKey.set(key, index);
      }
      return index;
    };
    return { categories, indexOf };
  }

  const priorityOf = (value) => (Number.isInteger(value) ? value & 255 : 128);

  // Adds an interval of tasks[task] to the columns; a task's last work is its latest start.
  // change: where the local clock changed during it ([after, by] in seconds), or none.
  function addInterval(raw, tasks, task, day, second, time, work, change) {
    const i = raw.length++;
    raw.task[i] = task;
    raw.day[i] = day;
    raw.second[i] = second;
    raw.time[i] = seconds(time);
    raw.work[i] = seconds(work);
    if (change) {
      raw.changeAfter[i] = change[0];
      raw.changeBy[i] = change[1];
    }
    if (day < raw.firstDay) raw.firstDay = day;
    if (day > raw.lastDay) raw.lastDay = day;
    const at = day * SECONDS_PER_DAY + second;
    if (tasks[task].lastWorked === null || at > tasks[task].lastWorked) tasks[task].lastWorked = at;
  }

  // The viewer's compact data.
  function fromPageData(file) {
    const { categories, indexOf } = categoryList();
    const tasks = file.tasks.map((task) => ({
      name: text(task && task.name),
      description: text(task && task.description),
      category: indexOf(text(task && task.category)),
      priority: priorityOf(task && task.priority),
      workTime: seconds(task && task.workTime),
      lastWorked: null,
      archived: Boolean(task && task.archived === true),
    }));
    // Task by task: the task's index, how many intervals follow, then each one's day (as the
    // step from the one before), second, time and work.
    const numbers = file.intervals;
    const raw = intervalColumns(Math.floor(numbers.length / 4) + 1);
    // The changes of the local clock, by the interval's place in the list: a change within a
    // day either way that falls inside the interval; anything else is passed over.
    const changes = new Map();
    const listed = Array.isArray(file.clockChanges) ? file.clockChanges : [];
    for (let k = 0; k + 2 < listed.length; k += 3) {
      const [place, after, by] = [listed[k], listed[k + 1], listed[k + 2]];
      if (Number.isInteger(place) && Number.isInteger(after) && after > 0 && Number.isInteger(by) && by !== 0 && Math.abs(by) <= SECONDS_PER_DAY) {
        changes.set(place, [after, by]);
      }
    }
    let place = 0;
    for (let k = 0; k + 1 < numbers.length;) {
      const task = numbers[k];
      const count = numbers[k + 1];
      k += 2;
      if (!Number.isInteger(count) || count < 0) break;
      const known = Number.isInteger(task) && task >= 0 && task < tasks.length;
      let day = 0;
      for (let end = Math.min(k + 4 * count, numbers.length - 3); k < end; k += 4) {
        day += numbers[k];
        const second = numbers[k + 1];
        const change = changes.size > 0 ? changes.get(place) : undefined;
        place++;
        if (!known || !Number.isInteger(day) || !Number.isInteger(second) || second < 0 || second >= SECONDS_PER_DAY) continue;
        const time = seconds(numbers[k + 2]);
        addInterval(raw, tasks, task, day, second, time, numbers[k + 3], change && change[0] < time ? change : undefined);
      }
    }
    const records = [];
    const values = file.records;
    for (let k = 0; k + 3 < values.length; k += 4) {
      if (!Number.isInteger(values[k])) continue;
      records.push({ day: values[k], time: seconds(values[k + 1]), pause: seconds(values[k + 2]), work: seconds(values[k + 3]) });
    }
    return { tasks, categories, records: records.length, ...indexByDay(raw, records) };
  }

  // A file written by horalog-export.
  function fromExport(file, length) {
    const { categories, indexOf } = categoryList();
    const tasks = [];
    // A Count takes at least 40 characters of the file ({"Start": "", "Time": 0, "WorkTime": 0}).
    const raw = intervalColumns(Math.floor(length / 40) + 1);
    for (const task of file.tasks) {
      if (!task || typeof task !== 'object') continue;
      const index = tasks.length;
      tasks.push({
        name: text(task.Name),
        description: text(task.Description),
        category: indexOf(text(task.Category)),
        priority: priorityOf(task.Priority),
        workTime: seconds(task.WorkTime),
        lastWorked: null,
        archived: false,
      });
      for (const count of Array.isArray(task.Counts) ? task.Counts : []) {
        const at = momentOf(count && count.Start);
        if (at === null) continue;
        const day = Math.floor(at / SECONDS_PER_DAY);
        addInterval(raw, tasks, index, day, at - day * SECONDS_PER_DAY, count.Time, count.WorkTime);
      }
    }
    const records = [];
    for (const record of [...file.efficiencies, file.today, ...(Array.isArray(file.archived) ? file.archived : [])]) {
      const day = dayOf(record && record.Date);
      if (day === null) continue;
      records.push({ day, time: seconds(record.Time), pause: seconds(record.PauseTime), work: seconds(record.WorkTime) });
    }
    return { tasks, categories, records: records.length, ...indexByDay(raw, records) };
  }

  // textOfFile: the JSON text. Throws ExportFileError for anything that is neither kind.
  function readExportFile(textOfFile) {
    let file;
    try {
      file = JSON.parse(textOfFile);
    } catch {
      throw new ExportFileError('not JSON');
    }
    if (!file || typeof file !== 'object' || !Array.isArray(file.tasks)) throw new ExportFileError('not ours');
    if (file.format === 'horalog-statistics-2' && Array.isArray(file.intervals) && Array.isArray(file.records)) return fromPageData(file);
    if (Array.isArray(file.efficiencies)) return fromExport(file, textOfFile.length);
    throw new ExportFileError('not ours');
  }

  Horalog.ExportFileError = ExportFileError;
  Horalog.looksLikeExport = looksLikeExport;
  Horalog.looksLikeXml = looksLikeXml;
  Horalog.isBlank = isBlank;
  Horalog.readExportFile = readExportFile;
})(globalThis.Horalog = globalThis.Horalog || {});
