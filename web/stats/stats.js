'use strict';
// The statistics page: reads the data file once, indexes it by day, and draws the figures of the
// chosen range from that index whenever the range changes.
(function (Horalog) {
  const { calendar } = Horalog;
  const { problemSentence } = Horalog.pageText;
  const byId = (id) => document.getElementById(id);
  const present = calendar.now();
  const today = present.day;
  let data = null;
  let range = null;
  let charts = null;
  let table = null;

  // Resolves once the browser has painted what was just put into the page.
  const afterPaint = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

  // data-state on the page's root element: 'loading' (the figures' place is laid out but not
  // shown), 'ready' or 'problem'. The statistics viewer, the tests and the benchmark watch it; the
  // benchmark also reads the marks 'data-read', 'data-indexed' and the measures 'first-render' and
  // 'range-change' (each from the change until the result is painted).
  function setState(state) {
    document.documentElement.dataset.state = state;
  }

  // A problem with the data file: one sentence, and the choice to open a file by hand.
  function showProblem(parts) {
    const sentence = byId('problem-text');
    sentence.replaceChildren(...parts.map((part) => (typeof part === 'string' ? part : Horalog.element('code', null, part.file))));
    byId('loading').hidden = true;
    byId('problem').hidden = false;
    setState('problem');
  }

  function chosenRange() {
    const choice = byId('range-select').value;
    if (choice === '7d') return [today - 6, today];
    if (choice === '30d') return [today - 29, today];
    if (choice === '12m') return [calendar.addMonths(today, -12) + 1, today];
    if (choice === 'all') {
      const days = data.days;
      return days.length ? [Math.min(days[0], today), Math.max(days[days.length - 1], today)] : [today, today];
    }
    const from = calendar.parseDateText(byId('range-from').value);
    const to = calendar.parseDateText(byId('range-to').value);
    if (from === null || to === null) return range ? [range.from, range.to] : [today - 29, today];
    return from <= to ? [from, to] : [to, from];
  }

  function rangeTitle() {
    const select = byId('range-select');
    return select.value === 'all' ? Horalog.pageText.periodTitle('all') : select.options[select.selectedIndex].text;
  }

  function periodDates(from, to) {
    return from === to ? calendar.dateText(from) : calendar.dateText(from) + ' – ' + calendar.dateText(to);
  }

  function render() {
    const [from, to] = chosenRange();
    range = Horalog.rangeStats.computeRange(data, from, to);
    const days = to - from + 1;
    byId('range-text').textContent = Horalog.pageText.rangeLength(periodDates(from, to), days);

    const monday = today - calendar.weekday(today);
    Horalog.renderSummary(byId('summary'), [
      { key: 'today', title: Horalog.pageText.periodTitle('today'), dates: calendar.dateText(today), totals: Horalog.rangeStats.recordTotals(data, today, today) },
      { key: 'week', title: Horalog.pageText.periodTitle('week'), dates: periodDates(monday, monday + 6), totals: Horalog.rangeStats.recordTotals(data, monday, monday + 6) },
      { key: 'range', title: rangeTitle(), dates: periodDates(from, to), totals: range.totals },
    ]);
    byId('over-time-title').textContent = charts.update(data, range);
    for (const note of document.querySelectorAll('.chart-empty')) note.hidden = range.total > 0;
    Horalog.renderWeekGrid(byId('week-grid'), range.grid);
    table.update(data, range);
  }

  async function changeRange() {
    const custom = byId('range-select').value === 'custom';
    byId('custom-range').hidden = !custom;
    if (custom && !byId('range-from').value) {
      byId('range-from').value = calendar.dateText(range.from);
      byId('range-to').value = calendar.dateText(range.to);
    }
    const start = performance.now();
    render();
    await afterPaint();
    performance.measure('range-change', { start, end: performance.now() });
  }

  function downloadCsv() {
    const csv = Horalog.intervalsCsv(data, range.begin, range.finish);
    const link = Horalog.element('a');
    link.href = URL.createObjectURL(new Blob([csv], { type: 'text/csv;charset=utf-8' }));
    link.download = 'horalog-intervals-' + calendar.dateText(range.from) + '-to-' + calendar.dateText(range.to) + '.csv';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // fileBytes: a file's bytes; text: the viewer's data, given as text.
  async function show({ fileBytes, text }, label) {
    byId('source').textContent = label;
    if (text === undefined) {
      if (Horalog.isBlank(fileBytes)) return showProblem(problemSentence({ kind: 'empty' }, label));
      if (!Horalog.looksLikeExport(fileBytes)) {
        return showProblem(problemSentence({ kind: Horalog.looksLikeXml(fileBytes) ? 'dataFile' : 'notExport' }, label));
      }
    }
    try {
      data = Horalog.readExportFile(text ?? new TextDecoder().decode(fileBytes));
    } catch (error) {
      if (!(error instanceof Horalog.ExportFileError)) throw error;
      return showProblem(problemSentence({ kind: 'notExport' }, label));
    }
    performance.mark('data-indexed');

    byId('loading').hidden = true;
    byId('problem').hidden = true;
    byId('empty-note').hidden = data.tasks.length > 0 || data.records > 0;
    setState('ready');
    render();
    await afterPaint();
    performance.measure('first-render', { start: 0, end: performance.now() });
    // The sums that make long ranges quick, made while the user looks at the first figures.
    setTimeout(() => Horalog.rangeStats.rangeBlocks(data), 0);
  }

  // Anything else that goes wrong still ends in a sentence, never in a blank page.
  function showFailure(error, label) {
    if (error instanceof Horalog.DataFileProblem) showProblem(problemSentence(error, label));
    else showProblem(Horalog.pageText.failureSentence(error && error.message ? error.message : String(error)));
  }

  async function start() {
    // The page's texts in the user's language, before anything is shown.
    Horalog.l10n.use(await Horalog.pageLanguages);
    Horalog.pageText.show(document);

    byId('range-select').addEventListener('change', changeRange);
    byId('range-from').addEventListener('change', changeRange);
    byId('range-to').addEventListener('change', changeRange);
    byId('csv-button').addEventListener('click', downloadCsv);
    byId('file-input').addEventListener('change', async (event) => {
      const file = event.target.files[0];
      if (!file) return;
      try {
        await show({ fileBytes: await Horalog.readChosenFile(file) }, file.name);
      } catch (error) {
        showFailure(error, file.name);
      }
    });

    // The charts are set up while the data file is still on its way.
    charts = new Horalog.Charts({ overTime: byId('over-time-chart'), tasks: byId('task-chart'), categories: byId('category-chart') });
    table = new Horalog.TaskTable(byId('task-table'), byId('task-caption'), byId('show-idle-tasks'), byId('more-tasks'));

    const { address, bytes, text, error } = await Horalog.dataFileRead;
    if (address) byId('source').textContent = address.label;
    try {
      if (error) throw error;
      performance.mark('data-read');
      await show({ fileBytes: bytes, text }, address.label);
    } catch (failure) {
      showFailure(failure, address ? address.label : '');
    }
  }

  start();
})(globalThis.Horalog = globalThis.Horalog || {});
