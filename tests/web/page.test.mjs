// The statistics page in headless chromium, as a browser shows it: files written by the real
// horalog-export from data files written here. Its figures against those computed here from the
// fixture, the range picker, names that must stay text, the sentences for a file that cannot be
// shown, the file choice in a browser that blocks local files, and the CSV download. (In the
// statistics viewer the page gets the same export over a web channel: tests/viewer.)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, writeFileSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { launchBrowser, openPage, pageUrl, PAGE_DIR } from './browser.mjs';
import { dataFileText, taskListXml, encodeText, ENCODINGS } from './data-file.mjs';

const NOW = Date.UTC(2024, 2, 14, 15, 0, 0); // Thursday 2024-03-14 15:00, the page runs in UTC
const TODAY = '2024-03-14';
const WEEK = ['2024-03-11', '2024-03-17'];
const RANGES = {
  '7d': ['2024-03-08', TODAY],
  '30d': ['2024-02-14', TODAY],
  '12m': ['2023-03-15', TODAY],
  all: ['2021-05-05', TODAY],
};

const count = (start, time, work) => ({ start, time, work });
// Each range has data on its first day and on the day before it, so that a range one day too
// long or too short shows other figures.
const FIXTURE = {
  tasks: [
    { name: 'Write report', category: 'Work', priority: 255, counts: [
      count('2023-06-01 09:00:00', 600, 600), count('2024-02-13 16:00:00', 400, 400), count('2024-02-20 09:00:00', 3000, 2900),
      count('2024-03-08 10:00:00', 1200, 1000),
      count('2024-03-13 14:00:00', 1800, 1800), count('2024-03-14 09:00:00', 3600, 3300)] },
    { name: 'Plan "Q2", draft', category: 'Büro', priority: 64, workTime: 99999, counts: [
      count('2022-12-01 10:00:00', 700, 700), count('2024-01-15 11:00:00', 1500, 1400), count('2024-03-11 08:00:00', 900, 900)] },
    { name: 'Read mail', priority: 128, counts: [count('2024-02-14 09:00:00', 200, 150), count('2024-03-07 10:00:00', 100, 90),
      count('2024-03-09 11:00:00', 120, 120), count('2024-03-10 20:00:00', 300, 300), count('2024-03-14 08:00:00', 600, 500)] },
    { name: 'Old project', category: 'work', priority: 0, counts: [count('2021-05-05 16:00:00', 5000, 4000),
      count('2023-03-14 11:00:00', 700, 650), count('2023-03-15 11:00:00', 800, 750)] },
    { name: 'Never worked', category: 'Admin', priority: 192 },
  ],
  // In a second task list, which the page reads too.
  laterTasks: [{ name: 'Later list', category: 'Admin', priority: 128, counts: [count('2024-03-12 13:15:00', 2400, 2000)] }],
  efficiencies: [
    { date: '2021-05-05', time: 6000, pause: 500, work: 4000 },
    { date: '2022-12-01', time: 1000, pause: 0, work: 700 },
    { date: '2023-03-14', time: 800, pause: 50, work: 650 },
    { date: '2023-03-15', time: 900, pause: 50, work: 750 },
    { date: '2023-06-01', time: 900, pause: 0, work: 600 },
    { date: '2024-01-15', time: 2000, pause: 100, work: 1400 },
    { date: '2024-02-13', time: 500, pause: 0, work: 400 },
    { date: '2024-02-14', time: 250, pause: 20, work: 150 },
    { date: '2024-02-20', time: 3600, pause: 100, work: 2900 },
    { date: '2024-03-07', time: 100, pause: 10, work: 90 },
    { date: '2024-03-08', time: 1500, pause: 200, work: 1000 },
    { date: '2024-03-09', time: 150, pause: 0, work: 120 },
    { date: '2024-03-10', time: 400, pause: 0, work: 300 },
    { date: '2024-03-11', time: 1200, pause: 0, work: 900 },
    { date: '2024-03-12', time: 3000, pause: 400, work: 2000 },
    { date: '2024-03-13', time: 2000, pause: 0, work: 1800 },
    { date: '2024-03-14', time: 5400, pause: 400, work: 3800 },
  ],
};
// What the reader must skip: a task without Category, a Count without WorkTime (its task stays,
// without work), a record without PauseTime, and elements whose names differ in letter case.
const TASK_WITHOUT_COUNTS = { name: 'Count skipped', category: 'Work', priority: 1, workTime: 0 };
const SKIPPED = [
  '  <TaskList>',
  '    <Task Name="No category" Priority="1" WorkTime="5" Created="2024-01-01 08:00:00"><Count Start="2024-03-14 10:00:00" Time="999" WorkTime="999"/></Task>',
  '    <Task Name="Count skipped" Category="Work" Priority="1" WorkTime="0" Created="2024-01-01 08:00:00"><Count Start="2024-03-14 10:00:00" Time="999"/></Task>',
  '    <task Name="lower" Category="Work" Priority="1" WorkTime="5" Created="2024-01-01 08:00:00"/>',
  '  </TaskList>',
  '  <EfficiencyList><Efficiency Date="2024-03-14" Time="999" WorkTime="999"/><efficiency Date="2024-03-14" Time="9" PauseTime="9" WorkTime="9"/></EfficiencyList>',
].join('\r\n');
const ALL_TASKS = [...FIXTURE.tasks, ...FIXTURE.laterTasks, TASK_WITHOUT_COUNTS];
const fixtureText = (fixture = FIXTURE) =>
  dataFileText({ ...fixture, extra: taskListXml(fixture.laterTasks ?? []) + '\r\n' + SKIPPED });

// ---- what the page should show, computed from the fixture ----
const within = (date, [from, to]) => date >= from && date <= to;
const categoryOf = (task) => task.category ?? '(unassigned)';
const workOf = (task) => task.workTime ?? (task.counts ?? []).reduce((sum, c) => sum + c.work, 0);

function recordTotals(range) {
  const days = FIXTURE.efficiencies.filter((e) => within(e.date, range));
  const sum = (key) => days.reduce((total, e) => total + e[key], 0);
  return { work: sum('work'), run: sum('time'), pause: sum('pause') };
}

function intervalsIn(range) {
  return ALL_TASKS.flatMap((task) => (task.counts ?? []).filter((c) => within(c.start.slice(0, 10), range)).map((c) => ({ task, ...c })));
}

function taskRowsIn(range) {
  return ALL_TASKS.map((task) => {
    const counts = task.counts ?? [];
    const last = counts.map((c) => c.start).sort().pop();
    return {
      name: task.name,
      category: task.category === 'work' ? 'Work' : categoryOf(task), // categories match without regard to case
      inRange: intervalsIn(range).filter((i) => i.task === task).reduce((sum, i) => sum + i.work, 0),
      total: workOf(task),
      lastWorked: last ? last.slice(0, 16) : '–',
    };
  });
}

const efficiencyText = ({ work, run }) => (run > 0 ? (Math.round((work / run) * 1000) / 10).toFixed(1) + ' %' : '–');

// ---- what the page shows ----
const seconds = (text) => {
  const [h, m, s] = text.split(':').map(Number);
  return h * 3600 + m * 60 + s;
};

async function shownCards(page) {
  return page.$$eval('[data-period]', (cards) => Object.fromEntries(cards.map((card) => [card.dataset.period,
    Object.fromEntries(Array.from(card.querySelectorAll('[data-figure]'), (dd) => [dd.dataset.figure, dd.textContent]))])));
}

async function shownRows(page) {
  const rows = await page.$$eval('#task-table tbody tr', (trs) => trs.map((tr) => Array.from(tr.cells, (td) => td.textContent)));
  return rows.map(([name, category, , inRange, total, lastWorked]) => ({ name, category, inRange: seconds(inRange), total: seconds(total), lastWorked }));
}

// decimalSign and unassigned: the page's, in the efficiency and as a task's category.
function assertFigures(cards, rows, range, label, { decimalSign = '.', unassigned = '(unassigned)' } = {}) {
  for (const [period, dates] of [['today', [TODAY, TODAY]], ['week', WEEK], ['range', range]]) {
    const expected = recordTotals(dates);
    const shown = cards[period];
    assert.deepEqual({ work: seconds(shown.work), run: seconds(shown.run), pause: seconds(shown.pause) }, expected, `${label}: ${period}`);
    assert.equal(shown.efficiency, efficiencyText(expected).replace('.', decimalSign), `${label}: ${period} efficiency`);
  }
  const expectedRows = taskRowsIn(range).filter((row) => row.inRange > 0)
    .map((row) => (row.category === '(unassigned)' ? { ...row, category: unassigned } : row));
  const byName = (a, b) => (a.name < b.name ? -1 : 1);
  assert.deepEqual(rows.slice().sort(byName), expectedRows.sort(byName), `${label}: task rows`);
  // Rows come sorted by work in the range, most first.
  assert.deepEqual(rows.map((r) => r.inRange), rows.map((r) => r.inRange).sort((a, b) => b - a), `${label}: order`);
}

let browser;
let dir;
const fixturePath = () => join(dir, 'horalog.json');

// Writes the data file's text (or bytes) and what the real horalog-export makes of it, as of
// the tests' present moment; returns the export's path.
function exported(name, dataFile) {
  const xml = join(dir, name + '.xml');
  const json = join(dir, name + '.json');
  writeFileSync(xml, dataFile);
  writeFileSync(json, execFileSync(join(PAGE_DIR, 'horalog-export'), ['--now', '2024-03-14 15:00:00', xml]));
  return json;
}

before(async () => {
  dir = mkdtempSync(join(tmpdir(), 'stats-page-'));
  exported('horalog', fixtureText());
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  rmSync(dir, { recursive: true, force: true });
});

test('shows the totals and task figures of the data file for every range, from no other host', async () => {
  const { page, context, seen } = await openPage(browser, pageUrl(fixturePath()), { now: NOW });
  try {
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready');
    assertFigures(await shownCards(page), await shownRows(page), RANGES['30d'], 'first view (30 days)');

    for (const [choice, range] of Object.entries(RANGES)) {
      await page.selectOption('#range-select', choice);
      assertFigures(await shownCards(page), await shownRows(page), range, choice);
    }
    await page.selectOption('#range-select', 'custom');
    await page.fill('#range-from', '2024-03-13');
    await page.fill('#range-to', '2024-03-10'); // given the wrong way round
    assertFigures(await shownCards(page), await shownRows(page), ['2024-03-10', '2024-03-13'], 'custom');

    // The charts draw the same figures: the tasks by work, the categories' shares (each name isolated).
    await page.selectOption('#range-select', '30d');
    const charts = await page.evaluate(() => {
      const data = (id) => globalThis.Chart.getChart(document.getElementById(id)).data;
      return { tasks: data('task-chart').datasets[0].data, categories: Object.fromEntries(data('category-chart').labels.map((label, i) => [label.replace(/^\u2068(.*)\u2069$/s, '$1'), data('category-chart').datasets[0].data[i]])) };
    });
    const rows = taskRowsIn(RANGES['30d']).filter((r) => r.inRange > 0).sort((a, b) => b.inRange - a.inRange);
    assert.deepEqual(charts.tasks.map((h) => Math.round(h * 3600)), rows.map((r) => r.inRange));
    const perCategory = {};
    for (const row of rows) perCategory[row.category] = (perCategory[row.category] ?? 0) + row.inRange;
    assert.deepEqual(Object.fromEntries(Object.entries(charts.categories).map(([k, h]) => [k, Math.round(h * 3600)])), perCategory);

    // The week grid's sum for each weekday (no interval of the fixture crosses midnight).
    const perWeekday = Array(7).fill(0);
    for (const i of intervalsIn(RANGES['30d'])) perWeekday[(new Date(i.start.slice(0, 10) + 'T00:00:00Z').getUTCDay() + 6) % 7] += i.work;
    assert.deepEqual((await page.$$eval('.grid tbody td.sum', (cells) => cells.map((c) => c.textContent))).map(seconds), perWeekday);

    // Every task with "Show tasks without work in the range", and sorting by a column.
    await page.check('#show-idle-tasks');
    assert.equal((await shownRows(page)).length, ALL_TASKS.length);
    await page.click('th[data-key="name"] button');
    const names = ALL_TASKS.map((t) => t.name).sort((a, b) => a.localeCompare(b, undefined, { sensitivity: 'base' }));
    assert.deepEqual((await shownRows(page)).map((r) => r.name), names);
    await page.click('th[data-key="name"] button');
    assert.deepEqual((await shownRows(page)).map((r) => r.name), names.slice().reverse());
    await page.click('th[data-key="lastWorked"] button');
    const lastWorked = taskRowsIn(RANGES['30d']).map((r) => r.lastWorked);
    const latestFirst = lastWorked.filter((t) => t !== '–').sort().reverse().concat(lastWorked.filter((t) => t === '–'));
    assert.deepEqual((await shownRows(page)).map((r) => r.lastWorked), latestFirst);

    assert.deepEqual(seen.errors, []);
    assert.deepEqual(seen.requests.filter((url) => !url.startsWith('file:')), []);
  } finally {
    await context.close();
  }
});

test('shows the statistics viewer\'s data as it shows an export, the archive\'s deleted tasks marked', async () => {
  // The viewer's own data, written by horalog-export --statistics from the same data file, with
  // an archive beside it that holds a deleted task, worked on before any range here but "all".
  const folder = join(dir, 'with-archive');
  mkdirSync(join(folder, 'Archive'), { recursive: true });
  writeFileSync(join(folder, 'Horalog.xml'), fixtureText());
  writeFileSync(join(folder, 'Archive', 'HoralogArchive.xml'), dataFileText({
    tasks: [{ name: 'Deleted <task>', category: 'Old', priority: 128, counts: [count('2020-06-01 14:00:00', 3600, 3000)] }] }));
  const statistics = join(dir, 'statistics.json');
  writeFileSync(statistics, execFileSync(join(PAGE_DIR, 'horalog-export'), ['--statistics', '--now', '2024-03-14 15:00:00', join(folder, 'Horalog.xml')]));
  const { page, context, seen } = await openPage(browser, pageUrl(statistics), { now: NOW });
  try {
    for (const [choice, range] of Object.entries(RANGES).filter(([choice]) => choice !== 'all')) {
      await page.selectOption('#range-select', choice);
      assertFigures(await shownCards(page), await shownRows(page), range, `viewer's data, ${choice}`);
    }
    // "All" is all the user's time: the archive's task too, marked.
    await page.selectOption('#range-select', 'all');
    const rows = await shownRows(page);
    assert.deepEqual(rows.find((row) => row.name.startsWith('Deleted')), { name: 'Deleted <task> archived', category: 'Old', inRange: 3000, total: 3000, lastWorked: '2020-06-01 14:00' });
    assert.equal(rows.filter((row) => row.name.endsWith(' archived')).length, 1);
    assert.deepEqual(seen.errors, []);
  } finally {
    await context.close();
  }
});

test('downloads the range\'s intervals as CSV, one row per interval', async () => {
  const { page, context } = await openPage(browser, pageUrl(fixturePath()), { now: NOW });
  try {
    for (const choice of ['7d', '12m']) {
      await page.selectOption('#range-select', choice);
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#csv-button')]);
      const csv = readFileSync(await download.path(), 'utf8');
      const expected = intervalsIn(RANGES[choice])
        .sort((a, b) => (a.start < b.start ? -1 : 1))
        .map((i) => [i.task.name, i.task.category === 'work' ? 'Work' : categoryOf(i.task), i.start, String(i.time), String(i.work)]);
      assert.deepEqual(parseCsv(csv), [['Task', 'Category', 'Start', 'Time', 'WorkTime'], ...expected], choice);
      assert.ok(csv.includes('\r\n"Plan ""Q2"", draft",'), 'a name with a comma and quotes is quoted');
    }
  } finally {
    await context.close();
  }
});

// RFC 4180: fields separated by commas, rows by CR LF, quoted fields with doubled quotes.
function parseCsv(text) {
  const rows = [];
  let row = [];
  let i = 0;
  while (i < text.length) {
    let value = '';
    if (text[i] === '"') {
      for (i++; !(text[i] === '"' && text[i + 1] !== '"'); i++) {
        if (text[i] === '"') i++;
        value += text[i];
      }
      i++;
    } else {
      while (i < text.length && text[i] !== ',' && text[i] !== '\r') value += text[i++];
    }
    row.push(value);
    if (text[i] === ',') i++;
    else {
      assert.equal(text.slice(i, i + 2), '\r\n', 'rows end with CR LF');
      i += 2;
      rows.push(row);
      row = [];
    }
  }
  return rows;
}

test('shows names as the program read them, whatever the data file\'s encoding', async () => {
  const fixture = { tasks: [{ name: 'Café – 5 €', category: 'Büro', counts: [count('2024-03-14 09:00:00', 600, 540)] }] };
  for (const encoding of ENCODINGS) {
    const path = exported(`encoded-${encoding}`, encodeText(dataFileText(fixture), encoding));
    const { page, context } = await openPage(browser, pageUrl(path), { now: NOW });
    try {
      const rows = await shownRows(page);
      assert.deepEqual(rows.map((r) => [r.name, r.category, r.inRange]), [['Café – 5 €', 'Büro', 540]], encoding);
    } finally {
      await context.close();
    }
  }
});

test('shows names from the data file as text and runs nothing from them', async () => {
  const hostile = '<img src=x onerror="window.pwned=1;alert(1)">';
  const fixture = {
    tasks: [{ name: hostile, category: '<script>window.pwned=2</script>', description: '"><svg onload=alert(3)>', counts: [count('2024-03-14 09:00:00', 60, 60)] }],
  };
  const path = exported('<b onmouseover=alert(4)>x', dataFileText(fixture));
  const { page, context, seen } = await openPage(browser, pageUrl(path), { now: NOW });
  try {
    await page.hover('#source');
    const rows = await shownRows(page);
    assert.deepEqual(rows.map((r) => [r.name, r.category]), [[hostile, '<script>window.pwned=2</script>']]);
    assert.equal(await page.textContent('#source'), path);
    assert.equal(await page.evaluate(() => document.querySelectorAll('img, svg, b, script:not([src])').length), 0);
    assert.equal(await page.evaluate(() => window.pwned), undefined);
    assert.deepEqual(seen.dialogs, []);
  } finally {
    await context.close();
  }
});

test('shows names with bidi controls without them, each name a text of its own', async () => {
  const fixture = { tasks: [{ name: '\u202Efdp.exe', category: 'W\u2066ork', description: '\u202Bnote', counts: [count('2024-03-14 09:00:00', 60, 60)] }] };
  const { page, context } = await openPage(browser, pageUrl(exported('bidi', dataFileText(fixture))), { now: NOW });
  try {
    const rows = await shownRows(page);
    assert.deepEqual(rows.map((r) => [r.name, r.category]), [['fdp.exe', 'Work']]);
    const cells = await page.$$eval('#task-table tbody td.name, #task-table tbody td.category', (tds) => tds.map((td) => [td.dir, td.title]));
    assert.deepEqual(cells, [['auto', '\u2068fdp.exe\u2069\n\nnote'], ['auto', '']]);
    const labels = await page.evaluate(() => ['task-chart', 'category-chart'].map((id) => globalThis.Chart.getChart(document.getElementById(id)).data.labels));
    assert.deepEqual(labels, [['\u2068fdp.exe\u2069'], ['\u2068Work\u2069']]);
  } finally {
    await context.close();
  }
});

// The daily records of the fixture within the range, summed per bucket of the chart over time
// (a bucket starts at its label: a day, a week's first day, a month or a year); null for a
// bucket that holds no record.
function recordsPerBucket(labels, range) {
  const sums = labels.map(() => null);
  for (const e of FIXTURE.efficiencies.filter((record) => within(record.date, range))) {
    const b = labels.findLastIndex((label) => e.date >= label);
    sums[b] ??= { run: 0, work: 0, pause: 0 };
    sums[b].run += e.time;
    sums[b].work += e.work;
    sums[b].pause += e.pause;
  }
  return sums;
}

// The chart over time as drawn: each dataset's figures in seconds (null where it has none), the
// run time's points, where the value 0 lies, the axes' texts, the most opaque pixel of the
// canvas in each bucket's column of the plot, and the curves drawn in one update.
const drawnOverTime = (page) => page.evaluate(() => {
  const chart = Chart.getChart(document.getElementById('over-time-chart'));
  const { top, bottom } = chart.chartArea;
  const ratio = chart.currentDevicePixelRatio;
  const columnOpacity = chart.data.labels.map((label, i) => {
    const x = Math.round(chart.scales.x.getPixelForValue(i) * ratio);
    const { data } = chart.ctx.getImageData(x, Math.floor(top * ratio), 1, Math.ceil((bottom - top) * ratio) + 1);
    let most = 0;
    for (let k = 3; k < data.length; k += 4) most = Math.max(most, data[k]);
    return most;
  });
  let curves = 0;
  const counted = [CanvasRenderingContext2D.prototype, Path2D.prototype].flatMap((proto) => ['bezierCurveTo', 'quadraticCurveTo'].map((name) => {
    const original = proto[name];
    proto[name] = function (...args) { curves++; return original.apply(this, args); };
    return () => { proto[name] = original; };
  }));
  chart.update('none'); // lays the paths out afresh: a redraw alone would stroke the cached ones
  counted.forEach((restore) => restore());
  const taskChart = Chart.getChart(document.getElementById('task-chart'));
  return {
    labels: chart.data.labels,
    figures: Object.fromEntries(chart.data.datasets.map((set) => [set.label, set.data.map((h) => (h === null ? null : Math.round(h * 3600)))])),
    runPoints: chart.getDatasetMeta(0).data.map((point) => ({ skip: point.skip, y: point.y })),
    zero: chart.scales.y.getPixelForValue(0),
    titles: [chart.options.scales.y.title.text, taskChart.options.scales.x.title.text],
    ticks: chart.scales.y.ticks.map((tick) => tick.label).concat(taskChart.scales.x.ticks.map((tick) => tick.label)),
    columnOpacity,
    curves,
  };
});

test('draws each day\'s records where they were recorded: no run time on a day without records, none below zero, no curve', async () => {
  const { page, context } = await openPage(browser, pageUrl(fixturePath()), { now: NOW });
  try {
    for (const [choice, unit] of [['30d', 'day'], ['12m', 'week'], ['all', 'month']]) {
      await page.selectOption('#range-select', choice);
      const drawn = await drawnOverTime(page);
      const expected = recordsPerBucket(drawn.labels, RANGES[choice]);
      assert.ok(expected.includes(null) && expected.some((sums) => sums !== null), `${choice}: buckets with and without records`);
      assert.deepEqual(drawn.figures, {
        'Run time': expected.map((sums) => sums && sums.run),
        Work: expected.map((sums) => sums && sums.work),
        'Idle pause': expected.map((sums) => sums && sums.pause),
      }, choice);
      assert.deepEqual(drawn.runPoints.map((point) => point.skip), expected.map((sums) => sums === null), `${choice}: run time points`);
      const below = drawn.runPoints.filter((point) => !point.skip && point.y > drawn.zero + 0.5);
      assert.deepEqual(below, [], `${choice}: run time below zero (at ${drawn.zero})`);
      assert.equal(drawn.curves, 0, `${choice}: curves drawn`);
      // Over a bucket without records nothing is painted but the faint grid.
      const painted = drawn.labels.filter((label, b) => expected[b] === null && drawn.columnOpacity[b] > 100);
      assert.deepEqual(painted, [], `${choice}: painted over buckets without records`);
      // The axes name what their ticks measure; the ticks carry the unit, minutes or hours.
      assert.deepEqual(drawn.titles, [`time per ${unit}`, 'work in the range'], choice);
      assert.deepEqual(drawn.ticks.filter((label) => !/^\d+(\.\d+)? (min|h)$/.test(label)), [], `${choice}: ticks`);
    }

    // The tooltip shows a day with records, and nothing on a day without.
    await page.selectOption('#range-select', '30d');
    const tooltipAt = async (day) => {
      const at = await page.evaluate((label) => {
        const chart = Chart.getChart(document.getElementById('over-time-chart'));
        const box = chart.canvas.getBoundingClientRect();
        return { x: box.left + chart.scales.x.getPixelForValue(chart.data.labels.indexOf(label)), y: box.top + (chart.chartArea.top + chart.chartArea.bottom) / 2 };
      }, day);
      await page.mouse.move(at.x, at.y);
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      return page.evaluate(() => Chart.getChart(document.getElementById('over-time-chart')).tooltip.body.flatMap((item) => item.lines));
    };
    assert.deepEqual(await tooltipAt('2024-02-20'), [' Run time: 1:00:00', ' Work: 0:48:20', ' Idle pause: 0:01:40']);
    assert.deepEqual(await tooltipAt('2024-02-21'), []);
  } finally {
    await context.close();
  }
});

test('a nearly empty file reads well: time axes in whole minutes, the task count whole beside the rounded corner', async () => {
  const path = exported('nearly-empty', dataFileText({
    tasks: [{ name: 'Email', priority: 128, counts: [count('2024-03-14 09:00:00', 3, 3)] },
      ...['B', 'C', 'D', 'E', 'F'].map((name) => ({ name, priority: 128 }))],
    efficiencies: [{ date: TODAY, time: 10, pause: 0, work: 3 }],
  }));
  const { page, context } = await openPage(browser, pageUrl(path), { now: NOW });
  try {
    const ticks = await page.evaluate(() => ['over-time-chart', 'task-chart'].map((id) => {
      const chart = Chart.getChart(document.getElementById(id));
      const axis = chart.scales[id === 'task-chart' ? 'x' : 'y'];
      return axis.ticks.map((tick) => tick.label);
    }));
    for (const labels of ticks) assert.deepEqual(labels, ['0 h', '1 min']);

    await page.check('#show-idle-tasks');
    assert.equal(await page.textContent('#task-caption'), '6 tasks');
    // The caption's first letter starts clear of the box's rounded corner, which clips what lies under it.
    const { textLeft, boxLeft, radius } = await page.evaluate(() => {
      const caption = document.getElementById('task-caption');
      const range = document.createRange();
      range.selectNodeContents(caption);
      const box = caption.closest('.table-box');
      return { textLeft: range.getBoundingClientRect().left, boxLeft: box.getBoundingClientRect().left,
        radius: parseFloat(getComputedStyle(box).borderBottomLeftRadius) };
    });
    assert.ok(textLeft >= boxLeft + radius, `caption text at ${textLeft}, box at ${boxLeft} with a ${radius}px corner`);
  } finally {
    await context.close();
  }
});

// The page's fixed texts, as the elements that name them show them.
const fixedTexts = (page) => page.$$eval('[data-text], [data-label]', (nodes) =>
  nodes.map((node) => (node.dataset.text ? node.textContent : node.getAttribute('aria-label'))));

test('speaks the browser\'s language: German texts, plural forms, numbers and weekdays', async () => {
  const english = await openPage(browser, pageUrl(fixturePath()), { now: NOW });
  const german = await openPage(browser, pageUrl(fixturePath()), { now: NOW, locale: 'de-DE' });
  try {
    const { page, seen } = german;
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'ready');
    assert.deepEqual(await page.evaluate(() => [document.title, document.documentElement.lang]), ['Horalog-Statistik', 'de-DE']);
    // Every fixed text of the page is translated: none is still the English one.
    const englishTexts = await fixedTexts(english.page);
    const germanTexts = await fixedTexts(page);
    assert.equal(germanTexts.length, englishTexts.length);
    assert.deepEqual(germanTexts.filter((text, i) => text === englishTexts[i] || text === ''), []);
    assert.equal(await page.textContent('#range-select option:checked'), 'Letzte 30 Tage');
    // German words are longer: none of the labels is cut in the page's width.
    const cut = await page.$$eval('th button, .button, h2, dt, .range-bar label, .panel-head label', (nodes) =>
      nodes.filter((node) => node.offsetParent !== null && node.scrollWidth > node.clientWidth + 1).map((node) => node.textContent));
    assert.deepEqual(cut, []);

    // The figures are the same; their words and numbers are German.
    assertFigures(await shownCards(page), await shownRows(page), RANGES['30d'], 'German', { decimalSign: ',', unassigned: '(ohne Kategorie)' });
    assert.deepEqual(await page.$$eval('[data-period="today"] dt', (dts) => dts.map((dt) => dt.textContent)), ['Arbeit', 'Laufzeit', 'Leerlaufpause', 'Effizienz']);
    assert.equal(await page.textContent('[data-period="today"] [data-figure="efficiency"]'), '70,4 %');
    assert.equal(await page.textContent('#range-text'), '2024-02-14 – 2024-03-14 · 30 Tage');
    const withWork = (range) => taskRowsIn(range).filter((row) => row.inRange > 0).length;
    const caption = (range) => `${withWork(range)} Aufgaben mit Arbeit im Zeitraum, ${ALL_TASKS.length - withWork(range)} weitere ohne`;
    assert.equal(await page.textContent('#task-caption'), caption(RANGES['30d']));
    await page.selectOption('#range-select', 'custom');
    await page.fill('#range-from', '2024-03-14');
    await page.fill('#range-to', '2024-03-14');
    assert.equal(await page.textContent('#range-text'), '2024-03-14 · 1 Tag');
    assert.equal(await page.textContent('#task-caption'), caption([TODAY, TODAY]));
    await page.selectOption('#range-select', 'all');
    assert.equal(await page.textContent('[data-period="range"] h2'), 'Alle Tageswerte');
    assert.equal(await page.textContent('#over-time-title'), 'Tageswerte, je Monat summiert');
    await page.check('#show-idle-tasks');
    const rows = await page.$$eval('#task-table tbody tr', (trs) => trs.map((tr) => [tr.cells[0].textContent, tr.cells[1].textContent, tr.cells[2].textContent]));
    assert.deepEqual(rows.find(([name]) => name === 'Read mail'), ['Read mail', '(ohne Kategorie)', 'Normal']);
    assert.deepEqual(rows.find(([name]) => name === 'Write report'), ['Write report', 'Work', 'Sehr hoch']);
    // (Short names with or without a dot, as the browser's ICU has them.)
    assert.deepEqual(await page.$$eval('.grid tbody th', (ths) => ths.map((th) => th.textContent.replace(/\.$/, ''))), ['Mo', 'Di', 'Mi', 'Do', 'Fr', 'Sa', 'So']);
    assert.match(await page.getAttribute('.grid tbody tr:first-child td', 'title'), /^Montag 00:00–01:00: /);
    const charts = await page.evaluate(() => {
      const chart = (id) => globalThis.Chart.getChart(document.getElementById(id));
      const overTime = chart('over-time-chart');
      return { labels: overTime.data.datasets.map((set) => set.label), axis: overTime.options.scales.y.title.text,
        ticks: chart('task-chart').scales.x.ticks.map((tick) => tick.label) };
    });
    assert.deepEqual(charts.labels, ['Laufzeit', 'Arbeit', 'Leerlaufpause']);
    assert.equal(charts.axis, 'Zeit pro Monat');
    assert.ok(charts.ticks.some((label) => /^\d+,\d+ h$/.test(label)), `ticks with a decimal comma: ${charts.ticks}`);
    assert.deepEqual(seen.errors, []);
  } finally {
    await english.context.close();
    await german.context.close();
  }

  // The problem sentences too, with the file's name as text in its place.
  const path = join(dir, '<b>x %1.json');
  writeFileSync(path, '{"tasks": 3}');
  const { page, context } = await openPage(browser, pageUrl(path), { now: NOW, locale: 'de' });
  try {
    assert.equal(await page.textContent('#problem-text'), `Die Datei ${path} wurde nicht von horalog-export geschrieben.`);
    assert.equal(await page.textContent('#problem-text code'), path);
    assert.equal(await page.textContent('.file-choice span'), 'Eine Datendatei selbst öffnen:');
  } finally {
    await context.close();
  }
});

test('gives a sentence, not a blank page, for a file it cannot show', async () => {
  const write = (name, content) => {
    const path = join(dir, name);
    writeFileSync(path, content);
    return path;
  };
  const cases = [
    ['missing', join(dir, 'no such <i>file</i>.json'), /The data file .*no such <i>file<\/i>\.json could not be opened: it is missing or not readable\./],
    ['empty', write('empty.json', ' \r\n'), /The data file .*empty\.json is empty/],
    ['a data file itself', write('Horalog.xml', fixtureText()), /The file .*Horalog\.xml is a Horalog data file, which the statistics window reads\. In a browser, open a file written by horalog-export instead/],
    ['another JSON', write('other.json', '{"tasks": 3}'), /The file .*other\.json is not a file written by horalog-export\./],
    ['cut-off JSON', write('cut.json', readFileSync(fixturePath(), 'utf8').slice(0, 700)), /The file .*cut\.json is not a file written by horalog-export\./],
    ['no file named', undefined, /^Open a file written by horalog-export \(horalog-export Horalog\.xml > horalog\.json\) to see its statistics\.$/],
    ['not local', 'http://127.0.0.1:9/horalog.json', /reads only data files on this computer, and http:\/\/127\.0\.0\.1:9\/horalog\.json is not one/],
  ];
  for (const [label, dataPath, sentence] of cases) {
    const { page, context, seen } = await openPage(browser, pageUrl(dataPath), { now: NOW });
    try {
      assert.equal(await page.evaluate(() => document.documentElement.dataset.state), 'problem', label);
      assert.match(await page.textContent('#problem-text'), sentence, label);
      assert.ok(await page.isVisible('#file-input'), `${label}: the file choice is offered`);
      assert.ok(!(await page.isVisible('#content')), label);
      assert.deepEqual(seen.requests.filter((url) => !url.startsWith('file:')), [], label);
    } finally {
      await context.close();
    }
  }
});

test('offers the file choice where the browser keeps the page from reading local files', async () => {
  const strict = await launchBrowser({ fileAccess: false });
  try {
    const { page } = await openPage(strict, pageUrl(fixturePath()), { now: NOW });
    assert.match(await page.textContent('#problem-text'), /This browser does not let the page read the data file .*horalog\.json by itself/);
    await page.setInputFiles('#file-input', fixturePath());
    await page.waitForFunction(() => document.documentElement.dataset.state === 'ready');
    assert.equal(await page.textContent('#source'), 'horalog.json');
    assertFigures(await shownCards(page), await shownRows(page), RANGES['30d'], 'chosen by hand');
  } finally {
    await strict.close();
  }
});
