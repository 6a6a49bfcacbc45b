'use strict';
// The page in the user's language. Its texts are English in the scripts, each one written as
// qsTranslate('StatisticsPage', text, ...), which Qt's lupdate finds there and puts into the
// program's translation files (src/l10n/horalog_<language>.ts) beside the windows' texts. The
// build turns the finished translations of the context StatisticsPage into translations.js
// (tools/page-translations.mjs): plain data, { language: { key: text or [plural forms] } },
// which this script only ever looks texts up in. Whatever has no translation stays English.
(function (Horalog) {
  const CONTEXT = 'StatisticsPage';
  // Between a text and its disambiguation in a table's key, as the generator writes it.
  const KEY_SEPARATOR = '\u0004';

  // The key of a text in a language's table.
  const keyOf = (source, disambiguation) => (disambiguation ? source + KEY_SEPARATOR + disambiguation : source);

  // The language the page is shown in: the first of `requested` (language tags in order of
  // preference, "de-DE" or Qt's "de_DE") whose language has a table in `tables`, or is English,
  // the language of the scripts. Returns { tag, table }: the tag (for Intl) as requested, and
  // that language's table, or null for English. Nothing that fits: English ("en").
  function chooseLanguage(requested, tables) {
    for (const given of requested || []) {
      if (typeof given !== 'string' || !given) continue;
      let tag;
      try {
        [tag] = Intl.getCanonicalLocales(given.replace(/_/g, '-'));
      } catch (notATag) {
        continue;
      }
      const base = tag.split('-')[0];
      const table = (tables && (Object.hasOwn(tables, tag) ? tables[tag] : Object.hasOwn(tables, base) ? tables[base] : null)) || null;
      if (table || base === 'en') return { tag, table };
    }
    return { tag: 'en', table: null };
  }

  // The text with %1 to %9 in it split into a list of its parts: text between the places, as
  // strings, and values[k - 1] for each %k (a value missing: the place stays as it was). The
  // values go in whole, as given, and are never searched for places themselves, so a file name
  // with "%1" in it stays what it is; an element can be one of them.
  function parts(text, ...values) {
    const result = [];
    let last = 0;
    for (const match of text.matchAll(/%([1-9])/g)) {
      const index = Number(match[1]) - 1;
      if (index >= values.length) continue;
      result.push(text.slice(last, match.index), values[index]);
      last = match.index + match[0].length;
    }
    result.push(text.slice(last));
    return result.filter((part) => part !== '');
  }

  // The text with its places filled, as one string.
  const fill = (text, ...values) => parts(text, ...values).join('');

  // A translator for the language chooseLanguage(requested, tables) picks: { tag, qsTranslate }.
  // qsTranslate(context, source, disambiguation, n), like Qt's: the translation of `source`
  // (with that disambiguation, which translators see as a comment) in the language's table, else
  // `source` itself. With n (a count) the text has plural forms: the table holds them in the
  // order of Qt's forms for the language, which for the languages the page has (German) is
  // Intl.PluralRules' order of its categories (one, then other); forms that do not match those
  // categories in number count as no translation. In English the disambiguation is the
  // singular and the source the plural ("%n task", "%n tasks"). Every %n becomes the count.
  function translator(requested, tables) {
    const { tag, table } = chooseLanguage(requested, tables);
    const rules = new Intl.PluralRules(tag);
    const categories = rules.resolvedOptions().pluralCategories;
    const order = ['zero', 'one', 'two', 'few', 'many', 'other'].filter((category) => categories.includes(category));

    function qsTranslate(context, source, disambiguation, n) {
      const found = table && context === CONTEXT && Object.hasOwn(table, keyOf(source, disambiguation)) ? table[keyOf(source, disambiguation)] : undefined;
      if (n === undefined) return typeof found === 'string' ? found : source;
      let text;
      if (Array.isArray(found) && found.length === order.length) text = found[order.indexOf(rules.select(n))];
      else text = new Intl.PluralRules('en').select(n) === 'one' && disambiguation ? disambiguation : source;
      return text.replace(/%n/g, String(n));
    }

    return { tag, qsTranslate };
  }

  // Marks a text for lupdate where it is written and returns it untranslated; the page
  // translates it with l10n.translated where it is shown.
  const QT_TRANSLATE_NOOP = (context, source) => source;

  // The page's language: English until `use` picks another one, which it does once, before
  // the page shows anything. The scripts take qsTranslate and language from here when they load
  // and call them when they show something, so they follow that choice.
  let current = translator([]);
  const formats = new Map();
  const l10n = {
    CONTEXT,
    chooseLanguage,
    parts,
    fill,
    translator,
    QT_TRANSLATE_NOOP,
    qsTranslate: (context, source, disambiguation, n) => current.qsTranslate(context, source, disambiguation, n),
    // The translation of a text marked where it is written with QT_TRANSLATE_NOOP.
    translated: (source) => current.qsTranslate(CONTEXT, source),
    // The page's language tag, for Intl.
    language: () => current.tag,
    // A number in the page's language with `least` to `most` decimals, without grouping (as the
    // program writes numbers).
    number(value, most = 0, least = 0) {
      const key = current.tag + ' ' + most + ' ' + least;
      if (!formats.has(key)) {
        formats.set(key, new Intl.NumberFormat(current.tag, { minimumFractionDigits: least, maximumFractionDigits: most, useGrouping: false }));
      }
      return formats.get(key).format(value);
    },
    // Shows the page in the first language of `requested` it has (else English), with the
    // translations the build put into translations.js; returns the tag.
    use(requested, tables = Horalog.translations) {
      current = translator(requested, tables);
      return current.tag;
    },
  };

  Horalog.l10n = l10n;
})(globalThis.Horalog = globalThis.Horalog || {});
