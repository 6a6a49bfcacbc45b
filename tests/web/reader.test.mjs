// The statistics page's reading of a file written by horalog-export and its range figures, run
// under node on the page's own scripts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadPageScripts } from './page-scripts.mjs';
import { exportText } from './data-file.mjs';

const H = loadPageScripts();
const { dayNumber } = H.calendar;
const read = (fixture) => H.readExportFile(exportText(fixture));

test('computes a range from the day index: records, work per task and category, the week grid', () => {
  const data = read({
    tasks: [
      { name: 'Alpha', category: 'Work', counts: [
        { start: '2024-03-10 23:30:00', time: 3600, work: 3600 }, // Sunday, into Monday
        { start: '2024-03-11 09:30:00', time: 3600, work: 1800 }, // Monday, over two hours
        { start: '2024-03-14 10:00:00', time: 600, work: 600 },
      ] },
      { name: 'Beta', counts: [{ start: '2024-03-12 14:00:00', time: 900, work: 900 }] },
      { name: 'Gamma', category: 'work', counts: [{ start: '2024-02-01 08:00:00', time: 60, work: 60 }] },
    ],
    efficiencies: [
      { date: '2024-02-01', time: 100, pause: 0, work: 60 },
      { date: '2024-03-11', time: 9000, pause: 1800, work: 1800 },
      { date: '2024-03-14', time: 1200, pause: 0, work: 600 },
    ],
  });
  const range = H.rangeStats.computeRange(data, dayNumber(2024, 3, 10), dayNumber(2024, 3, 14));
  assert.deepEqual(range.totals, { run: 10200, pause: 1800, work: 2400, days: 2 });
  assert.deepEqual(Array.from(range.perTask), [6000, 900, 0]); // an interval counts on its start day
  assert.deepEqual(Array.from(range.perCategory), [6000, 900]); // Work (with "work"), then unassigned
  assert.equal(range.total, 6900);
  assert.equal(range.finish - range.begin, 4);
  const cell = (weekday, hour) => range.grid[weekday * 24 + hour];
  assert.deepEqual([cell(6, 23), cell(0, 0), cell(0, 9), cell(0, 10), cell(1, 14), cell(3, 10)], [1800, 1800, 900, 900, 900, 600]);
  assert.equal(range.grid.reduce((a, b) => a + b, 0), 6900);

  const narrow = H.rangeStats.computeRange(data, dayNumber(2024, 3, 11), dayNumber(2024, 3, 11));
  assert.deepEqual(Array.from(narrow.perTask), [1800, 0, 0]);
  assert.equal(narrow.totals.run, 9000);

  // Buckets for the chart over time, by the length of the range ending 2024-03-14: 100 days from
  // Wednesday 2023-12-06 make 15 weeks from Monday, 10000 days from 1996-10-28 make 29 years.
  const to = dayNumber(2024, 3, 14);
  for (const [days, unit, buckets] of [[1, 'day', 1], [92, 'day', 92], [100, 'week', 15], [800, 'month', 27], [10000, 'year', 29]]) {
    const overTime = H.rangeStats.computeRange(data, to - days + 1, to).overTime;
    assert.deepEqual([overTime.unit, overTime.labels.length], [unit, buckets], `${days} days`);
  }
  const months = H.rangeStats.computeRange(data, dayNumber(2022, 1, 15), dayNumber(2024, 3, 14)).overTime;
  assert.equal(months.labels[0], '2022-01');
  assert.equal(months.work[months.labels.indexOf('2024-03')], 2400);
  assert.equal(months.work[months.labels.indexOf('2024-02')], 60);
});

test('a long range adds up blocks of days to the same figures as walking every interval', () => {
  // 300 days with intervals, some days without any, some intervals over midnight and a week long.
  const tasks = [{ name: 'A', counts: [] }, { name: 'B', counts: [] }, { name: 'C', counts: [] }];
  const first = dayNumber(2023, 1, 1);
  for (let d = 0; d < 300; d++) {
    if (d % 7 === 3) continue;
    const date = H.calendar.dateText(first + d);
    tasks[d % 3].counts.push({ start: `${date} 09:00:00`, time: 5400, work: 3600 + d });
    if (d % 5 === 0) tasks[(d + 1) % 3].counts.push({ start: `${date} 23:15:00`, time: d === 100 ? 700000 : 3600, work: 1000 });
  }
  const data = read({ tasks, efficiencies: [] });
  const walked = (from, to) => {
    const perTask = [0, 0, 0];
    const grid = new Float64Array(168);
    for (const [t, task] of tasks.entries()) {
      for (const count of task.counts) {
        const day = H.calendar.parseDateText(count.start.slice(0, 10));
        if (day < from || day > to) continue;
        perTask[t] += count.work;
        const one = read({ tasks: [{ name: 'x', counts: [count] }], efficiencies: [] });
        H.rangeStats.computeRange(one, day, day).grid.forEach((value, h) => { grid[h] += value; });
      }
    }
    return { perTask, grid };
  };
  const ranges = [[0, 299], [-50, 400], [1, 298], [31, 96], [32, 95], [63, 64], [10, 250], [200, 299], [0, 64]];
  for (const [a, b] of ranges) {
    const range = H.rangeStats.computeRange(data, first + a, first + b);
    const expected = walked(first + a, first + b);
    assert.deepEqual(Array.from(range.perTask), expected.perTask, `days ${a}..${b}`);
    assert.equal(range.total, expected.perTask.reduce((x, y) => x + y, 0), `days ${a}..${b}`);
    range.grid.forEach((value, h) => assert.ok(Math.abs(value - expected.grid[h]) < 1e-6, `days ${a}..${b}, hour ${h}: ${value} != ${expected.grid[h]}`));
  }
});

test('writes names and categories that spreadsheets would run as formulas as text', () => {
  const cases = [['=1+1', "'=1+1"], ['+31 20', "'+31 20"], ['-x', "'-x"], ['@SUM(A1)', "'@SUM(A1)"],
    ['\ttab', "'\ttab"], ['=A1,B1', '"\'=A1,B1"'], ['a=b', 'a=b'],
    [' =1+1', '"\' =1+1"'], ['  @x', '"\'  @x"'], ['\t -1', "'\t -1"], ['a;=1+1', '"\'a;=1+1"'],
    ['a, +1', '"\'a, +1"'], ['a\t-1', "'a\t-1"], ['a\n@x', '"\'a\n@x"'], ['a;b', '"a;b"'], [' x', '" x"'],
    ['x-y; a+b', '"x-y; a+b"']];
  for (const [name, field] of cases) {
    const data = read({ tasks: [{ name, category: name, counts: [{ start: '2024-03-12 10:00:00', time: 60, work: 50 }] }] });
    const range = H.rangeStats.computeRange(data, dayNumber(2024, 3, 12), dayNumber(2024, 3, 12));
    assert.equal(H.intervalsCsv(data, range.begin, range.finish).split('\r\n')[1],
      `${field},${field},2024-03-12 10:00:00,60,50`, JSON.stringify(name));
  }
});

test('writes the intervals of a range as RFC 4180 CSV, oldest first', () => {
  const data = read({
    tasks: [
      { name: 'Plain', category: 'Work', counts: [{ start: '2024-03-12 10:00:00', time: 60, work: 50 }, { start: '2024-03-11 09:00:00', time: 30, work: 30 }] },
      { name: 'Comma, "quoted"', counts: [{ start: '2024-03-12 08:00:00', time: 10, work: 10 }, { start: '2024-03-20 08:00:00', time: 1, work: 1 }] },
      { name: 'Two\nlines', category: 'a,b', counts: [{ start: '2024-03-01 08:00:00', time: 5, work: 5 }] },
    ],
  });
  const range = H.rangeStats.computeRange(data, dayNumber(2024, 3, 1), dayNumber(2024, 3, 12));
  assert.equal(H.intervalsCsv(data, range.begin, range.finish), [
    'Task,Category,Start,Time,WorkTime',
    '"Two\nlines","a,b",2024-03-01 08:00:00,5,5',
    'Plain,Work,2024-03-11 09:00:00,30,30',
    '"Comma, ""quoted""",(unassigned),2024-03-12 08:00:00,10,10',
    'Plain,Work,2024-03-12 10:00:00,60,50',
    ''].join('\r\n'));
});

test('puts time axis ticks on whole minutes or hours, at most eight steps up to the largest value', () => {
  const { timeAxisTicks, timeTick } = H.format;
  const cases = [
    // largest value in hours, the step in minutes, the last tick in hours
    [3 / 3600, 1, 1 / 60],
    [0, 10, 1], // nothing yet: an hour in ten-minute steps
    [0.5, 5, 0.5],
    [0.51, 5, 35 / 60],
    [7.5, 60, 8],
    [1000, 200 * 60, 1000],
    [1001, 200 * 60, 1200],
  ];
  for (const [max, stepMinutes, last] of cases) {
    const ticks = timeAxisTicks(max);
    assert.equal(ticks[0], 0, `${max}`);
    assert.ok(ticks.length - 1 <= 8, `${max}: ${ticks.length - 1} steps`);
    assert.ok(Math.abs((ticks[1] - ticks[0]) * 60 - stepMinutes) < 1e-9, `${max}: step ${(ticks[1] - ticks[0]) * 60} min`);
    assert.ok(Math.abs(ticks[ticks.length - 1] - last) < 1e-9 && ticks[ticks.length - 1] >= max, `${max}: last ${ticks.at(-1)}`);
    for (const tick of ticks) assert.ok(Math.abs(tick * 60 - Math.round(tick * 60)) < 1e-9, `${max}: ${tick} is no whole minute`);
  }
  assert.deepEqual([0, 1 / 60, 0.5, 1, 1.5, 200].map(timeTick), ['0 h', '1 min', '30 min', '1 h', '1.5 h', '200 h']);
});

test('reads the statistics viewer\'s compact data and a file written by horalog-export alike', () => {
  // The same day in both: Mail's interval on 2024-03-14 09:30 and the 2024-03-13 record; the
  // compact form adds an archived task.
  const compact = H.readExportFile(JSON.stringify({
    format: 'horalog-statistics-2',
    tasks: [{ name: 'Mail', description: '', category: 'Work', priority: 128, workTime: 500, archived: false },
      { name: 'Old project', description: '', category: '(unassigned)', priority: 64, workTime: 3000, archived: true }],
    // Mail's interval, Old project's, then one of a task that does not exist.
    intervals: [0, 1, 19796, 34200, 600, 500, 1, 1, 18414, 50400, 3600, 3000, 7, 1, 19796, 0, 1, 1],
    records: [19795, 100, 10, 80, 18414, 4000, 100, 3000],
  }));
  assert.deepEqual(compact.tasks.map((t) => [t.name, t.category, t.archived, t.lastWorked]),
    [['Mail', 0, false, dayNumber(2024, 3, 14) * 86400 + 34200], ['Old project', -1, true, dayNumber(2020, 6, 1) * 86400 + 50400]]);
  assert.equal(compact.intervals.length, 2);
  assert.deepEqual(H.rangeStats.recordTotals(compact, dayNumber(2020, 1, 1), dayNumber(2024, 12, 31)), { run: 4100, pause: 110, work: 3080, days: 2 });

  const exported = read({ tasks: [{ name: 'Mail', category: 'Work', counts: [{ start: '2024-03-14 09:30:00', time: 600, work: 500 }] }],
    efficiencies: [{ date: '2024-03-13', time: 100, pause: 10, work: 80 }] });
  const week = [dayNumber(2024, 3, 11), dayNumber(2024, 3, 17)];
  assert.deepEqual(H.rangeStats.computeRange(compact, ...week).totals, H.rangeStats.computeRange(exported, ...week).totals);
  assert.deepEqual(Array.from(H.rangeStats.computeRange(compact, ...week).perTask).slice(0, 1), Array.from(H.rangeStats.computeRange(exported, ...week).perTask));

  // An earlier compact form (whole day numbers, no counts) is not read as this one.
  const older = '{"format": "horalog-statistics", "tasks": [], "intervals": [0, 19796, 34200, 600, 500], "records": []}';
  for (const other of ['{"tasks": []}', '{"format": "horalog-statistics-2", "tasks": []}', older, '<Horalog/>', '[]']) {
    assert.throws(() => H.readExportFile(other), H.ExportFileError, other);
  }
});

test('shows names without their bidi controls, isolated where no element holds them', () => {
  const { withoutBidiControls, isolated } = H.format;
  const cases = [
    ['Report', 'Report'],
    ['\u202Efdp.exe', 'fdp.exe'], // an override
    ['a\u202Ab\u202Bc\u202Cd\u202De', 'abcde'], // embeddings and their end
    ['\u2066x\u2067y\u2068z\u2069', 'xyz'], // isolates, closing ones too
    ['\u05E9\u05DC\u05D5\u05DD 1', '\u05E9\u05DC\u05D5\u05DD 1'], // right to left as typed
    ['a\u200Eb\u200Fc\u061Cd', 'a\u200Eb\u200Fc\u061Cd'], // the marks stay
  ];
  for (const [name, shown] of cases) {
    assert.equal(withoutBidiControls(name), shown, JSON.stringify(name));
    assert.equal(isolated(name), '\u2068' + shown + '\u2069', JSON.stringify(name));
  }
  // What the page reads keeps them: only what it shows changes.
  const data = read({ tasks: [{ name: '\u202Efdp.exe', category: '\u2067Work', counts: [] }] });
  assert.equal(data.tasks[0].name, '\u202Efdp.exe');
  assert.equal(data.categories[data.tasks[0].category].name, '\u2067Work');
});

test('the week grid puts each second into the hour the clock showed when summer time ends or begins', () => {
  const page = (intervals, clockChanges) => H.readExportFile(JSON.stringify({
    format: 'horalog-statistics-2',
    tasks: [{ name: 'Night', description: '', category: '(unassigned)', priority: 128, workTime: 0, archived: false }],
    intervals, clockChanges, records: [],
  }));
  const sunday = (data, day) => {
    const grid = H.rangeStats.computeRange(data, day, day).grid;
    return Array.from(grid.slice(6 * 24, 7 * 24)); // both days are Sundays
  };
  const hours = (cells) => Object.fromEntries(cells.map((work, hour) => [hour, work]).filter(([, work]) => work !== 0));
  const autumn = dayNumber(2026, 10, 25);
  const spring = dayNumber(2026, 3, 29);

  // 02:58 CEST for 152 seconds ends at 02:00:32 CET; the next interval runs from 02:01 CET. The
  // repeated hour holds all of both, and the hour after it, which neither reached, nothing.
  const night = [0, 2, autumn, 2 * 3600 + 58 * 60, 152, 152, 0, 2 * 3600 + 60, 60, 60];
  assert.deepEqual(hours(sunday(page(night, [0, 120, -3600]), autumn)), { 2: 212 });
  // Data without the key (written before it) is read as before: the wall time runs on.
  assert.deepEqual(hours(sunday(page(night, undefined), autumn)), { 2: 180, 3: 32 });

  // The whole 25-hour day from midnight: every hour once, the repeated one twice over, and
  // nothing on the next day.
  const day = sunday(page([0, 1, autumn, 0, 90000, 90000], [0, 3 * 3600, -3600]), autumn);
  assert.deepEqual(day, Array.from({ length: 24 }, (_, hour) => (hour === 2 ? 7200 : 3600)));
  assert.equal(H.rangeStats.computeRange(page([0, 1, autumn, 0, 90000, 90000], [0, 3 * 3600, -3600]), autumn, autumn + 1).grid[0], 0);

  // 01:58 CET for 152 seconds ends at 03:00:32 CEST: the skipped hour gets nothing.
  assert.deepEqual(hours(sunday(page([0, 1, spring, 3600 + 58 * 60, 152, 152], [0, 120, 3600]), spring)), { 1: 120, 3: 32 });
  // Work that is part pause is shared out in the same proportion on both sides of the change.
  assert.deepEqual(hours(sunday(page([0, 1, spring, 3600 + 58 * 60, 152, 76], [0, 120, 3600]), spring)), { 1: 60, 3: 16 });

  // A change that does not fall inside its interval, or of no length, is passed over.
  for (const changes of [[0, 152, -3600], [0, 0, -3600], [0, 120, 0], [1, 120, -3600], ['0', 120, -3600]]) {
    assert.deepEqual(hours(sunday(page([0, 1, autumn, 2 * 3600 + 58 * 60, 152, 152], changes), autumn)), { 2: 120, 3: 32 }, JSON.stringify(changes));
  }
});
