'use strict';
// The three charts: the daily records over the range, the tasks with the most work in the range,
// and the work per category. Made once and updated in place when the range changes. Chart.js draws
// labels on the canvas, so names from the data file never become markup here either.
(function (Horalog) {
  const { duration, timeAxisTicks, timeTick, withoutBidiControls, isolated } = Horalog.format;
  const { qsTranslate, QT_TRANSLATE_NOOP, translated } = Horalog.l10n;
  const THEME = {
    text: 'rgb(255, 245, 212)',
    muted: 'rgba(255, 245, 212, 0.62)',
    grid: 'rgba(255, 245, 212, 0.09)',
    work: 'rgb(255, 208, 65)',
    pause: 'rgb(232, 96, 138)',
    run: 'rgba(255, 245, 212, 0.85)',
  };
  const CATEGORY_COLOURS = ['#ffd041', '#e8608a', '#ff9160', '#9fd3c7', '#c9a2e0', '#ffb3a1', '#7fb2e5',
    '#d6c48f', '#b8506f', '#8fcf7d', '#f2a65a', '#a0a7d8'];
  const OTHER_COLOUR = '#6b7585';
  const TOP_TASKS = 12;
  const TOP_CATEGORIES = 11;
  const UNIT_TITLES = {
    day: QT_TRANSLATE_NOOP('StatisticsPage', 'Daily records'),
    week: QT_TRANSLATE_NOOP('StatisticsPage', 'Daily records, summed per week'),
    month: QT_TRANSLATE_NOOP('StatisticsPage', 'Daily records, summed per month'),
    year: QT_TRANSLATE_NOOP('StatisticsPage', 'Daily records, summed per year'),
  };

  const toHours = (seconds) => seconds / 3600; // the charts' unit; tooltips show the exact time
  const clip = (text, length) => (text.length > length ? text.slice(0, length - 1) + '…' : text);
  // A name on the canvas: its beginning, isolated (names may hold bidi controls).
  const chartName = (text, length) => isolated(clip(withoutBidiControls(text), length));
  const durationLabel = (context) => ' ' + context.dataset.label + ': ' + duration(context.parsed.y * 3600);

  function applyTheme(Chart) {
    Chart.defaults.color = THEME.muted;
    Chart.defaults.borderColor = THEME.grid;
    Chart.defaults.font.family = '"Segoe UI", Tahoma, "DejaVu Sans", "Liberation Sans", sans-serif';
    Chart.defaults.font.size = 12;
    Chart.defaults.animation = false; // a range change redraws at once
    Chart.defaults.maintainAspectRatio = false;
    Chart.defaults.plugins.legend.labels.color = THEME.text;
    Chart.defaults.plugins.legend.labels.boxWidth = 12;
    Chart.defaults.plugins.tooltip.backgroundColor = 'rgba(28, 32, 38, 0.95)';
    Chart.defaults.plugins.tooltip.borderColor = 'rgba(255, 208, 65, 0.4)';
    Chart.defaults.plugins.tooltip.borderWidth = 1;
  }

  // The largest value the scale shows (stacked values summed), from the limits Chart.js found.
  const dataMax = (scale) => Math.max(0, scale.getMinMax(false).max);

  // An axis of hours whose ticks are whole minutes or hours (never 0.0008 h), up to a tick at
  // or past the largest value.
  // (Object.assign rather than spreading: Qt's lupdate reads this file and knows no object spread.)
  const hoursAxis = (title, axis) => Object.assign({
    beginAtZero: true,
    title: { display: true, text: title },
    ticks: { callback: (value) => timeTick(value) },
    // Chart.js moves the ends to its own ticks while it builds them: ours are set after it.
    afterBuildTicks: (scale) => {
      const ticks = timeAxisTicks(scale.getUserBounds().max === undefined ? dataMax(scale) : scale.max);
      scale.ticks = ticks.map((value) => ({ value }));
      scale.min = 0;
      scale.max = ticks[ticks.length - 1];
    },
  }, axis);

  // The title of the time axis of the chart over time: what its ticks measure, the time summed
  // in each bucket. The ticks carry their own unit (minutes or hours).
  function bucketAxisTitle(unit) {
    switch (unit) {
      case 'week': return qsTranslate('StatisticsPage', 'time per week', 'the title of a time axis');
      case 'month': return qsTranslate('StatisticsPage', 'time per month', 'the title of a time axis');
      case 'year': return qsTranslate('StatisticsPage', 'time per year', 'the title of a time axis');
      default: return qsTranslate('StatisticsPage', 'time per day', 'the title of a time axis');
    }
  }

  // The run time's mark: a dash across its bucket's place, a little wider than the bar, so that
  // neighbouring buckets read as steps. Nothing for a bucket without records.
  function runMarkRadius(context) {
    const axis = context.chart.scales.x;
    const value = context.dataset.data[context.dataIndex];
    if (!axis || value === null || value === undefined) return 0;
    const place = axis.width / Math.max(1, context.chart.data.labels.length);
    return Math.max(1.5, place * 0.45);
  }

  // The bucket's figures in hours; null for a bucket without records, which draws nothing.
  const recordedHours = (values, recorded) => Array.from(values, (seconds, b) => (recorded[b] ? toHours(seconds) : null));

  function overTimeChart(Chart, canvas) {
    return new Chart(canvas, {
      type: 'bar',
      data: {
        labels: [],
        datasets: [
          // The run time as a mark per bucket, with no line between buckets: nothing is drawn
          // where a bucket has no records, and nothing between the figures that were recorded.
          { label: qsTranslate('StatisticsPage', 'Run time'), type: 'line', data: [], stack: 'run', showLine: false, borderColor: THEME.run, backgroundColor: THEME.run,
            pointStyle: 'line', pointRadius: runMarkRadius, pointHoverRadius: runMarkRadius, pointBorderWidth: 2, pointHoverBorderWidth: 3, pointHitRadius: 6, order: 0 },
          { label: qsTranslate('StatisticsPage', 'Work'), data: [], backgroundColor: THEME.work, stack: 'time', order: 1 },
          { label: qsTranslate('StatisticsPage', 'Idle pause'), data: [], backgroundColor: THEME.pause, stack: 'time', order: 1 },
        ],
      },
      options: {
        interaction: { mode: 'index', intersect: false },
        scales: {
          x: { stacked: true, grid: { display: false }, ticks: { maxRotation: 0, autoSkipPadding: 16 } },
          y: hoursAxis(bucketAxisTitle('day'), { stacked: true }), // work and pause stack, the run time has a stack of its own
        },
        // A bucket without records shows nothing in the tooltip either.
        plugins: { tooltip: { filter: (item) => item.raw !== null, callbacks: { label: durationLabel } }, legend: { position: 'top', align: 'end' } },
      },
    });
  }

  function taskChart(Chart, canvas) {
    return new Chart(canvas, {
      type: 'bar',
      data: { labels: [], datasets: [{ label: qsTranslate('StatisticsPage', 'Work'), data: [], backgroundColor: THEME.work, borderRadius: 3, fullNames: [] }] },
      options: {
        indexAxis: 'y',
        scales: { x: hoursAxis(qsTranslate('StatisticsPage', 'work in the range', 'the title of a time axis')), y: { grid: { display: false }, ticks: { color: THEME.text } } },
        plugins: {
          legend: { display: false },
          tooltip: {
            callbacks: {
              title: (items) => items[0].dataset.fullNames[items[0].dataIndex],
              label: (context) => ' ' + duration(context.parsed.x * 3600),
            },
          },
        },
      },
    });
  }

  function categoryChart(Chart, canvas) {
    return new Chart(canvas, {
      type: 'doughnut',
      data: { labels: [], datasets: [{ data: [], backgroundColor: [], borderColor: '#2f3641', borderWidth: 2 }] },
      options: {
        cutout: '58%',
        plugins: {
          legend: { position: 'right' },
          tooltip: { callbacks: { label: (context) => ' ' + duration(context.parsed * 3600) } },
        },
      },
    });
  }

  // The indices of the entries with work, the most work first.
  function withWorkByMost(work) {
    const indices = [];
    work.forEach((seconds, index) => { if (seconds > 0) indices.push(index); });
    return indices.sort((a, b) => work[b] - work[a]);
  }

  class Charts {
    constructor(canvases) {
      const Chart = globalThis.Chart;
      applyTheme(Chart);
      this.overTime = overTimeChart(Chart, canvases.overTime);
      this.tasks = taskChart(Chart, canvases.tasks);
      this.categories = categoryChart(Chart, canvases.categories);
    }

    // Returns the title of the chart over time, which names its buckets.
    update(data, range) {
      const overTime = range.overTime;
      this.overTime.data.labels = overTime.labels;
      const [run, work, pause] = this.overTime.data.datasets;
      run.data = recordedHours(overTime.run, overTime.recorded);
      work.data = recordedHours(overTime.work, overTime.recorded);
      pause.data = recordedHours(overTime.pause, overTime.recorded);
      this.overTime.options.scales.y.title.text = bucketAxisTitle(overTime.unit);
      this.overTime.update('none');

      const top = withWorkByMost(range.perTask).slice(0, TOP_TASKS);
      const taskSet = this.tasks.data.datasets[0];
      this.tasks.data.labels = top.map((t) => chartName(data.tasks[t].name, 38));
      taskSet.fullNames = top.map((t) => isolated(data.tasks[t].name));
      taskSet.data = top.map((t) => toHours(range.perTask[t]));
      this.tasks.update('none');

      const names = data.categories.map((c) => c.name).concat(qsTranslate('StatisticsPage', '(unassigned)', 'the category of tasks without one'));
      const categoryOrder = withWorkByMost(range.perCategory);
      const shown = categoryOrder.length > TOP_CATEGORIES + 1 ? categoryOrder.slice(0, TOP_CATEGORIES) : categoryOrder;
      const rest = categoryOrder.slice(shown.length).reduce((sum, c) => sum + range.perCategory[c], 0);
      const categorySet = this.categories.data.datasets[0];
      this.categories.data.labels = shown.map((c) => chartName(names[c], 30)).concat(rest > 0 ? [qsTranslate('StatisticsPage', 'Other categories')] : []);
      categorySet.data = shown.map((c) => toHours(range.perCategory[c])).concat(rest > 0 ? [toHours(rest)] : []);
      categorySet.backgroundColor = shown.map((c, i) => CATEGORY_COLOURS[i % CATEGORY_COLOURS.length]).concat(rest > 0 ? [OTHER_COLOUR] : []);
      this.categories.update('none');

      return translated(UNIT_TITLES[overTime.unit]);
    }
  }

  Horalog.Charts = Charts;
})(globalThis.Horalog = globalThis.Horalog || {});
