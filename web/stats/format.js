'use strict';
// Texts of figures as the program shows them: durations as hours, minutes and seconds with the
// hours not wrapped at 24; shares, axis ticks and priorities in the page's language.
(function (Horalog) {
  const { qsTranslate, QT_TRANSLATE_NOOP, translated, fill, number } = Horalog.l10n;
  const pad2 = (n) => (n < 10 ? '0' : '') + n;

  function duration(seconds) {
    const s = Math.max(0, Math.round(seconds));
    return Math.floor(s / 3600) + ':' + pad2(Math.floor((s % 3600) / 60)) + ':' + pad2(s % 60);
  }

  // Work as a share of the time the program ran; a dash when it did not run.
  function efficiency(work, run) {
    if (!(run > 0)) return '–';
    return fill(qsTranslate('StatisticsPage', '%1 %', 'a share in percent'), number(Math.round((work / run) * 1000) / 10, 1, 1));
  }

  // Steps of a time axis in minutes: whole minutes, then whole hours, then 1, 2 and 5 times a
  // power of ten hours.
  const STEP_MINUTES = [1, 2, 5, 10, 15, 30, 60, 120, 180, 240, 360, 480, 720];

  // Ticks of an axis in hours from 0 to at least maxHours: the smallest step of STEP_MINUTES
  // (or beyond, 10, 20, 50, 100 ... hours) that needs at most `most` steps. A range without
  // time gets an axis of one hour.
  function timeAxisTicks(maxHours, most = 8) {
    const minutes = maxHours > 0 ? maxHours * 60 : 60;
    let step = STEP_MINUTES.find((candidate) => minutes / candidate <= most);
    for (let hours = 10; step === undefined; hours *= 10) {
      step = [1, 2, 5].map((m) => m * hours * 60).find((candidate) => minutes / candidate <= most);
    }
    const count = Math.max(1, Math.ceil(minutes / step - 1e-9));
    return Array.from({ length: count + 1 }, (_, k) => (k * step) / 60);
  }

  // A tick of a time axis in hours: whole minutes below an hour, else hours.
  function timeTick(hours) {
    const minutes = Math.round(hours * 60);
    return minutes < 60 && minutes !== 0 ? fill(qsTranslate('StatisticsPage', '%1 min', 'minutes on a time axis'), number(minutes))
      : fill(qsTranslate('StatisticsPage', '%1 h', 'hours on a time axis'), number(Math.round(hours * 100) / 100, 2));
  }

  const PRIORITY_NAMES = new Map([[255, QT_TRANSLATE_NOOP('StatisticsPage', 'Very high')], [192, QT_TRANSLATE_NOOP('StatisticsPage', 'High')],
    [128, QT_TRANSLATE_NOOP('StatisticsPage', 'Normal')], [64, QT_TRANSLATE_NOOP('StatisticsPage', 'Low')], [0, QT_TRANSLATE_NOOP('StatisticsPage', 'Very low')]]);
  const priority = (value) => (PRIORITY_NAMES.has(value) ? translated(PRIORITY_NAMES.get(value)) : String(value));

  // The characters that set the direction of the text after them: the embeddings and
  // overrides (U+202A..U+202E) and the isolates (U+2066..U+2069). A name from the data file
  // shows without them, so that it cannot show its letters in another order than they have;
  // the marks (U+200E, U+200F, U+061C) stay, they move no letter. The data keeps them.
  const BIDI_CONTROLS = /[\u202A-\u202E\u2066-\u2069]/g;
  const withoutBidiControls = (text) => String(text).replace(BIDI_CONTROLS, '');

  // A name as a text of its own where no element can hold it (a chart's canvas, a tooltip):
  // without bidi controls, between FIRST STRONG ISOLATE and POP DIRECTIONAL ISOLATE, so that it
  // takes its direction from its first letter and leaves the text around it alone. In the
  // document an element with dir="auto" isolates it instead.
  const isolated = (text) => '\u2068' + withoutBidiControls(text) + '\u2069';

  Horalog.format = { duration, efficiency, priority, timeAxisTicks, timeTick, withoutBidiControls, isolated };
})(globalThis.Horalog = globalThis.Horalog || {});
