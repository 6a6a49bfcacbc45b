'use strict';
// The three total cards: today, this week and the chosen range, from the daily records.
(function (Horalog) {
  const { duration, efficiency } = Horalog.format;
  const { element } = Horalog;
  const { qsTranslate } = Horalog.l10n;

  function card(period) {
    const { key, title, dates, totals } = period;
    const article = element('article', 'card');
    article.dataset.period = key;
    article.append(element('h2', null, title), element('p', 'card-dates', dates));
    const list = element('dl');
    const figures = [
      ['work', qsTranslate('StatisticsPage', 'Work'), duration(totals.work)],
      ['run', qsTranslate('StatisticsPage', 'Run time'), duration(totals.run)],
      ['pause', qsTranslate('StatisticsPage', 'Idle pause'), duration(totals.pause)],
      ['efficiency', qsTranslate('StatisticsPage', 'Efficiency'), efficiency(totals.work, totals.run)],
    ];
    for (const [figure, name, text] of figures) {
      const row = element('div', 'figure figure-' + figure);
      const value = element('dd', null, text);
      value.dataset.figure = figure;
      row.append(element('dt', null, name), value);
      list.append(row);
    }
    // A bar like the program's gauge: the share of the run time that was work.
    const gauge = element('div', 'gauge');
    const fill = element('div', 'gauge-fill');
    fill.style.width = (totals.run > 0 ? Math.min(100, (100 * totals.work) / totals.run) : 0) + '%';
    gauge.append(fill);
    article.append(list, gauge);
    return article;
  }

  // periods: [{ key, title, dates, totals: { work, run, pause } }]
  function renderSummary(container, periods) {
    container.replaceChildren(...periods.map(card));
  }

  Horalog.renderSummary = renderSummary;
})(globalThis.Horalog = globalThis.Horalog || {});
