'use strict';
// The task table: name, category, priority, work in the range, total work (the task's stored
// WorkTime) and when it was last worked on, sortable by every column.
(function (Horalog) {
  const { element } = Horalog;
  const { duration, priority, withoutBidiControls, isolated } = Horalog.format;
  const { momentText } = Horalog.calendar;
  const { qsTranslate, fill } = Horalog.l10n;
  const collator = new Intl.Collator(undefined, { sensitivity: 'base', numeric: true });
  const TEXT_COLUMNS = new Set(['name', 'category']);
  // Rows are shown a page at a time: a table of all 2000 tasks of ten years takes seconds to lay out.
  const PAGE_ROWS = 100;

  const lastWorkedText = (moment) => (moment === null ? '–' : momentText(moment));

  // "6 tasks": the rows there are, how many of them are shown when not all are, and how many
  // tasks without work in the range are left out.
  function captionText(shown, rows, idle) {
    if (shown < rows) {
      return idle > 0
        ? fill(qsTranslate('StatisticsPage', '%1 of %n tasks with work in the range, %2 more without', '%1 of %n task with work in the range, %2 more without', rows), shown, idle)
        : fill(qsTranslate('StatisticsPage', '%1 of %n tasks', '%1 of %n task', rows), shown);
    }
    return idle > 0
      ? fill(qsTranslate('StatisticsPage', '%n tasks with work in the range, %1 more without', '%n task with work in the range, %1 more without', rows), idle)
      : qsTranslate('StatisticsPage', '%n tasks', '%n task', rows);
  }

  class TaskTable {
    constructor(table, caption, showIdleBox, moreButton) {
      this.table = table;
      this.body = table.tBodies[0];
      this.caption = caption;
      this.showIdleBox = showIdleBox;
      this.moreButton = moreButton;
      this.sortKey = 'inRange';
      this.descending = true;
      this.rows = [];
      this.shownRows = PAGE_ROWS;
      for (const th of table.tHead.rows[0].cells) {
        th.querySelector('button').addEventListener('click', () => this.sortBy(th.dataset.key));
      }
      showIdleBox.addEventListener('change', () => this.render());
      moreButton.addEventListener('click', () => {
        this.shownRows += PAGE_ROWS;
        this.render();
      });
    }

    // Takes the figures of a new range and shows them.
    update(data, range) {
      const categoryNames = data.categories.map((c) => c.name);
      this.rows = data.tasks.map((task, index) => ({
        task,
        category: task.category < 0 ? qsTranslate('StatisticsPage', '(unassigned)', 'the category of tasks without one') : categoryNames[task.category],
        inRange: range.perTask[index],
        lastWorked: task.lastWorked === null ? -Infinity : task.lastWorked,
      }));
      this.shownRows = PAGE_ROWS;
      this.render();
    }

    sortBy(key) {
      if (key === this.sortKey) this.descending = !this.descending;
      else {
        this.sortKey = key;
        this.descending = !TEXT_COLUMNS.has(key);
      }
      this.render();
    }

    compare(a, b) {
      switch (this.sortKey) {
        case 'name': return collator.compare(a.task.name, b.task.name);
        case 'category': return collator.compare(a.category, b.category) || collator.compare(a.task.name, b.task.name);
        case 'priority': return a.task.priority - b.task.priority;
        case 'total': return a.task.workTime - b.task.workTime;
        case 'lastWorked': return a.lastWorked - b.lastWorked;
        default: return a.inRange - b.inRange;
      }
    }

    render() {
      const showIdle = this.showIdleBox.checked;
      const rows = this.rows.filter((row) => showIdle || row.inRange > 0);
      const sign = this.descending ? -1 : 1;
      rows.sort((a, b) => sign * this.compare(a, b) || collator.compare(a.task.name, b.task.name));

      const fragment = document.createDocumentFragment();
      for (const row of rows.slice(0, this.shownRows)) {
        const tr = element('tr');
        // Names and categories as texts of their own: isolated, without bidi controls.
        const name = element('td', 'name', withoutBidiControls(row.task.name));
        name.dir = 'auto';
        name.title = isolated(row.task.name) + (row.task.description ? '\n\n' + withoutBidiControls(row.task.description) : '');
        // A deleted task, kept in the archive.
        if (row.task.archived) {
          name.append(' ', element('span', 'archived-mark', qsTranslate('StatisticsPage', 'archived', 'a deleted task')));
          name.title += '\n\n' + qsTranslate('StatisticsPage', 'Deleted; its time is kept in the archive.');
        }
        const category = element('td', row.task.category < 0 ? 'category unassigned' : 'category', withoutBidiControls(row.category));
        category.dir = 'auto';
        tr.append(
          name,
          category,
          element('td', 'num', priority(row.task.priority)),
          element('td', 'num', duration(row.inRange)),
          element('td', 'num', duration(row.task.workTime)),
          element('td', 'num', lastWorkedText(row.task.lastWorked)),
        );
        fragment.append(tr);
      }
      this.body.replaceChildren(fragment);
      for (const th of this.table.tHead.rows[0].cells) {
        th.setAttribute('aria-sort', th.dataset.key !== this.sortKey ? 'none' : this.descending ? 'descending' : 'ascending');
      }
      const idle = this.rows.length - rows.length;
      const shown = Math.min(rows.length, this.shownRows);
      this.caption.textContent = captionText(shown, rows.length, idle);
      this.moreButton.hidden = shown === rows.length;
      this.moreButton.textContent = fill(qsTranslate('StatisticsPage', 'Show %1 more', 'more rows of the task table'), Math.min(PAGE_ROWS, rows.length - shown));
    }
  }

  Horalog.TaskTable = TaskTable;
})(globalThis.Horalog = globalThis.Horalog || {});
