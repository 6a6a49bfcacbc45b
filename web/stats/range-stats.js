'use strict';
// Figures for a range of days, computed from the day index of the data file: the daily records'
// totals, the records over time in buckets, work per task and per category from the intervals
// (an interval counts on the day of its start), and the work spread over weekday and hour.
(function (Horalog) {
  const { weekday, civilDate, dayNumber, dateText, addMonths, SECONDS_PER_DAY } = Horalog.calendar;
  const HOURS_PER_WEEK = 168;
  const SECONDS_PER_WEEK = 604800;

  // The first index in the sorted day list whose day is >= day.
  function lowerBound(days, day) {
    let lo = 0;
    let hi = days.length;
    while (lo < hi) {
      const mid = (lo + hi) >> 1;
      if (days[mid] < day) lo = mid + 1; else hi = mid;
    }
    return lo;
  }

  // [first, end) of the indexed days within from..to.
  const slotsOf = (data, from, to) => [lowerBound(data.days, from), lowerBound(data.days, to + 1)];

  function recordTotals(data, from, to) {
    const [first, end] = slotsOf(data, from, to);
    const totals = { run: 0, pause: 0, work: 0, days: 0 };
    for (let k = first; k < end; k++) {
      if (!data.hasRecord[k]) continue;
      totals.run += data.run[k]; totals.pause += data.pause[k]; totals.work += data.work[k]; totals.days++;
    }
    return totals;
  }

  // Buckets fine enough to read and few enough to draw: days up to three months, then weeks
  // (from Monday) up to two years, then months, and years for very long ranges.
  function bucketStarts(from, to) {
    const span = to - from + 1;
    const starts = [from];
    let unit;
    let next;
    if (span <= 92) {
      unit = 'day';
      next = (day) => day + 1;
    } else if (span <= 731) {
      unit = 'week';
      next = (day) => day + 7 - weekday(day);
    } else if (span <= 25 * 366) {
      unit = 'month';
      next = (day) => { const c = civilDate(day); return addMonths(dayNumber(c.year, c.month, 1), 1); };
    } else {
      unit = 'year';
      next = (day) => dayNumber(civilDate(day).year + 1, 1, 1);
    }
    for (let day = next(from); day <= to; day = next(day)) starts.push(day);
    return { unit, starts };
  }

  function bucketLabel(unit, day) {
    const text = dateText(day);
    if (unit === 'month') return text.slice(0, 7);
    if (unit === 'year') return text.slice(0, 4);
    return text;
  }

  // The daily records summed per bucket; recorded[b] is 1 where the bucket holds at least one
  // record, so that a bucket without any tells itself from one whose records sum to nothing.
  function recordsOverTime(data, from, to) {
    const { unit, starts } = bucketStarts(from, to);
    const recorded = new Uint8Array(starts.length);
    const run = new Float64Array(starts.length);
    const pause = new Float64Array(starts.length);
    const work = new Float64Array(starts.length);
    const [first, end] = slotsOf(data, from, to);
    let b = 0;
    for (let k = first; k < end; k++) {
      if (!data.hasRecord[k]) continue;
      while (b + 1 < starts.length && starts[b + 1] <= data.days[k]) b++;
      run[b] += data.run[k]; pause[b] += data.pause[k]; work[b] += data.work[k]; recorded[b] = 1;
    }
    return { unit, labels: starts.map((day) => bucketLabel(unit, day)), recorded, run, pause, work };
  }

  // Spreads work evenly over the wall-clock hours of `length` seconds from `at` (a second of the
  // week), so a long interval shows in every hour it lasted. Whole weeks are spread over all
  // hours at once.
  function spread(grid, at, length, work) {
    let left = length;
    if (left >= SECONDS_PER_WEEK) {
      const weeks = Math.floor(left / SECONDS_PER_WEEK);
      const share = (work * weeks * SECONDS_PER_WEEK) / length / HOURS_PER_WEEK;
      for (let h = 0; h < HOURS_PER_WEEK; h++) grid[h] += share;
      left -= weeks * SECONDS_PER_WEEK;
    }
    while (left > 0) {
      const hour = Math.floor(at / 3600) % HOURS_PER_WEEK;
      const step = Math.min(left, 3600 - (at % 3600));
      grid[hour] += (work * step) / length;
      left -= step;
      at = (at + step) % SECONDS_PER_WEEK;
    }
  }

  // An interval's work over the hours the clock showed while it ran. Where the clock changed
  // during it (changeBy seconds, changeAfter seconds after its start), the rest runs from the
  // time the clock showed then: an hour repeated when summer time ends holds the work of both
  // passes in its one cell, each second once, and nothing lands in the hour after the interval
  // ended; the hour skipped when summer time begins gets none.
  function addToWeekGrid(grid, day, second, time, work, changeAfter, changeBy) {
    if (work === 0) return;
    const at = weekday(day) * SECONDS_PER_DAY + second;
    if (time === 0) {
      grid[Math.floor(at / 3600)] += work;
      return;
    }
    if (changeBy === 0 || changeAfter <= 0 || changeAfter >= time) {
      spread(grid, at, time, work);
      return;
    }
    spread(grid, at, changeAfter, (work * changeAfter) / time);
    const later = (((at + changeAfter + changeBy) % SECONDS_PER_WEEK) + SECONDS_PER_WEEK) % SECONDS_PER_WEEK;
    spread(grid, later, time - changeAfter, (work * (time - changeAfter)) / time);
  }

  // Adds the intervals of the indexed days [first, end) to the figures.
  function addIntervals(data, first, end, perTask, grid) {
    const iv = data.intervals;
    const ivTask = iv.task;
    const ivWork = iv.work;
    const ivChangeAfter = iv.changeAfter;
    const ivChangeBy = iv.changeBy;
    let total = 0;
    for (let i = data.dayStart[first], finish = data.dayStart[end]; i < finish; i++) {
      const work = ivWork[i];
      perTask[ivTask[i]] += work;
      total += work;
      addToWeekGrid(grid, iv.day[i], iv.second[i], iv.time[i], work, ivChangeAfter[i], ivChangeBy[i]);
    }
    return total;
  }

  // Work per task, the week grid and the total of each block of BLOCK_DAYS indexed days, summed
  // once, so that a long range adds up blocks instead of every interval: ten years of intervals
  // take tens of milliseconds to walk. More tasks make the blocks longer, which keeps the sums
  // to a few megabytes.
  const BLOCK_DAYS = 32;
  const MAX_BLOCK_NUMBERS = 1 << 22;

  function rangeBlocks(data) {
    if (data.rangeBlocks) return data.rangeBlocks;
    const dayCount = data.days.length;
    const width = data.tasks.length + HOURS_PER_WEEK + 1;
    const size = Math.max(BLOCK_DAYS, Math.ceil((dayCount * width) / MAX_BLOCK_NUMBERS));
    const count = Math.ceil(dayCount / size);
    const blocks = { size, count, perTask: [], grid: [], total: new Float64Array(count) };
    for (let b = 0; b < count; b++) {
      const perTask = new Float64Array(data.tasks.length);
      const grid = new Float64Array(HOURS_PER_WEEK);
      blocks.total[b] = addIntervals(data, b * size, Math.min((b + 1) * size, dayCount), perTask, grid);
      blocks.perTask.push(perTask);
      blocks.grid.push(grid);
    }
    data.rangeBlocks = blocks;
    return blocks;
  }

  function intervalFigures(data, from, to) {
    const [first, end] = slotsOf(data, from, to);
    const perTask = new Float64Array(data.tasks.length);
    const perCategory = new Float64Array(data.categories.length + 1); // the last one: unassigned
    const grid = new Float64Array(HOURS_PER_WEEK);
    let total = 0;
    const blocks = end - first >= 2 * BLOCK_DAYS ? rangeBlocks(data) : null;
    // The blocks that lie wholly in the range, and the days before and after them one by one.
    const firstBlock = blocks ? Math.ceil(first / blocks.size) : 0;
    const endBlock = blocks ? (end === data.days.length ? blocks.count : Math.floor(end / blocks.size)) : 0;
    if (firstBlock < endBlock) {
      total += addIntervals(data, first, firstBlock * blocks.size, perTask, grid);
      for (let b = firstBlock; b < endBlock; b++) {
        const blockTasks = blocks.perTask[b];
        const blockGrid = blocks.grid[b];
        for (let t = 0; t < perTask.length; t++) perTask[t] += blockTasks[t];
        for (let h = 0; h < HOURS_PER_WEEK; h++) grid[h] += blockGrid[h];
        total += blocks.total[b];
      }
      total += addIntervals(data, Math.min(endBlock * blocks.size, end), end, perTask, grid);
    } else {
      total += addIntervals(data, first, end, perTask, grid);
    }
    for (let t = 0; t < data.tasks.length; t++) {
      const category = data.tasks[t].category;
      perCategory[category < 0 ? data.categories.length : category] += perTask[t];
    }
    return { begin: data.dayStart[first], finish: data.dayStart[end], perTask, perCategory, grid, total };
  }

  function computeRange(data, from, to) {
    return {
      from,
      to,
      totals: recordTotals(data, from, to),
      overTime: recordsOverTime(data, from, to),
      ...intervalFigures(data, from, to),
    };
  }

  Horalog.rangeStats = { computeRange, recordTotals, rangeBlocks };
})(globalThis.Horalog = globalThis.Horalog || {});
