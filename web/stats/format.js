'use strict';
// Texts of figures as the program shows them: durations as hours, minutes and seconds with the
// hours not wrapped at 24.
(function (Horalog) {
  const pad2 = (n) => (n < 10 ? '0' : '') + n;

  function duration(seconds) {
    const s = Math.max(0, Math.round(seconds));
    return Math.floor(s / 3600) + ':' + pad2(Math.floor((s % 3600) / 60)) + ':' + pad2(s % 60);
  }

  // Work as a share of the time the program ran; a dash when it did not run.
  function efficiency(work, run) {
    if (!(run > 0)) return '–';
    return (Math.round((work / run) * 1000) / 10).toFixed(1) + ' %';
  }

  const PRIORITY_NAMES = new Map([[255, 'Very high'], [192, 'High'], [128, 'Normal'], [64, 'Low'], [0, 'Very low']]);
  const priority = (value) => PRIORITY_NAMES.get(value) || String(value);

  Horalog.format = { duration, efficiency, priority };
})(globalThis.Horalog = globalThis.Horalog || {});
