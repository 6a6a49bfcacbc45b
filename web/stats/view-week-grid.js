'use strict';
// Weekday by hour: how much of the range's work fell into each hour of the week, as a grid whose
// cells grow warmer with the work, with each weekday's and each hour's sum at the edges.
(function (Horalog) {
  const { element } = Horalog;
  const { duration } = Horalog.format;
  const { qsTranslate, language } = Horalog.l10n;
  const MONDAY = Date.UTC(2024, 0, 1); // a Monday

  // The weekdays' names in the page's language, Monday first: [{ long, short }].
  function weekdayNames() {
    const long = new Intl.DateTimeFormat(language(), { weekday: 'long', timeZone: 'UTC' });
    const short = new Intl.DateTimeFormat(language(), { weekday: 'short', timeZone: 'UTC' });
    return Array.from({ length: 7 }, (_, d) => ({ long: long.format(MONDAY + d * 86400000), short: short.format(MONDAY + d * 86400000) }));
  }
  const hourText = (h) => (h < 10 ? '0' : '') + h + ':00';

  // grid: 168 work sums, Monday 00:00-01:00 first.
  function renderWeekGrid(container, grid) {
    const max = Math.max(...grid);
    const table = element('table', 'grid');
    const columns = element('colgroup');
    columns.append(element('col', 'day-column'));
    for (let h = 0; h < 24; h++) columns.append(element('col'));
    columns.append(element('col', 'sum-column'));
    const head = element('tr');
    head.append(element('th'));
    for (let h = 0; h < 24; h++) head.append(element('th', 'hour', h % 3 === 0 ? String(h) : ''));
    const sum = qsTranslate('StatisticsPage', 'Sum', 'the sum of a row or column of the week grid');
    head.append(element('th', 'sum', sum));
    const thead = element('thead');
    thead.append(head);
    const tbody = element('tbody');
    const hourSums = new Float64Array(24);
    weekdayNames().forEach((day, d) => {
      const row = element('tr');
      row.append(element('th', 'day', day.short));
      let daySum = 0;
      for (let h = 0; h < 24; h++) {
        const work = grid[d * 24 + h];
        daySum += work;
        hourSums[h] += work;
        const cell = element('td', 'cell');
        const share = max > 0 ? work / max : 0;
        if (work > 0) cell.style.backgroundColor = 'rgba(255, 208, 65, ' + (0.12 + 0.88 * share).toFixed(3) + ')';
        cell.title = day.long + ' ' + hourText(h) + '–' + hourText((h + 1) % 24) + ': ' + duration(work);
        row.append(cell);
      }
      row.append(element('td', 'sum', duration(daySum)));
      tbody.append(row);
    });
    const foot = element('tr');
    foot.append(element('th', 'day', sum));
    const hourMax = Math.max(...hourSums);
    for (let h = 0; h < 24; h++) {
      const cell = element('td', 'hour-sum');
      cell.title = hourText(h) + '–' + hourText((h + 1) % 24) + ': ' + duration(hourSums[h]);
      const bar = element('div', 'hour-bar');
      bar.style.height = (hourMax > 0 ? Math.round((100 * hourSums[h]) / hourMax) : 0) + '%';
      cell.append(bar);
      foot.append(cell);
    }
    foot.append(element('td'));
    const tfoot = element('tfoot');
    tfoot.append(foot);
    table.append(columns, thead, tbody, tfoot);
    container.replaceChildren(table);
  }

  Horalog.renderWeekGrid = renderWeekGrid;
})(globalThis.Horalog = globalThis.Horalog || {});
