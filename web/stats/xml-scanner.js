'use strict';
// A small, strict XML scanner for the data file. The browser's DOMParser takes seconds on a data
// file of ten years (200,000 elements), while this walk reports each start tag with its attributes
// in a fraction of that, and it builds no tree. It refuses what is not well-formed in the ways a
// damaged file is: unclosed or mismatched tags, broken attributes, unknown entities, a second root,
// text outside the root.
(function (Horalog) {
  class XmlError extends Error {
    constructor(reason, text, offset) {
      let line = 1;
      for (let i = text.indexOf('\n'); i >= 0 && i < offset; i = text.indexOf('\n', i + 1)) line++;
      super(reason + ' (line ' + line + ')');
      this.name = 'XmlError';
      this.line = line;
    }
  }

  // Names as XML allows them, with every character from U+00C0 up taken as a name character.
  const isNameStart = (c) => (c >= 97 && c <= 122) || (c >= 65 && c <= 90) || c === 95 || c === 58 || c >= 0xc0;
  const isNameChar = (c) => isNameStart(c) || (c >= 48 && c <= 57) || c === 46 || c === 45 || c === 0xb7;
  const isSpace = (c) => c === 32 || c === 10 || c === 13 || c === 9;

  // Where the name that begins at i ends (i itself when none begins there). Past the end of the
  // text charCodeAt gives NaN, which is no name character.
  function nameEnd(text, i) {
    if (!isNameStart(text.charCodeAt(i))) return i;
    let end = i + 1;
    while (isNameChar(text.charCodeAt(end))) end++;
    return end;
  }

  function skipSpace(text, i) {
    while (isSpace(text.charCodeAt(i))) i++;
    return i;
  }

  const WHITESPACE_ONLY = /^[\t\n\r ]*$/;
  const REFERENCE = /&(?:#x([0-9A-Fa-f]+)|#([0-9]+)|(lt|gt|amp|quot|apos));/g;
  const NAMED = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" };

  // An attribute value as an XML reader gives it: literal line breaks and tabs become spaces
  // (a CR LF pair one space), then character and entity references are replaced.
  function decodeAttributeValue(raw, text, offset) {
    const value = raw.replace(/\r\n?|[\n\t]/g, ' ');
    if (value.indexOf('&') < 0) return value;
    let rest = value.replace(REFERENCE, '');
    if (rest.indexOf('&') >= 0) throw new XmlError('an "&" in an attribute value starts no known reference', text, offset);
    return value.replace(REFERENCE, (match, hex, decimal, name) => {
      if (name) return NAMED[name];
      const code = hex ? parseInt(hex, 16) : parseInt(decimal, 10);
      const allowed = code === 0x9 || code === 0xa || code === 0xd || (code >= 0x20 && code <= 0xd7ff) ||
        (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
      if (!allowed) throw new XmlError('the reference ' + match + ' names no allowed character', text, offset);
      return String.fromCodePoint(code);
    });
  }

  function skipTo(text, from, terminator, what) {
    const end = text.indexOf(terminator, from);
    if (end < 0) throw new XmlError(what + ' is not closed', text, from);
    return end + terminator.length;
  }

  // Calls onStart(name, attributes, depth) for every start tag, attributes as a flat array
  // [name, value, name, value, ...] that is reused for the next tag; depth 0 is the root. Returns
  // the root element's name, or null for a text without elements.
  function scanXml(text, onStart) {
    const open = [];
    let root = null;
    const attributes = [];
    let pos = text.charCodeAt(0) === 0xfeff ? 1 : 0;
    for (;;) {
      const lt = text.indexOf('<', pos);
      const textEnd = lt < 0 ? text.length : lt;
      if (open.length === 0 && textEnd > pos && !WHITESPACE_ONLY.test(text.slice(pos, textEnd))) {
        throw new XmlError('text outside the root element', text, pos);
      }
      if (lt < 0) break;
      const next = text.charCodeAt(lt + 1);
      if (next === 0x2f /* / */) {
        const nameStop = nameEnd(text, lt + 2);
        const close = skipSpace(text, nameStop);
        if (nameStop === lt + 2 || text.charCodeAt(close) !== 0x3e /* > */) throw new XmlError('a broken end tag', text, lt);
        const name = text.slice(lt + 2, nameStop);
        const expected = open.pop();
        if (expected !== name) {
          throw new XmlError(expected ? '</' + name + '> where </' + expected + '> belongs' : 'an end tag without a start tag', text, lt);
        }
        pos = close + 1;
      } else if (next === 0x3f /* ? */) {
        pos = skipTo(text, lt + 2, '?>', 'a processing instruction');
      } else if (next === 0x21 /* ! */) {
        if (text.startsWith('<!--', lt)) {
          pos = skipTo(text, lt + 4, '-->', 'a comment');
        } else if (text.startsWith('<![CDATA[', lt) && open.length > 0) {
          pos = skipTo(text, lt + 9, ']]>', 'a CDATA section');
        } else if (text.startsWith('<!DOCTYPE', lt) && root === null) {
          const bracket = text.indexOf('[', lt);
          const close = text.indexOf('>', lt);
          pos = bracket >= 0 && bracket < close ? skipTo(text, skipTo(text, bracket, ']', 'a document type'), '>', 'a document type')
            : skipTo(text, lt, '>', 'a document type');
        } else {
          throw new XmlError('a markup declaration out of place', text, lt);
        }
      } else {
        const nameStop = nameEnd(text, lt + 1);
        if (nameStop === lt + 1) throw new XmlError('a "<" that starts no tag', text, lt);
        if (open.length === 0 && root !== null) throw new XmlError('a second root element', text, lt);
        const name = text.slice(lt + 1, nameStop);
        attributes.length = 0;
        let at = nameStop;
        let empty;
        for (;;) {
          const i = skipSpace(text, at);
          const c = text.charCodeAt(i);
          if (c === 0x3e /* > */) { empty = false; at = i + 1; break; }
          if (c === 0x2f /* / */ && text.charCodeAt(i + 1) === 0x3e) { empty = true; at = i + 2; break; }
          // An attribute: whitespace, name, "=", a quoted value without "<".
          const attributeStop = nameEnd(text, i);
          const equals = skipSpace(text, attributeStop);
          const valueStart = skipSpace(text, equals + 1);
          const quote = text.charCodeAt(valueStart);
          if (i === at || attributeStop === i || text.charCodeAt(equals) !== 0x3d /* = */ || (quote !== 0x22 && quote !== 0x27)) {
            throw new XmlError('a broken start tag <' + name + '>', text, lt);
          }
          const close = text.indexOf(quote === 0x22 ? '"' : "'", valueStart + 1);
          if (close < 0) throw new XmlError('the file ends inside the start tag <' + name + '>', text, lt);
          // Most values hold neither references nor line breaks and are taken as they stand.
          let plain = true;
          for (let k = valueStart + 1; k < close; k++) {
            const c = text.charCodeAt(k);
            if (c === 0x3c /* < */) throw new XmlError('a "<" in an attribute value', text, i);
            if (c === 0x26 /* & */ || c < 0x20) plain = false;
          }
          const raw = text.slice(valueStart + 1, close);
          const attributeName = text.slice(i, attributeStop);
          for (let k = 0; k < attributes.length; k += 2) {
            if (attributes[k] === attributeName) throw new XmlError('the attribute ' + attributeName + ' twice', text, i);
          }
          attributes.push(attributeName, plain ? raw : decodeAttributeValue(raw, text, i));
          at = close + 1;
        }
        if (root === null) root = name;
        onStart(name, attributes, open.length);
        if (!empty) open.push(name);
        pos = at;
      }
    }
    if (open.length > 0) throw new XmlError('the file ends before </' + open[open.length - 1] + '>', text, text.length);
    return root;
  }

  Horalog.XmlError = XmlError;
  Horalog.scanXml = scanXml;
})(globalThis.Horalog = globalThis.Horalog || {});
