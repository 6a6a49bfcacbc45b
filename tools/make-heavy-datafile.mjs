#!/usr/bin/env node
// Writes a large, realistic Horalog.xml for benchmarks of the loader and the statistics page.
//
//   node tools/make-heavy-datafile.mjs OUT [--tasks N] [--counts N] [--days N] [--end yyyy-mm-dd]
//
// Defaults: 2000 tasks with 100 intervals each and one daily record for each of 3650 days ending
// today (about 14 MB). The random numbers come from a fixed seed, so the same options and the same
// --end give the same bytes. The file is written exactly as the program writes it: UTF-8 without a
// byte-order mark, CR LF after every line, the settings on the root, dates "yyyy-mm-dd hh:nn:ss".
// The intervals of each day follow one another from the morning on, and each day's record adds
// them up, so the daily records and the intervals agree as they do in a real file.
import { writeFileSync } from 'node:fs';

const DAY_MS = 86400000;

function usage(message) {
  if (message) console.error(`make-heavy-datafile: ${message}`);
  console.error('usage: node tools/make-heavy-datafile.mjs OUT [--tasks N] [--counts N] [--days N] [--end yyyy-mm-dd]');
  process.exit(2);
}

function parseArguments(argv) {
  const options = { out: null, tasks: 2000, counts: 100, days: 3650, end: null };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    if (arg === '--end') {
      options.end = argv[++i];
      if (!/^\d{4}-\d{2}-\d{2}$/.test(options.end ?? '')) usage('--end needs a date yyyy-mm-dd');
    } else if (arg === '--tasks' || arg === '--counts' || arg === '--days') {
      const value = Number(argv[++i]);
      if (!Number.isInteger(value) || value < 0) usage(`${arg} needs a whole number`);
      options[arg.slice(2)] = value;
    } else if (arg.startsWith('--') || options.out !== null) {
      usage(`unexpected argument ${arg}`);
    } else {
      options.out = arg;
    }
  }
  if (options.out === null) usage('no output file given');
  if (options.end && dateText(dayNumberOf(options.end)) !== options.end) usage(`--end ${options.end} is no date`);
  if (options.days < 1) usage('--days must be at least 1');
  return options;
}

// Day numbers count calendar days since 1970-01-01; the file's times are local wall-clock texts,
// so all arithmetic is done on the calendar alone.
function dayNumberOf(isoDate) {
  const [y, m, d] = isoDate.split('-').map(Number);
  return Date.UTC(y, m - 1, d) / DAY_MS;
}

function todayDayNumber() {
  const now = new Date();
  return Date.UTC(now.getFullYear(), now.getMonth(), now.getDate()) / DAY_MS;
}

const pad2 = (n) => String(n).padStart(2, '0');

function dateText(day) {
  const d = new Date(day * DAY_MS);
  return `${String(d.getUTCFullYear()).padStart(4, '0')}-${pad2(d.getUTCMonth() + 1)}-${pad2(d.getUTCDate())}`;
}

function dateTimeText(day, secondOfDay) {
  const h = Math.floor(secondOfDay / 3600);
  const n = Math.floor((secondOfDay % 3600) / 60);
  return `${dateText(day)} ${pad2(h)}:${pad2(n)}:${pad2(secondOfDay % 60)}`;
}

const isWeekend = (day) => {
  const weekday = (day + 4) % 7; // 0 = Sunday; 1970-01-01 was a Thursday
  return weekday === 0 || weekday === 6;
};

// mulberry32: small, fast and good enough to make test data look natural.
function randomSource(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    int: (min, max) => min + Math.floor(next() * (max - min + 1)),
    pick: (list) => list[Math.floor(next() * list.length)],
  };
}

const CATEGORIES = [
  'Development', 'Code review', 'Meetings', 'Support', 'Documentation', 'Planning', 'Testing',
  'Operations', 'Research', 'Administration', 'Training', 'Recruiting', 'Design', 'Customer calls',
  'Büro & Verwaltung', 'Réunions', 'R&D <core>', 'Travel', 'Email', 'Learning',
];
const PROJECTS = ['Atlas', 'Borealis', 'Cobalt', 'Delta', 'Ember', 'Fjord', 'Granite', 'Helios',
  'Iris', 'Juniper', 'Kestrel', 'Lumen', 'Meridian', 'Nimbus', 'Orion', 'Pioneer'];
const VERBS = ['Write', 'Review', 'Fix', 'Plan', 'Prepare', 'Test', 'Update', 'Design', 'Migrate',
  'Document', 'Discuss', 'Measure', 'Clean up', 'Refactor', 'Ship'];
const OBJECTS = ['report', 'parser', 'release notes', 'budget', 'onboarding', 'backup job',
  'dashboard', 'invoice run', 'search index', 'API "v2"', 'slides', 'roadmap', 'test plan',
  'käyttöliittymä', 'données client', 'build server'];
const PRIORITIES = [255, 192, 192, 128, 128, 128, 128, 64, 64, 0];
const WORKDAY_START = 8 * 3600;
const WORKDAY_LENGTH = 13 * 3600;

function escapeAttribute(text) {
  return text.replace(/[&<>"\n\r\t]/g, (c) => ({
    '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', '\n': '&#10;', '\r': '&#13;', '\t': '&#9;',
  })[c]);
}

const attributes = (pairs) => pairs.map(([name, value]) => ` ${name}="${escapeAttribute(String(value))}"`).join('');

function makeTasks(random, options, firstDay, lastDay) {
  const span = lastDay - firstDay + 1;
  const tasks = [];
  for (let i = 0; i < options.tasks; i++) {
    // Tasks appear one after another over the years; each is worked on for a while. The last ones
    // appear early enough for a whole lifetime, so the work stays as dense at the end as before.
    const lifetime = random.int(20, 400);
    const created = Math.max(firstDay, Math.min(firstDay + Math.floor((i * span) / Math.max(options.tasks, 1)), lastDay - lifetime));
    const description = random.next() < 0.3 ? `Ticket ${random.int(100, 9999)}\nSee the team notes.` : '';
    tasks.push({
      name: `${random.pick(PROJECTS)}: ${random.pick(VERBS)} ${random.pick(OBJECTS)} #${i + 1}`,
      description,
      category: random.next() < 0.06 ? '(unassigned)' : random.pick(CATEGORIES),
      priority: random.pick(PRIORITIES),
      created,
      createdSecond: random.int(WORKDAY_START - 3600, WORKDAY_START - 1), // before the day's first interval
      firstDay: created,
      lastDay: Math.min(lastDay, created + lifetime),
      counts: [],
      workTime: 0,
    });
  }
  return tasks;
}

// Picks each interval's day inside its task's lifetime (mostly on working days) and then lays
// every day's intervals end to end from the morning, so no two intervals overlap.
function makeIntervals(random, tasks, options, firstDay, lastDay) {
  const byDay = new Map();
  tasks.forEach((task, taskIndex) => {
    for (let c = 0; c < options.counts; c++) {
      // Mostly on working days: a weekend day is drawn again, and kept only now and then.
      let day = random.int(task.firstDay, task.lastDay);
      for (let tries = 0; isWeekend(day) && tries < 8 && random.next() < 0.95; tries++) day = random.int(task.firstDay, task.lastDay);
      let list = byDay.get(day);
      if (!list) byDay.set(day, (list = []));
      const time = random.int(60, 600);
      const pause = random.next() < 0.3 ? Math.min(time - 30, random.int(60, 300)) : 0;
      list.push({ taskIndex, time, work: time - pause });
    }
  });

  const days = new Map();
  for (let day = firstDay; day <= lastDay; day++) {
    const list = shuffled(random, byDay.get(day) ?? []);
    const gaps = list.map(() => random.int(0, 120));
    const needed = list.reduce((sum, item, i) => sum + item.time + gaps[i], 0);
    const scale = needed > WORKDAY_LENGTH ? WORKDAY_LENGTH / needed : 1;
    let second = WORKDAY_START + random.int(0, 1800);
    let work = 0;
    let pause = 0;
    for (let i = 0; i < list.length; i++) {
      const item = list[i];
      const time = Math.max(1, Math.floor(item.time * scale));
      const itemWork = Math.min(time, Math.floor(item.work * scale));
      const task = tasks[item.taskIndex];
      task.counts.push({ day, second, time, work: itemWork });
      task.workTime += itemWork;
      work += itemWork;
      pause += time - itemWork;
      second += time + Math.floor(gaps[i] * scale);
    }
    const busy = second - WORKDAY_START;
    const idleRun = isWeekend(day) && list.length === 0 ? random.int(0, 2) * 1800 : random.int(900, 3600);
    days.set(day, { time: (list.length ? busy : 0) + idleRun, pause, work });
  }
  return days;
}

function shuffled(random, list) {
  for (let i = list.length - 1; i > 0; i--) {
    const j = Math.floor(random.next() * (i + 1));
    [list[i], list[j]] = [list[j], list[i]];
  }
  return list;
}

function nameLess(a, b) {
  // The program orders names byte by byte; comparing UTF-8 bytes gives that order.
  return Buffer.compare(Buffer.from(a), Buffer.from(b));
}

function writeDataFile(options) {
  const lastDay = options.end ? dayNumberOf(options.end) : todayDayNumber();
  const firstDay = lastDay - options.days + 1;
  const random = randomSource(0x484f5241); // "HORA"
  const tasks = makeTasks(random, options, firstDay, lastDay);
  const days = makeIntervals(random, tasks, options, firstDay, lastDay);
  for (const task of tasks) task.counts.sort((a, b) => a.day - b.day || a.second - b.second);

  // The file lists tasks in priority order, high first, then by name, as the program saves them.
  const ordered = tasks.slice().sort((a, b) => b.priority - a.priority || nameLess(a.name, b.name));
  let lastWorked = null;
  for (const task of tasks) {
    const last = task.counts[task.counts.length - 1];
    if (last && (!lastWorked || last.day > lastWorked.day || (last.day === lastWorked.day && last.second > lastWorked.second))) {
      lastWorked = { ...last, task };
    }
  }

  const lines = ['<?xml version="1.0" encoding="UTF-8"?>'];
  lines.push(`<Horalog${attributes([['MaxIdleSeconds', 60], ['HotKey', 84], ['ShowAtStartup', 'true'], ['SortBy', 'Priority']])}>`);
  lines.push('  <TaskList>');
  for (const task of ordered) {
    const pairs = [['Name', task.name], ['Description', task.description], ['Category', task.category],
      ['Priority', task.priority], ['WorkTime', task.workTime], ['Created', dateTimeText(task.created, task.createdSecond)]];
    if (lastWorked && lastWorked.task === task) pairs.push(['Active', 'True']);
    if (task.counts.length === 0) {
      lines.push(`    <Task${attributes(pairs)}/>`);
      continue;
    }
    lines.push(`    <Task${attributes(pairs)}>`);
    for (const count of task.counts) {
      lines.push(`      <Count${attributes([['Start', dateTimeText(count.day, count.second)], ['Time', count.time], ['WorkTime', count.work]])}/>`);
    }
    lines.push('    </Task>');
  }
  lines.push('  </TaskList>');
  lines.push('  <EfficiencyList>');
  for (let day = firstDay; day <= lastDay; day++) {
    const record = days.get(day);
    lines.push(`    <Efficiency${attributes([['Date', dateText(day)], ['Time', record.time], ['PauseTime', record.pause], ['WorkTime', record.work]])}/>`);
  }
  lines.push('  </EfficiencyList>');
  lines.push('</Horalog>');
  const text = lines.join('\r\n') + '\r\n';
  writeFileSync(options.out, text, 'utf8');
  return { bytes: Buffer.byteLength(text), tasks: tasks.length, counts: tasks.length * options.counts, days: options.days, firstDay, lastDay };
}

const options = parseArguments(process.argv.slice(2));
const result = writeDataFile(options);
console.log(`${options.out}: ${result.tasks} tasks, ${result.counts} intervals, ${result.days} daily records ` +
  `(${dateText(result.firstDay)} to ${dateText(result.lastDay)}), ${(result.bytes / 1e6).toFixed(1)} MB`);
