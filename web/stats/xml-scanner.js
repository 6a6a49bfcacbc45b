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

  const NAME_START = 'A-Za-z_:\\u00C0-\\uFFFF';
  const NAME_CHAR = NAME_START + '0-9.\\u00B7\\-';
  const NAME = '[' + NAME_START + '][' + NAME_CHAR + ']*';
  const START_NAME = new RegExp(NAME, 'y');
  const ATTRIBUTE = new RegExp('[\\t\\n\\r ]+(' + NAME + ')[\\t\\n\\r ]*=[\\t\\n\\r ]*(?:"([^"<]*)"|\'([^\'<]*)\')', 'y');
  const TAG_CLOSE = /[\t\n\r ]*(\/?)>/y;
  const END_TAG = new RegExp('</(' + NAME + ')[\\t\\n\\r ]*>', 'y');
  const WHITESPACE_ONLY = /^[\t\n\r ]*$/;
  const REFERENCE = /&(?:#x([0-9A-Fa-f]+)|#([0-9]+)|(lt|gt|amp|quot|apos));/g;
  const NAMED = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" };

  // An attribute value as an XML reader gives it: literal line breaks and tabs become spaces
  // (a CR LF pair one space), then character and entity references are replaced.
  function attributeValue(raw, text, offset) {
    let value = raw;
    if (/[\t\n\r]/.test(value)) value = value.replace(/\r\n?|[\n\t]/g, ' ');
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
  // [name, value, name, value, ...]; depth 0 is the root. Returns the root element's name, or null
  // for a text without elements.
  function scanXml(text, onStart) {
    const open = [];
    let root = null;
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
        END_TAG.lastIndex = lt;
        const match = END_TAG.exec(text);
        if (!match) throw new XmlError('a broken end tag', text, lt);
        const expected = open.pop();
        if (expected !== match[1]) {
          throw new XmlError(expected ? '</' + match[1] + '> where </' + expected + '> belongs' : 'an end tag without a start tag', text, lt);
        }
        pos = END_TAG.lastIndex;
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
        START_NAME.lastIndex = lt + 1;
        const nameMatch = START_NAME.exec(text);
        if (!nameMatch) throw new XmlError('a "<" that starts no tag', text, lt);
        if (open.length === 0 && root !== null) throw new XmlError('a second root element', text, lt);
        const name = nameMatch[0];
        const attributes = [];
        let at = START_NAME.lastIndex;
        for (;;) {
          ATTRIBUTE.lastIndex = at;
          const attribute = ATTRIBUTE.exec(text);
          if (!attribute) break;
          const attributeName = attribute[1];
          for (let i = 0; i < attributes.length; i += 2) {
            if (attributes[i] === attributeName) throw new XmlError('the attribute ' + attributeName + ' twice', text, at);
          }
          const raw = attribute[2] !== undefined ? attribute[2] : attribute[3];
          attributes.push(attributeName, attributeValue(raw, text, at));
          at = ATTRIBUTE.lastIndex;
        }
        TAG_CLOSE.lastIndex = at;
        const close = TAG_CLOSE.exec(text);
        if (!close) throw new XmlError('a broken start tag <' + name + '>', text, lt);
        if (root === null) root = name;
        onStart(name, attributes, open.length);
        if (!close[1]) open.push(name);
        pos = TAG_CLOSE.lastIndex;
      }
    }
    if (open.length > 0) throw new XmlError('the file ends before </' + open[open.length - 1] + '>', text, text.length);
    return root;
  }

  Horalog.XmlError = XmlError;
  Horalog.scanXml = scanXml;
})(globalThis.Horalog = globalThis.Horalog || {});
