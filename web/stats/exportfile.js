'use strict';
// Reads a file written by horalog-export (its JSON) into what the page computes from: the same
// tasks, categories and day index that readDataFile makes of a data file. The program's loader
// has applied its rules already; the page takes its figures as they are. The daily records are
// the past days kept in the data file, today's record and the records that leave for the archive.
// The viewer adds the archive's export (deleted tasks and old daily records): its tasks are
// marked archived, and what the data file has as well (a save cut off after the archive was
// written) counts once.
(function (Horalog) {
  const { dayNumber, daysInMonth, SECONDS_PER_DAY } = Horalog.calendar;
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

  const DATE = /^(\d{4})-(\d{2})-(\d{2})$/;
  const DATE_TIME = /^(\d{4})-(\d{2})-(\d{2}) (\d{2}):(\d{2}):(\d{2})$/;

  // "yyyy-mm-dd" as a day number, or null when it names no day.
  function dayOf(text) {
    const match = DATE.exec(typeof text === 'string' ? text : '');
    return match ? validDay(match) : null;
  }

  function validDay(match) {
    const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return null;
    return dayNumber(year, month, day);
  }

  // "yyyy-mm-dd hh:nn:ss" as a moment in seconds, or null.
  function momentOf(text) {
    const match = DATE_TIME.exec(typeof text === 'string' ? text : '');
    if (!match) return null;
    const day = validDay(match);
    const [hour, minute, second] = [Number(match[4]), Number(match[5]), Number(match[6])];
    if (day === null || hour > 23 || minute > 59 || second > 59) return null;
    return day * SECONDS_PER_DAY + hour * 3600 + minute * 60 + second;
  }

  // A duration as the export writes it (unsigned 32 bits); anything else counts as none.
  const seconds = (value) => (Number.isInteger(value) && value >= 0 && value <= 4294967295 ? value : 0);
  const text = (value) => (typeof value === 'string' ? value : '');

  // An export's object, or null for anything else.
  function parseExport(textOfFile) {
    let file;
    try {
      file = JSON.parse(textOfFile);
    } catch {
      return null;
    }
    return file && typeof file === 'object' && Array.isArray(file.tasks) && Array.isArray(file.efficiencies) ? file : null;
  }

  // Its daily records, from the past days, today's and those leaving for the archive.
  const recordsOf = (file) => [...file.efficiencies, file.today, ...(Array.isArray(file.archived) ? file.archived : [])];

  // textOfFile: the file's text; archiveText: the archive's export, when there is one. Throws
  // ExportFileError when the file is not an export (an archive that is none is left out).
  function readExportFile(textOfFile, archiveText = '') {
    const file = parseExport(textOfFile);
    if (!file) throw new ExportFileError('not an export');
    const archive = archiveText ? parseExport(archiveText) : null;

    const tasks = [];
    const categories = [];
    const categoryByKey = new Map();
    const categoryIndex = (name) => {
      const key = name.toLowerCase();
      if (key === Horalog.UNASSIGNED) return -1;
      let index = categoryByKey.get(key);
      if (index === undefined) {
        index = categories.length;
        categories.push({ name });
        categoryByKey.set(key, index);
      }
      return index;
    };

    // A Count takes at least 40 characters of the file ({"Start": "", "Time": 0, "WorkTime": 0}).
    const raw = intervalColumns(Math.floor((textOfFile.length + archiveText.length) / 40) + 1);
    const identity = (task) => text(task.Name) + '\u0000' + text(task.Created);
    const live = new Set(file.tasks.filter((task) => task && typeof task === 'object').map(identity));
    const archivedTasks = archive ? archive.tasks.filter((task) => task && typeof task === 'object' && !live.has(identity(task))) : [];
    for (const task of [...file.tasks, ...archivedTasks]) {
      if (!task || typeof task !== 'object') continue;
      const index = tasks.length;
      const shown = {
        name: text(task.Name),
        description: text(task.Description),
        category: categoryIndex(text(task.Category)),
        priority: Number.isInteger(task.Priority) ? task.Priority & 255 : 128,
        workTime: seconds(task.WorkTime),
        lastWorked: null,
        archived: index >= file.tasks.length,
      };
      tasks.push(shown);
      for (const count of Array.isArray(task.Counts) ? task.Counts : []) {
        const at = momentOf(count && count.Start);
        if (at === null) continue;
        const day = Math.floor(at / SECONDS_PER_DAY);
        const i = raw.length++;
        raw.task[i] = index;
        raw.day[i] = day;
        raw.second[i] = at - day * SECONDS_PER_DAY;
        raw.time[i] = seconds(count.Time);
        raw.work[i] = seconds(count.WorkTime);
        if (day < raw.firstDay) raw.firstDay = day;
        if (day > raw.lastDay) raw.lastDay = day;
        if (shown.lastWorked === null || at > shown.lastWorked) shown.lastWorked = at;
      }
    }

    const records = [];
    const recordDays = new Set();
    for (const [source, fromArchive] of [[file, false], [archive, true]]) {
      if (!source) continue;
      for (const record of recordsOf(source)) {
        const day = dayOf(record && record.Date);
        if (day === null || (fromArchive && recordDays.has(day))) continue;
        if (!fromArchive) recordDays.add(day);
        records.push({ day, time: seconds(record.Time), pause: seconds(record.PauseTime), work: seconds(record.WorkTime) });
      }
    }
    return { tasks, categories, records: records.length, ...indexByDay(raw, records) };
  }

  Horalog.ExportFileError = ExportFileError;
  Horalog.looksLikeExport = looksLikeExport;
  Horalog.looksLikeXml = looksLikeXml;
  Horalog.isBlank = isBlank;
  Horalog.readExportFile = readExportFile;
})(globalThis.Horalog = globalThis.Horalog || {});
