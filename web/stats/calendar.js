'use strict';
// Calendar arithmetic on day numbers (days since 1970-01-01). The data file holds local wall-clock
// texts, so the page never converts them through time zones: a day number and a second of the day
// are all it needs, and they are exact for every year the file can hold.
(function (Horalog) {
  const SECONDS_PER_DAY = 86400;

  // Days from a civil date, after Howard Hinnant's days_from_civil.
  function dayNumber(year, month, day) {
    const y = month <= 2 ? year - 1 : year;
    const era = Math.floor(y / 400);
    const yearOfEra = y - era * 400;
    const dayOfYear = Math.floor((153 * (month > 2 ? month - 3 : month + 9) + 2) / 5) + day - 1;
    const dayOfEra = yearOfEra * 365 + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100) + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
  }

  function civilDate(dayNum) {
    const z = dayNum + 719468;
    const era = Math.floor(z / 146097);
    const dayOfEra = z - era * 146097;
    const yearOfEra = Math.floor((dayOfEra - Math.floor(dayOfEra / 1460) + Math.floor(dayOfEra / 36524) - Math.floor(dayOfEra / 146096)) / 365);
    const dayOfYear = dayOfEra - (365 * yearOfEra + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100));
    const mp = Math.floor((5 * dayOfYear + 2) / 153);
    const day = dayOfYear - Math.floor((153 * mp + 2) / 5) + 1;
    const month = mp < 10 ? mp + 3 : mp - 9;
    return { year: yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day };
  }

  function daysInMonth(year, month) {
    if (month === 2) return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0 ? 29 : 28;
    return [4, 6, 9, 11].includes(month) ? 30 : 31;
  }

  // 0 = Monday ... 6 = Sunday; 1970-01-01 was a Thursday.
  const weekday = (dayNum) => (((dayNum + 3) % 7) + 7) % 7;

  const pad2 = (n) => (n < 10 ? '0' : '') + n;

  function dateText(dayNum) {
    const { year, month, day } = civilDate(dayNum);
    return String(year).padStart(4, '0') + '-' + pad2(month) + '-' + pad2(day);
  }

  function timeText(secondOfDay, withSeconds) {
    const text = pad2(Math.floor(secondOfDay / 3600)) + ':' + pad2(Math.floor((secondOfDay % 3600) / 60));
    return withSeconds ? text + ':' + pad2(secondOfDay % 60) : text;
  }

  // A moment is one number that orders like time: day number * 86400 + second of the day.
  function momentText(moment, withSeconds) {
    const day = Math.floor(moment / SECONDS_PER_DAY);
    return dateText(day) + ' ' + timeText(moment - day * SECONDS_PER_DAY, withSeconds);
  }

  // "yyyy-mm-dd" from a date input; null for anything else.
  function parseDateText(text) {
    const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text || '');
    if (!match) return null;
    const [year, month, day] = match.slice(1).map(Number);
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return null;
    return dayNumber(year, month, day);
  }

  // The same calendar day a number of months earlier or later, clamped to the month's length.
  function addMonths(dayNum, months) {
    const { year, month, day } = civilDate(dayNum);
    const index = year * 12 + (month - 1) + months;
    const y = Math.floor(index / 12);
    const m = index - y * 12 + 1;
    return dayNumber(y, m, Math.min(day, daysInMonth(y, m)));
  }

  // The browser's present local date and time, the moment the page's figures are taken against.
  function now(date) {
    const d = date || new Date();
    return {
      day: dayNumber(d.getFullYear(), d.getMonth() + 1, d.getDate()),
      second: d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds(),
    };
  }

  Horalog.calendar = {
    SECONDS_PER_DAY, dayNumber, civilDate, daysInMonth, weekday, dateText, timeText, momentText, parseDateText, addMonths, now,
  };
})(globalThis.Horalog = globalThis.Horalog || {});
