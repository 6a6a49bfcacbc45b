'use strict';
// The page's words in the page's language, apart from those of the charts, the cards, the week
// grid and the task table, which their views hold. stats.html holds no text: an element names
// its text here with data-text (its content) or data-label (its aria-label). (lupdate reads the
// scripts that hold texts, and knows no async functions: those stay in stats.js and load.js.)
(function (Horalog) {
  const { qsTranslate, parts, fill } = Horalog.l10n;

  function texts() {
    return {
      heading: qsTranslate('StatisticsPage', 'statistics', 'the page heading, after the name Horalog'),
      loading: qsTranslate('StatisticsPage', 'Reading the data file…'),
      fileChoice: qsTranslate('StatisticsPage', 'Open a data file by hand:'),
      range: qsTranslate('StatisticsPage', 'Range'),
      last7Days: qsTranslate('StatisticsPage', 'Last 7 days'),
      last30Days: qsTranslate('StatisticsPage', 'Last 30 days'),
      last12Months: qsTranslate('StatisticsPage', 'Last 12 months'),
      all: qsTranslate('StatisticsPage', 'All', 'the range of all days'),
      between: qsTranslate('StatisticsPage', 'Between two dates'),
      from: qsTranslate('StatisticsPage', 'From', 'the first day of a range'),
      to: qsTranslate('StatisticsPage', 'to', 'the last day of a range'),
      downloadCsv: qsTranslate('StatisticsPage', 'Download CSV'),
      emptyNote: qsTranslate('StatisticsPage', 'The data file holds no tasks and no daily records yet.'),
      totals: qsTranslate('StatisticsPage', 'Totals'),
      overTimeChart: qsTranslate('StatisticsPage', 'Work, idle pause and run time over the range'),
      workPerTask: qsTranslate('StatisticsPage', 'Work per task'),
      taskChart: qsTranslate('StatisticsPage', 'Work per task in the range'),
      workPerCategory: qsTranslate('StatisticsPage', 'Work per category'),
      categoryChart: qsTranslate('StatisticsPage', 'Work per category in the range'),
      noWork: qsTranslate('StatisticsPage', 'No work was measured in this range.'),
      weekGrid: qsTranslate('StatisticsPage', 'When the work happens'),
      tasks: qsTranslate('StatisticsPage', 'Tasks'),
      showIdleTasks: qsTranslate('StatisticsPage', 'Show tasks without work in the range'),
      columnTask: qsTranslate('StatisticsPage', 'Task'),
      columnCategory: qsTranslate('StatisticsPage', 'Category'),
      columnPriority: qsTranslate('StatisticsPage', 'Priority'),
      columnInRange: qsTranslate('StatisticsPage', 'Work in range'),
      columnTotal: qsTranslate('StatisticsPage', 'Total work'),
      columnLastWorked: qsTranslate('StatisticsPage', 'Last worked'),
    };
  }

  // Puts the texts into the document, names its language and its title. An element that names
  // a text there is none of is an error in the page.
  function show(document) {
    const all = texts();
    const text = (name) => {
      if (!Object.hasOwn(all, name)) throw new Error('the page has no text "' + name + '"');
      return all[name];
    };
    document.documentElement.lang = Horalog.l10n.language();
    document.title = qsTranslate('StatisticsPage', 'Horalog statistics');
    for (const node of document.querySelectorAll('[data-text]')) node.textContent = text(node.dataset.text);
    for (const node of document.querySelectorAll('[data-label]')) node.setAttribute('aria-label', text(node.dataset.label));
  }

  // The sentence for a problem with the data file (a DataFileProblem, or { kind } of 'empty',
  // 'dataFile' or 'notExport'), as parts: text, and { file } where a file's name goes.
  function problemSentence(problem, label) {
    const file = { file: label };
    switch (problem.kind) {
      case 'address': return parts(qsTranslate('StatisticsPage', 'The page reads only data files on this computer, and %1 is not one.'), { file: problem.detail });
      case 'blocked': return parts(qsTranslate('StatisticsPage', 'This browser does not let the page read the data file %1 by itself. Open it by hand below to see its statistics.'), file);
      case 'unopened': return parts(qsTranslate('StatisticsPage', 'The data file %1 could not be opened: it is missing or not readable.'), file);
      case 'empty': return parts(qsTranslate('StatisticsPage', 'The data file %1 is empty: there is nothing to show yet.'), file);
      case 'none': return [qsTranslate('StatisticsPage', 'Open a file written by horalog-export (horalog-export Horalog.xml > horalog.json) to see its statistics.')];
      case 'dataFile': return parts(qsTranslate('StatisticsPage', 'The file %1 is a Horalog data file, which the statistics window reads. In a browser, open a file written by horalog-export instead (horalog-export Horalog.xml > horalog.json).'), file);
      case 'notExport': return parts(qsTranslate('StatisticsPage', 'The file %1 is not a file written by horalog-export.'), file);
      default: return parts(qsTranslate('StatisticsPage', 'The data file %1 could not be read: it is damaged, %2.', '%2 is the reason'), file, problem.detail);
    }
  }

  // Anything else that kept the figures from being shown, with the script's message.
  const failureSentence = (message) => [fill(qsTranslate('StatisticsPage', 'The statistics could not be shown: %1.'), message)];

  // "2024-03-08 – 2024-03-14 · 7 days": the range's dates and its length.
  const rangeLength = (dates, days) => fill(qsTranslate('StatisticsPage', '%1 · %n days', '%1 · %n day', days), dates);

  // The title of a total card: 'today', 'week' or 'all' (the range of all records).
  function periodTitle(key) {
    if (key === 'today') return qsTranslate('StatisticsPage', 'Today');
    if (key === 'week') return qsTranslate('StatisticsPage', 'This week');
    return qsTranslate('StatisticsPage', 'All records');
  }

  Horalog.pageText = { show, problemSentence, failureSentence, rangeLength, periodTitle };
})(globalThis.Horalog = globalThis.Horalog || {});
