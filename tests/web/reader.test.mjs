// The statistics page's reading of the data file and its range figures, run under node on the
// page's own scripts.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadPageScripts } from './page-scripts.mjs';
import { dataFileText, encodeText, ENCODINGS } from './data-file.mjs';

const H = loadPageScripts();
const { dayNumber } = H.calendar;
const PRESENT = { day: dayNumber(2024, 3, 14), second: 15 * 3600 }; // Thursday 2024-03-14 15:00:00
const read = (text) => H.readDataFile(new TextEncoder().encode(text), PRESENT);
const readBytes = (bytes) => H.readDataFile(H.utf8Bytes(bytes), PRESENT);
const moment = (y, m, d, hh = 0, nn = 0, ss = 0) => dayNumber(y, m, d) * 86400 + hh * 3600 + nn * 60 + ss;

// The intervals as the page indexed them, each as "task|start|time|work".
function intervals(data) {
  const iv = data.intervals;
  return Array.from({ length: iv.length }, (_, i) =>
    `${data.tasks[iv.task[i]].name}|${H.calendar.dateText(iv.day[i])} ${H.calendar.timeText(iv.second[i], true)}|${iv.time[i]}|${iv.work[i]}`);
}

// Bytes from pieces: strings as UTF-8, numbers as single bytes.
const bytesOf = (...pieces) =>
  new Uint8Array(pieces.flatMap((p) => (typeof p === 'number' ? [p] : [...new TextEncoder().encode(p)])));

test('decodes by byte-order mark, else each valid UTF-8 sequence as UTF-8 and each other byte as Windows-1252', () => {
  const text = dataFileText({ tasks: [{ name: 'Café – 5 €', category: 'Büro', counts: [{ start: '2024-03-14 09:00:00', time: 60, work: 60 }] }] });
  for (const encoding of ENCODINGS) {
    const data = readBytes(encodeText(text, encoding));
    assert.equal(data.tasks[0]?.name, 'Café – 5 €', encoding);
    assert.equal(data.categories[0]?.name, 'Büro', encoding);
    assert.equal(data.intervals.length, 1, encoding);
  }
  // The declaration's encoding is not used: valid UTF-8 stays UTF-8 whatever it claims.
  const claimsLatin1 = text.replace('encoding="UTF-8"', 'encoding="ISO-8859-1"');
  assert.equal(readBytes(encodeText(claimsLatin1, 'utf-8')).categories[0].name, 'Büro');
  // A UTF-8 file with one stray byte keeps its names; the byte is read as Windows-1252.
  const [before, after] = text.split('Büro');
  const broken = bytesOf(before, 'Büro ', 0x96, after);
  const data = readBytes(broken);
  assert.deepEqual([data.tasks[0]?.name, data.categories[0]?.name], ['Café – 5 €', 'Büro –']);
});

test('reads bytes without a mark sequence by sequence: a byte that is not UTF-8 changes itself alone', () => {
  const block = 'a'.repeat(9); // past the four-byte ASCII skip
  const strict = new TextDecoder('utf-8', { fatal: true });
  const cases = [
    ['stray byte in UTF-8', bytesOf('Müller ', 0x96, ' Café'), 'Müller – Café'],
    ['stray byte between ASCII runs', bytesOf(block, 0xfc, block, 'ü'), `${block}ü${block}ü`],
    ['lead byte before a sequence', bytesOf(0xc3, 'ü'), 'Ãü'],
    ['continuation byte after a sequence', bytesOf('ü', 0xbc), 'ü¼'],
    ['pure Windows-1252', bytesOf('M', 0xfc, 'ller Caf', 0xe9, ' ', 0x80, ' ', 0x9f, ' ', 0xd7, ' ', 0x81, 0x8d, 0x8f, 0x90, 0x9d),
      'Müller Café € Ÿ × \u0081\u008d\u008f\u0090\u009d'],
    ['UTF-8 and Windows-1252 names in one file', bytesOf('<T N="Müller"/><T N="M', 0xfc, 'ller"/><T N="€ ', 0x80, '"/>'),
      '<T N="Müller"/><T N="Müller"/><T N="€ €"/>'],
    ['three-byte sequence cut short at the end', bytesOf('Café ', 0xe2, 0x82), 'Café â‚'],
    ['four-byte sequence cut short at the end', bytesOf('x', 0xf0, 0x9f, 0x98), 'xðŸ˜'],
    ['overlong two bytes', bytesOf(0xc0, 0xaf), 'À¯'],
    ['overlong three bytes', bytesOf(0xe0, 0x80, 0xaf), 'à€¯'],
    ['surrogate', bytesOf(0xed, 0xa0, 0x80), 'í\u00a0€'],
    ['beyond U+10FFFF', bytesOf(0xf4, 0x90, 0x80, 0x80), 'ô\u0090€€'],
    // The known price: Windows-1252 text whose neighbouring characters form valid UTF-8 ("Ã¼" is
    // C3 BC there) reads them as UTF-8.
    ['Windows-1252 that looks like UTF-8', bytesOf(0xc3, 0xbc, ' ', 0xfc), 'ü ü'],
  ];
  for (const [what, bytes, text] of cases) assert.equal(strict.decode(H.utf8Bytes(bytes)), text, what);
  // Valid UTF-8 comes back as the very array it came in.
  const valid = bytesOf(block, 'Müller €');
  assert.equal(H.utf8Bytes(valid), valid);
});

// The reader decides between UTF-8 and Windows-1252 with its own check of the bytes; the
// browser's strict decoder is the judge. Each sequence is tried at every offset from a word
// boundary, in an array that starts off one (so that the four-byte ASCII skip meets it everywhere).
test('takes bytes for UTF-8 exactly when a strict UTF-8 decoder does', () => {
  const strict = new TextDecoder('utf-8', { fatal: true });
  const sequences = [
    [], [0x41], [0xc3, 0xa9], [0xe2, 0x82, 0xac], [0xf0, 0x9d, 0x84, 0x9e], [0xef, 0xbf, 0xbf], [0xf4, 0x8f, 0xbf, 0xbf],
    [0x80], [0xbf], [0xc0, 0x80], [0xc1, 0xbf], [0xc2], [0xc3, 0x41], [0xe0, 0x80, 0x80], [0xe0, 0x9f, 0xbf], [0xe0, 0xa0, 0x80],
    [0xed, 0x9f, 0xbf], [0xed, 0xa0, 0x80], [0xe2, 0x82], [0xf0, 0x8f, 0xbf, 0xbf], [0xf0, 0x90, 0x80, 0x80],
    [0xf4, 0x90, 0x80, 0x80], [0xf5, 0x80, 0x80, 0x80], [0xff], [0xfe, 0xff], [0xe2, 0x28, 0xa1], [0xf0, 0x9d, 0x84],
  ];
  for (const sequence of sequences) {
    for (let before = 0; before < 8; before++) {
      for (const after of [0, 1, 5]) {
        const bytes = new Uint8Array([...Array(before).fill(0x61), ...sequence, ...Array(after).fill(0x62)]);
        let valid = true;
        try { strict.decode(bytes); } catch { valid = false; }
        const label = `${sequence.map((b) => b.toString(16))} after ${before}, before ${after}`;
        assert.equal(H.isUtf8(bytes), valid, label);
        const offset = new Uint8Array(bytes.length + 1);
        offset.set(bytes, 1);
        assert.equal(H.isUtf8(offset.subarray(1)), valid, label + ', unaligned');
      }
    }
  }
});

test('reads values written with references, long texts and any script', () => {
  const long = 'x'.repeat(300);
  const data = read(`<Horalog><TaskList>
  <Task Name="${long}" Category="Büro" Priority="&#50;" WorkTime="1&#48;" Created="2024-03-01 08:00:00">
    <Count Start="2024-03-14 0&#57;:00:00" Time="6&#48;" WorkTime="&#51;0"/>
  </Task>
  <Task Name="Zürich ☺ 𝄞 ${long}" Category="BÜRO" Priority="1" WorkTime="0" Created="2024-03-01 08:00:00"/>
  <Ünknown Größe="ä"><Task Name="not read" Category="x" Priority="1" WorkTime="1" Created="2024-03-01 08:00:00"/></Ünknown>
</TaskList></Horalog>`);
  assert.deepEqual(data.tasks.map((t) => [t.name, t.category, t.priority, t.workTime]), [
    [long, 0, 2, 10], ['Zürich ☺ 𝄞 ' + long, 0, 1, 0]]);
  assert.deepEqual(data.categories.map((c) => c.name), ['Büro']);
  assert.deepEqual(intervals(data), [`${long}|2024-03-14 09:00:00|60|30`]);
  assert.throws(() => read('<Horalog><Ä></Ö></Horalog>'), (error) => error instanceof H.XmlError && error.message.includes('</Ö> where </Ä> belongs'));
});

test('reads what the program reads and skips what it skips', () => {
  const text = `<?xml version="1.0" encoding="UTF-8"?>
<Horalog MaxIdleSeconds="60" HotKey="84" ShowAtStartup="true" SortBy="Priority">
  <TaskList>
    <Task Name="Report" Description="line 1&#10;line 2" Category="Work" Priority="300" WorkTime="5400" Created="2024-03-01 08:00:00">
      <Count Start="2024-03-14 09:00:00" Time="3600" WorkTime="3000"/>
      <Count Start="2024-03-13 10:00:00" Time="1800"/>
      <Count Start="2024-02-30 10:00:00" Time="600" WorkTime="600"/>
      <count Start="2024-03-12 10:00:00" Time="600" WorkTime="600"/>
      <Count Start="2024-03-12" Time="60" WorkTime="abc"/>
    </Task>
    <Task Name="No category" Priority="128" WorkTime="100" Created="2024-03-01 08:00:00">
      <Count Start="2024-03-14 11:00:00" Time="100" WorkTime="100"/>
    </Task>
    <Task Name="Mail" Category="WORK" Priority="abc" WorkTime="x" Created="2024-03-01 08:00:00"/>
    <Task Name="Misc" Category="(Unassigned)" Priority="-1" WorkTime="7" Created="2024-03-01 08:00:00"/>
    <task Name="lower case" Category="Work" Priority="1" WorkTime="1" Created="2024-03-01 08:00:00"/>
  </TaskList>
  <EfficiencyList>
    <Efficiency Date="2024-03-13" Time="7200" PauseTime="600" WorkTime="5000"/>
    <Efficiency Date="2024-03-12" Time="100" WorkTime="50"/>
    <Efficiency Date="2024-02-31" Time="1" PauseTime="1" WorkTime="1"/>
    <Efficiency Date="" Time="300" PauseTime="0" WorkTime="200"/>
  </EfficiencyList>
  <Other><TaskList><Task Name="elsewhere" Category="Work" Priority="1" WorkTime="1" Created="2024-03-01 08:00:00"/></TaskList></Other>
  <TaskList>
    <Task Name="Later list" Category="home" Priority="192" WorkTime="60" Created="2024-03-01 08:00:00">
      <Count Start="2024-03-14 23:30:00" Time="3600" WorkTime="3600"/>
    </Task>
  </TaskList>
  <EfficiencyList><Efficiency Date="2024-03-14" Time="1000" PauseTime="10" WorkTime="500"/></EfficiencyList>
</Horalog>
`;
  const data = read(text);
  assert.equal(data.rootName, 'Horalog');
  assert.deepEqual(data.tasks.map((t) => [t.name, t.category, t.priority, t.workTime]), [
    ['Report', 0, 44, 5400], ['Mail', 0, 128, 0], ['Misc', -1, 255, 7], ['Later list', 1, 192, 60]]);
  assert.deepEqual(data.categories.map((c) => c.name), ['Work', 'home']);
  assert.equal(data.tasks[0].description, 'line 1\r\nline 2');
  // The Count whose start lacks the time of day stands for the present moment.
  assert.deepEqual(intervals(data), ['Report|2024-03-14 09:00:00|3600|3000', 'Report|2024-03-14 15:00:00|60|0', 'Later list|2024-03-14 23:30:00|3600|3600']);
  assert.equal(data.tasks[0].lastWorked, moment(2024, 3, 14, 15));
  assert.equal(data.tasks[1].lastWorked, null);
  // The record without a date is the present day's and adds to the one written for it.
  const day = (y, m, d) => H.rangeStats.recordTotals(data, dayNumber(y, m, d), dayNumber(y, m, d));
  assert.deepEqual(day(2024, 3, 13), { run: 7200, pause: 600, work: 5000, days: 1 });
  assert.deepEqual(day(2024, 3, 14), { run: 1300, pause: 10, work: 700, days: 1 });
  assert.deepEqual(day(2024, 3, 12), { run: 0, pause: 0, work: 0, days: 0 });
});

test('reads dates from fixed positions: a missing number means now, an impossible date is dropped', () => {
  const now = moment(2024, 3, 14, 15);
  const cases = [
    ['2011-06-17 08:31:05', moment(2011, 6, 17, 8, 31, 5)],
    ['2011/06/17T08.31.05', moment(2011, 6, 17, 8, 31, 5)],
    ['2012-02-29 23:59:59', moment(2012, 2, 29, 23, 59, 59)],
    ['2011-06-19', now],
    ['9999-06-19 10:00:00', now],
    ['2011-06-19 1x:00:00', now],
    ['', now],
    ['2011-02-30 10:00:00', null],
    ['2011-13-01 08:00:00', null],
    ['2011-06-30 24:00:00', null],
    ['0000-01-01 00:00:00', null],
  ];
  for (const [text, expected] of cases) assert.equal(H.readDateTime(text, PRESENT), expected, text);
  const dates = [['2011-06-17', dayNumber(2011, 6, 17)], ['2011-6-17', PRESENT.day], ['2011-02-29', null], ['2012-02-29 junk', dayNumber(2012, 2, 29)]];
  for (const [text, expected] of dates) assert.equal(H.readDate(text, PRESENT), expected, text);
});

test('reads no task or record under a root of another name', () => {
  const text = dataFileText({ tasks: [{ name: 'a', counts: [{ start: '2024-03-14 09:00:00', time: 5, work: 5 }] }] })
    .replace(/Horalog/g, 'Horalogs');
  const data = read(text);
  assert.equal(data.rootName, 'Horalogs');
  assert.equal(data.tasks.length + data.intervals.length + data.records, 0);
  assert.equal(read('<?xml version="1.0"?>\r\n<!-- nothing -->\r\n').rootName, null);
});

test('takes every well-formed form of XML and refuses a damaged file, naming the line', () => {
  const accepted = `<?xml version="1.0"?>
<!DOCTYPE Horalog [ <!ELEMENT Horalog ANY> ]>
<!-- written by hand -->
<Horalog><TaskList><?note ok?>
  <Task Name = 'R&amp;D &lt;core&gt; &#x263A;&#65;' Category="a > b" Priority="1"
        WorkTime="3" Created="2024-03-01 08:00:00" Description="tab\there
next"><![CDATA[ <ignored> ]]></Task>
</TaskList></Horalog>
<!-- after the root -->
`;
  const task = read(accepted).tasks[0];
  assert.equal(task.name, 'R&D <core> ☺A');
  assert.equal(task.description, 'tab here next');
  assert.equal(read(accepted).categories[0].name, 'a > b');

  const damaged = [
    [dataFileText({ tasks: [{ name: 'a' }] }).replace('</Horalog>\r\n', ''), 'ends before </Horalog>', 8],
    ['<Horalog>\n<TaskList>\n</EfficiencyList>\n</Horalog>', '</EfficiencyList>', 3],
    ['<Horalog>\n<Task Name=a/>\n</Horalog>', 'broken start tag', 2],
    ['<Horalog a="&nbsp;"/>', 'reference', 1],
    ['<Horalog a="&#1;"/>', 'allowed character', 1],
    ['<Horalog/>\n<Horalog/>', 'second root', 2],
    ['junk\n<Horalog/>', 'outside the root', 1],
    ['<Horalog a="1" a="2"/>', 'twice', 1],
    ['<Horalog>\n<!-- open comment\n</Horalog>', 'comment is not closed', 2],
  ];
  for (const [text, reason, line] of damaged) {
    assert.throws(() => read(text), (error) => error instanceof H.XmlError && error.message.includes(reason) && error.line === line, text);
  }
});

test('computes a range from the day index: records, work per task and category, the week grid', () => {
  const data = read(dataFileText({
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
  }));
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

test('writes names and categories that spreadsheets would run as formulas as text', () => {
  const cases = [['=1+1', "'=1+1"], ['+31 20', "'+31 20"], ['-x', "'-x"], ['@SUM(A1)', "'@SUM(A1)"],
    ['\ttab', "'\ttab"], ['=A1,B1', '"\'=A1,B1"'], ['a=b', 'a=b']];
  for (const [name, field] of cases) {
    const data = read(dataFileText({ tasks: [{ name, category: name, counts: [{ start: '2024-03-12 10:00:00', time: 60, work: 50 }] }] }));
    const range = H.rangeStats.computeRange(data, dayNumber(2024, 3, 12), dayNumber(2024, 3, 12));
    assert.equal(H.intervalsCsv(data, range.begin, range.finish).split('\r\n')[1],
      `${field},${field},2024-03-12 10:00:00,60,50`, JSON.stringify(name));
  }
});

test('writes the intervals of a range as RFC 4180 CSV, oldest first', () => {
  const data = read(dataFileText({
    tasks: [
      { name: 'Plain', category: 'Work', counts: [{ start: '2024-03-12 10:00:00', time: 60, work: 50 }, { start: '2024-03-11 09:00:00', time: 30, work: 30 }] },
      { name: 'Comma, "quoted"', counts: [{ start: '2024-03-12 08:00:00', time: 10, work: 10 }, { start: '2024-03-20 08:00:00', time: 1, work: 1 }] },
      { name: 'Two\nlines', category: 'a,b', counts: [{ start: '2024-03-01 08:00:00', time: 5, work: 5 }] },
    ],
  }));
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

test('reads a file written by horalog-export, with the archive beside it counted once', () => {
  const task = (Name, Created, Counts = []) => ({ Name, Description: '', Category: 'Work', Priority: 128, WorkTime: 0, Created, Active: false, Counts });
  const record = (Date, Time, PauseTime, WorkTime) => ({ Date, Time, PauseTime, WorkTime });
  const file = {
    settings: {},
    tasks: [task('Mail', '2024-01-01 08:00:00', [{ Start: '2024-03-14 09:30:00', Time: 600, WorkTime: 500 }])],
    efficiencies: [record('2024-03-13', 100, 10, 80)],
    today: record('2024-03-14', 700, 50, 500),
    archived: [record('2021-01-04', 40, 0, 30)],
  };
  const archive = {
    settings: {},
    tasks: [
      task('Mail', '2024-01-01 08:00:00', [{ Start: '2024-03-14 09:30:00', Time: 600, WorkTime: 500 }]), // in both: once
      task('Old project', '2020-05-05 10:00:00', [{ Start: '2020-06-01 14:00:00', Time: 3600, WorkTime: 3000 }]),
    ],
    efficiencies: [record('2024-03-13', 999, 99, 999), record('2020-06-01', 4000, 100, 3000)], // the first: the data file's day wins
    today: null,
    archived: [],
  };
  const data = H.readExportFile(JSON.stringify(file), JSON.stringify(archive));
  assert.deepEqual(data.tasks.map((t) => [t.name, t.archived]), [['Mail', false], ['Old project', true]]);
  assert.equal(data.intervals.length, 2);
  assert.deepEqual(H.rangeStats.recordTotals(data, H.calendar.dayNumber(2020, 1, 1), H.calendar.dayNumber(2024, 12, 31)),
    { run: 700 + 100 + 40 + 4000, pause: 50 + 10 + 0 + 100, work: 500 + 80 + 30 + 3000, days: 4 });
  // Without the archive, or with one that is no export, the data file's figures alone.
  for (const other of ['', '{"tasks": 1}', 'not json']) {
    const alone = H.readExportFile(JSON.stringify(file), other);
    assert.deepEqual(alone.tasks.map((t) => t.name), ['Mail']);
    assert.equal(H.rangeStats.recordTotals(alone, 0, H.calendar.dayNumber(2024, 12, 31)).days, 3);
  }
  assert.throws(() => H.readExportFile('{"tasks": []}'), H.ExportFileError);
  assert.throws(() => H.readExportFile('<Horalog/>'), H.ExportFileError);
});
