'use strict';
// Builds page elements. Text always goes in as textContent: names and categories from the data
// file show as the characters they are and never become markup.
(function (Horalog) {
  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  Horalog.element = element;
})(globalThis.Horalog = globalThis.Horalog || {});
