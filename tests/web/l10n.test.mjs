// The statistics page's translation under node: the language chosen from the ones asked for,
// plural forms and places, English for whatever has no translation, the numbers of the
// language; and the build's tool that takes the page's texts out of a .ts file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
import vm from 'node:vm';
import { loadPageScripts } from './page-scripts.mjs';

const H = loadPageScripts();
const { translator, chooseLanguage, parts, fill } = H.l10n;
const C = 'StatisticsPage';

// As tools/page-translations.mjs writes them: a plural's key has its English singular after U+0004.
const TABLES = {
  de: {
    'Tasks': 'Aufgaben',
    '%n tasks\u0004%n task': ['%n Aufgabe', '%n Aufgaben'],
    'All\u0004the range of all days': 'Gesamter Zeitraum',
    '%1 of %n tasks\u0004%1 of %n task': ['%1 von %n Aufgabe', '%1 von %n Aufgaben'],
    'The file %1 is %2.': '%2 ist die Datei %1.',
    '%n days\u0004%n day': ['%n Tage'], // a form missing
  },
};

test('picks the first language asked for that the page has, else English', () => {
  const cases = [
    [['de-DE'], 'de-DE', true],
    [['de_AT'], 'de-AT', true], // as Qt names locales
    [['fr-FR', 'de-DE', 'de'], 'de-DE', true],
    [['en-GB', 'de'], 'en-GB', false], // English comes before German here
    [['fr', 'it'], 'en', false],
    [['not a tag!', 'de'], 'de', true],
    [[], 'en', false],
    [undefined, 'en', false],
  ];
  for (const [requested, tag, translated] of cases) {
    const chosen = chooseLanguage(requested, TABLES);
    assert.deepEqual([chosen.tag, chosen.table !== null], [tag, translated], JSON.stringify(requested));
  }
});

test('chooses the plural form for the count and puts the count in every %n', () => {
  const german = translator(['de'], TABLES).qsTranslate;
  const english = translator(['en-US'], TABLES).qsTranslate;
  const cases = [
    [german, 0, '0 Aufgaben'], [german, 1, '1 Aufgabe'], [german, 2, '2 Aufgaben'], [german, 21, '21 Aufgaben'],
    [english, 0, '0 tasks'], [english, 1, '1 task'], [english, 2, '2 tasks'], [english, 1.5, '1.5 tasks'],
  ];
  for (const [qsTranslate, n, expected] of cases) assert.equal(qsTranslate(C, '%n tasks', '%n task', n), expected, `${n}`);
  assert.equal(fill(german(C, '%1 of %n tasks', '%1 of %n task', 250), 100), '100 von 250 Aufgaben');
  assert.equal(fill(english(C, '%1 of %n tasks', '%1 of %n task', 1), 1), '1 of 1 task');
});

test('shows English where there is no translation', () => {
  const german = translator(['de'], TABLES).qsTranslate;
  assert.equal(german(C, 'Tasks'), 'Aufgaben');
  assert.equal(german(C, 'Not translated'), 'Not translated');
  assert.equal(german('OtherContext', 'Tasks'), 'Tasks', 'another context');
  assert.equal(german(C, 'All', 'the range of all days'), 'Gesamter Zeitraum');
  assert.equal(german(C, 'All'), 'All', 'the disambiguation is part of the text');
  assert.equal(german(C, '%n days', '%n day', 1), '1 day', 'forms missing');
  assert.equal(german(C, 'Tasks', '', 3), 'Tasks', 'a plain text asked for as a plural');
  assert.equal(translator(['fr'], TABLES).qsTranslate(C, 'Tasks'), 'Tasks');
  assert.equal(translator(['de'], undefined).qsTranslate(C, '%n tasks', '%n task', 1), '1 task', 'no translations at all');
});

test('fills places in the translation\'s order with values as given, never read as places', () => {
  const german = translator(['de'], TABLES).qsTranslate;
  const file = { file: 'a%2b.json' };
  assert.deepEqual(parts(german(C, 'The file %1 is %2.'), file, 'leer'), ['leer', ' ist die Datei ', file, '.']);
  assert.equal(fill('The file %1 is %2.', '%2 %1', 'empty'), 'The file %2 %1 is empty.');
  assert.equal(fill('%1 of %n', 'x'), 'x of %n', 'a place without a value stays');
  assert.equal(fill('$& %1', '$1'), '$& $1');
});

test('writes numbers and priorities in the page\'s language', () => {
  const { efficiency, timeTick, priority } = H.format;
  try {
    H.l10n.use(['de-DE'], { de: { 'Very high': 'Sehr hoch' } });
    assert.deepEqual([efficiency(923, 1000), timeTick(1.5), timeTick(1234), timeTick(0.25), priority(255), priority(7)],
      ['92,3 %', '1,5 h', '1234 h', '15 min', 'Sehr hoch', '7']);
    H.l10n.use(['en']);
    assert.deepEqual([efficiency(923, 1000), timeTick(1.5), timeTick(1234), priority(255)], ['92.3 %', '1.5 h', '1234 h', 'Very high']);
  } finally {
    H.l10n.use(['en']);
  }
});

// ---- tools/page-translations.mjs ----
const TS = `<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TfrmMain</name>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben im Fenster</translation>
    </message>
</context>
<context>
    <name>StatisticsPage</name>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Open &lt;file&gt; &amp; &quot;read&quot; it&apos;s &#x2013; ok</source>
        <translation>&lt;Datei&gt; &amp; „lesen“ &#8211; gut</translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <comment>%n task</comment>
        <translation>
            <numerusform>%n Aufgabe</numerusform>
            <numerusform>%n Aufgaben</numerusform>
        </translation>
    </message>
    <message>
        <source>New text</source>
        <translation type="unfinished">Neuer Text</translation>
    </message>
    <message>
        <source>Gone</source>
        <translation type="vanished">Weg</translation>
    </message>
    <message>
        <source>__proto__</source>
        <translation>{"x": 1}; alert(1)</translation>
    </message>
</context>
</TS>
`;

test('the build takes the page\'s finished translations out of a .ts file, as data', () => {
  const dir = mkdtempSync(join(tmpdir(), 'page-translations-'));
  try {
    writeFileSync(join(dir, 'horalog_de.ts'), TS);
    const out = join(dir, 'translations.js');
    execFileSync(process.execPath, [new URL('../../tools/page-translations.mjs', import.meta.url).pathname, out, join(dir, 'horalog_de.ts')]);
    const sandbox = {};
    vm.runInNewContext(readFileSync(out, 'utf8'), { globalThis: sandbox, JSON });
    const table = sandbox.Horalog.translations.de;
    assert.deepEqual(Object.keys(sandbox.Horalog.translations), ['de']);
    assert.deepEqual({ ...table }, {
      'Tasks': 'Aufgaben',
      'Open <file> & "read" it\'s \u2013 ok': '<Datei> & „lesen“ \u2013 gut',
      '%n tasks\u0004%n task': ['%n Aufgabe', '%n Aufgaben'],
      ['__proto__']: '{"x": 1}; alert(1)',
    });
    assert.ok(Object.hasOwn(table, '__proto__'), 'a key, not the prototype');
    assert.equal(translator(['de'], sandbox.Horalog.translations).qsTranslate(C, '%n tasks', '%n task', 1), '1 Aufgabe');
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
