#!/usr/bin/env node
// Writes the statistics page's translations (web/stats/l10n.js reads them) from the program's
// translation files: the finished translations of the context StatisticsPage of each
// horalog_<language>.ts, as one script that only holds data,
//   globalThis.Horalog.translations = JSON.parse("{ \"de\": { key: text or [plural forms] } }")
// where the key is the English text, followed by U+0004 and the disambiguation when it has one.
// The tables are one JSON string, written by JSON.stringify: nothing of a .ts file becomes code.
//
//   node tools/page-translations.mjs OUT.js FILE.ts...
import { readFileSync, writeFileSync } from 'node:fs';
import { basename } from 'node:path';
import { pathToFileURL } from 'node:url';

const CONTEXT = 'StatisticsPage';
const KEY_SEPARATOR = '\u0004';

const ENTITIES = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" };

// The characters of XML text.
function decode(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|[a-z]+);/g, (whole, name) => {
    if (name.startsWith('#x')) return String.fromCodePoint(parseInt(name.slice(2), 16));
    if (name.startsWith('#')) return String.fromCodePoint(parseInt(name.slice(1), 10));
    if (!Object.hasOwn(ENTITIES, name)) throw new Error(`unknown entity ${whole}`);
    return ENTITIES[name];
  });
}

// The text of the first <tag>...</tag> in xml, or undefined.
function element(xml, tag) {
  const match = new RegExp(`<${tag}(\\s[^>]*)?>([\\s\\S]*?)</${tag}>`).exec(xml);
  return match ? { attributes: match[1] || '', text: match[2] } : undefined;
}

// { key: translation } of the page's context in a .ts file's text; a message whose translation
// is unfinished, vanished or obsolete, or has an empty form, is left out (the page shows it in
// English).
export function pageTranslations(ts) {
  const entries = [];
  for (const [, context] of ts.matchAll(/<context>([\s\S]*?)<\/context>/g)) {
    const name = element(context, 'name');
    if (!name || decode(name.text) !== CONTEXT) continue;
    for (const [, attributes, message] of context.matchAll(/<message(\s[^>]*)?>([\s\S]*?)<\/message>/g)) {
      const source = element(message, 'source');
      const comment = element(message, 'comment');
      const translation = element(message, 'translation');
      if (!source || !translation || /type="/.test(translation.attributes)) continue;
      const key = decode(source.text) + (comment && comment.text ? KEY_SEPARATOR + decode(comment.text) : '');
      let text;
      if (/numerus="yes"/.test(attributes || '')) {
        text = Array.from(translation.text.matchAll(/<numerusform[^>]*>([\s\S]*?)<\/numerusform>/g), ([, form]) => decode(form));
        if (text.length === 0 || text.includes('')) continue;
      } else {
        text = decode(translation.text);
        if (text === '') continue;
      }
      entries.push([key, text]);
    }
  }
  return Object.fromEntries(entries); // own keys, even "__proto__"
}

// The language of horalog_<language>.ts, as a language tag ("de", "pt-BR").
const languageOf = (file) => /^horalog_(.+)\.ts$/.exec(basename(file))[1].replace(/_/g, '-');

function main([out, ...files]) {
  if (!out || files.length === 0) {
    console.error('usage: page-translations.mjs OUT.js FILE.ts...');
    process.exit(2);
  }
  const tables = {};
  for (const file of files) tables[languageOf(file)] = pageTranslations(readFileSync(file, 'utf8'));
  writeFileSync(out, [
    "'use strict';",
    '// The statistics page\'s translations, written by tools/page-translations.mjs from ' + files.map((f) => basename(f)).join(', ') + ': data only.',
    'globalThis.Horalog = globalThis.Horalog || {};',
    // Parsed as JSON, not written as an object literal: a text such as "__proto__" stays a key.
    'globalThis.Horalog.translations = JSON.parse(' + JSON.stringify(JSON.stringify(tables)) + ');',
    '',
  ].join('\n'));
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) main(process.argv.slice(2));
