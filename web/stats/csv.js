'use strict';
// The intervals of a range as CSV (RFC 4180): one row per interval, oldest first, CR LF after
// every row. A name or category that a spreadsheet would take for a formula gets a leading
// apostrophe, which spreadsheets show as text: one that begins with a tab or a carriage return,
// or in which the text, or what follows any comma, semicolon (the separator of many locales),
// tab or line break, begins with =, +, - or @ after any white space (a reader that splits there
// would begin a cell with it). A field is quoted, quotes doubled, when it holds a comma, a
// semicolon, a quote or a line break, or begins with a space. horalog-export writes the same.
(function (Horalog) {
  const { dateText, timeText } = Horalog.calendar;
  const HEADER = ['Task', 'Category', 'Start', 'Time', 'WorkTime'];

  function field(value) {
    const raw = String(value);
    const formula = /^[\t\r]/.test(raw) || /(^|[,;\t\r\n])[ \t\r\n]*[=+\-@]/.test(raw);
    const text = formula ? "'" + raw : raw;
    return /[",;\r\n]|^'? /.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text;
  }

  // begin, finish: the range's span of the day-sorted intervals (from computeRange). Within a day
  // the rows follow the start times; the task fields and each day's date are written once.
  function intervalsCsv(data, begin, finish) {
    const iv = data.intervals;
    const taskFields = data.tasks.map((task) =>
      field(task.name) + ',' + field(task.category < 0 ? Horalog.UNASSIGNED : data.categories[task.category].name) + ',');
    const rows = [HEADER.join(',')];
    for (let first = begin; first < finish;) {
      let end = first;
      while (end < finish && iv.day[end] === iv.day[first]) end++;
      const date = dateText(iv.day[first]) + ' ';
      const order = [];
      for (let i = first; i < end; i++) order.push(i);
      order.sort((a, b) => iv.second[a] - iv.second[b] || a - b);
      for (const i of order) rows.push(taskFields[iv.task[i]] + date + timeText(iv.second[i], true) + ',' + iv.time[i] + ',' + iv.work[i]);
      first = end;
    }
    return rows.join('\r\n') + '\r\n';
  }

  Horalog.intervalsCsv = intervalsCsv;
})(globalThis.Horalog = globalThis.Horalog || {});
