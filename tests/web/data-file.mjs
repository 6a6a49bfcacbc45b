// Writes small data files for the statistics page's tests in the program's own shape (declaration,
// settings on the root, one element a line, CR LF), and encodes them in the encodings the program
// reads; and, for the page's reading alone, the JSON that horalog-export writes of such a file
// (the browser tests run the real horalog-export instead).

const escapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', '\n': '&#10;', '\r': '&#13;', '\t': '&#9;' };
const attributes = (pairs) =>
  pairs.filter(([, value]) => value !== undefined)
    .map(([name, value]) => ` ${name}="${String(value).replace(/[&<>"\n\r\t]/g, (c) => escapes[c])}"`).join('');

// tasks: [{ name, category, priority, workTime, created, description, counts: [{ start, time, work }] }]
// A task's WorkTime is the sum of its intervals' work unless given.
export function taskListXml(tasks, indent = '  ') {
  const lines = [`${indent}<TaskList>`];
  for (const task of tasks) {
    const counts = task.counts ?? [];
    const head = attributes([['Name', task.name], ['Description', task.description ?? ''], ['Category', task.category ?? '(unassigned)'],
      ['Priority', task.priority ?? 128], ['WorkTime', task.workTime ?? counts.reduce((sum, c) => sum + c.work, 0)],
      ['Created', task.created ?? '2023-01-02 08:00:00']]);
    if (counts.length === 0) {
      lines.push(`${indent}  <Task${head}/>`);
      continue;
    }
    lines.push(`${indent}  <Task${head}>`);
    for (const c of counts) lines.push(`${indent}    <Count${attributes([['Start', c.start], ['Time', c.time], ['WorkTime', c.work]])}/>`);
    lines.push(`${indent}  </Task>`);
  }
  lines.push(`${indent}</TaskList>`);
  return lines.join('\r\n');
}

// efficiencies: [{ date, time, pause, work }]
// extra: raw XML put inside the root after the two lists (a second list, elements to skip).
export function dataFileText({ tasks = [], efficiencies = [], extra = '' }) {
  const lines = ['<?xml version="1.0" encoding="UTF-8"?>',
    '<Horalog MaxIdleSeconds="60" HotKey="84" ShowAtStartup="true" SortBy="Priority">', taskListXml(tasks), '  <EfficiencyList>'];
  for (const e of efficiencies) {
    lines.push(`    <Efficiency${attributes([['Date', e.date], ['Time', e.time], ['PauseTime', e.pause], ['WorkTime', e.work]])}/>`);
  }
  lines.push('  </EfficiencyList>');
  if (extra) lines.push(extra);
  lines.push('</Horalog>');
  return lines.join('\r\n') + '\r\n';
}

const WINDOWS_1252_EXTRAS = new Map([['€', 0x80], ['‚', 0x82], ['„', 0x84], ['…', 0x85], ['–', 0x96], ['—', 0x97], ['™', 0x99]]);

// The text's bytes: 'utf-8', 'utf-8-bom', 'utf-16le', 'utf-16be' or 'windows-1252'.
export function encodeText(text, encoding) {
  switch (encoding) {
    case 'utf-8': return Buffer.from(text, 'utf8');
    case 'utf-8-bom': return Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text, 'utf8')]);
    case 'utf-16le': return Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]);
    case 'utf-16be': return Buffer.concat([Buffer.from([0xfe, 0xff]), Buffer.from(text, 'utf16le').swap16()]);
    case 'windows-1252': return Buffer.from(Array.from(text, (c) => {
      const code = WINDOWS_1252_EXTRAS.get(c) ?? c.codePointAt(0);
      if (code > 0xff) throw new Error(`${c} has no Windows-1252 byte`);
      return code;
    }));
    default: throw new Error(`unknown encoding ${encoding}`);
  }
}

export const ENCODINGS = ['utf-8', 'utf-8-bom', 'utf-16le', 'utf-16be', 'windows-1252'];

// The same fixture as horalog-export writes it (JSON), as far as the page reads it: categories
// as given (the program's loader would merge those that differ in letter case alone), the
// records all as past days.
export function exportText({ tasks = [], efficiencies = [] }) {
  return JSON.stringify({
    settings: { MaxIdleSeconds: 60, HotKey: 84, ShowAtStartup: true, SortBy: 0 },
    tasks: tasks.map((task) => {
      const counts = task.counts ?? [];
      return {
        Name: task.name, Description: task.description ?? '', Category: task.category ?? '(unassigned)',
        Priority: task.priority ?? 128, WorkTime: task.workTime ?? counts.reduce((sum, c) => sum + c.work, 0),
        Created: task.created ?? '2023-01-02 08:00:00', Active: false,
        Counts: counts.map((c) => ({ Start: c.start, Time: c.time, WorkTime: c.work })),
      };
    }),
    efficiencies: efficiencies.map((e) => ({ Date: e.date, Time: e.time, PauseTime: e.pause, WorkTime: e.work })),
    today: null,
    archived: [],
  });
}
