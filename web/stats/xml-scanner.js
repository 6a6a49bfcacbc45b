'use strict';
// A small, strict XML scanner for the data file, working on its UTF-8 bytes. The browser's
// DOMParser takes seconds on a data file of ten years (200,000 elements), while this walk reports
// each start tag in a fraction of that: it builds no tree and makes no string for a name or value
// that nobody asks for. It refuses what is not well-formed in the ways a damaged file is: unclosed
// or mismatched tags, broken attributes, unknown entities, a second root, text outside the root.
(function (Horalog) {
  const utf8 = new TextDecoder('utf-8');
  const encoder = new TextEncoder();

  class XmlError extends Error {
    constructor(reason, bytes, offset) {
      let line = 1;
      for (let i = bytes.indexOf(10); i >= 0 && i < offset; i = bytes.indexOf(10, i + 1)) line++;
      super(reason + ' (line ' + line + ')');
      this.name = 'XmlError';
      this.line = line;
    }
  }

  // Names as XML allows them, with every byte of a multi-byte character taken as a name character
  // (as the program's loader takes them).
  const isNameStart = (c) => (c >= 97 && c <= 122) || (c >= 65 && c <= 90) || c === 95 || c === 58 || c >= 0x80;
  const isNameChar = (c) => isNameStart(c) || (c >= 48 && c <= 57) || c === 46 || c === 45;
  const isSpace = (c) => c === 32 || c === 10 || c === 13 || c === 9;

  // Where the name that begins at i ends (i itself when none begins there). Past the end of the
  // bytes the array gives undefined, which is no name character.
  function nameEnd(bytes, i) {
    if (!isNameStart(bytes[i])) return i;
    let end = i + 1;
    while (isNameChar(bytes[end])) end++;
    return end;
  }

  function skipSpace(bytes, i) {
    while (isSpace(bytes[i])) i++;
    return i;
  }

  // Whether bytes[start, end) spell the ASCII name.
  function spells(bytes, start, end, name) {
    if (end - start !== name.length) return false;
    for (let k = 0; k < name.length; k++) if (bytes[start + k] !== name.charCodeAt(k)) return false;
    return true;
  }

  // Whether bytes[a, aEnd) and bytes[b, bEnd) hold the same bytes.
  function sameBytes(bytes, a, aEnd, b, bEnd) {
    if (aEnd - a !== bEnd - b) return false;
    for (let k = 0; k < aEnd - a; k++) if (bytes[a + k] !== bytes[b + k]) return false;
    return true;
  }

  function startsWith(bytes, at, ascii) {
    return spells(bytes, at, Math.min(at + ascii.length, bytes.length), ascii);
  }

  // The text of bytes[start, end). Names and most values are short ASCII, which is turned into a
  // string directly: the decoder costs microseconds a call in the browser.
  function text(bytes, start, end) {
    let ascii = end - start <= 256;
    for (let i = start; ascii && i < end; i++) ascii = bytes[i] < 0x80;
    return ascii ? String.fromCharCode.apply(null, bytes.subarray(start, end)) : utf8.decode(bytes.subarray(start, end));
  }

  const REFERENCE = /&(?:#x([0-9A-Fa-f]+)|#([0-9]+)|(lt|gt|amp|quot|apos));/g;
  const NAMED = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" };

  // An attribute value as an XML reader gives it: literal line breaks and tabs become spaces
  // (a CR LF pair one space), then character and entity references are replaced.
  function decodeAttributeValue(raw, bytes, offset) {
    const value = raw.replace(/\r\n?|[\n\t]/g, ' ');
    if (value.indexOf('&') < 0) return value;
    const rest = value.replace(REFERENCE, '');
    if (rest.indexOf('&') >= 0) throw new XmlError('an "&" in an attribute value starts no known reference', bytes, offset);
    return value.replace(REFERENCE, (match, hex, decimal, name) => {
      if (name) return NAMED[name];
      const code = hex ? parseInt(hex, 16) : parseInt(decimal, 10);
      const allowed = code === 0x9 || code === 0xa || code === 0xd || (code >= 0x20 && code <= 0xd7ff) ||
        (code >= 0xe000 && code <= 0xfffd) || (code >= 0x10000 && code <= 0x10ffff);
      if (!allowed) throw new XmlError('the reference ' + match + ' names no allowed character', bytes, offset);
      return String.fromCodePoint(code);
    });
  }

  // A start tag as the scanner reports it; one object serves every tag, so a caller keeps what it
  // needs before the next. Attributes are numbered from 0 in the order of the tag.
  class StartTag {
    constructor(bytes) {
      this.bytes = bytes;
      this.nameStart = 0;
      this.nameEnd = 0;
      this.end = 0; // just past the tag's ">"
      this.empty = false; // <name/>
      // Per attribute five numbers: name start and end, value start and end (inside the quotes),
      // and 1 when the value holds no reference or control character and so stands as written.
      this.spans = new Int32Array(5 * 16);
      this.spanCount = 0; // numbers used in spans
      // What value() found: the value's bytes as UTF-8 in source[from, to).
      this.source = bytes;
      this.from = 0;
      this.to = 0;
    }

    get name() {
      return text(this.bytes, this.nameStart, this.nameEnd);
    }

    get attributeCount() {
      return this.spanCount / 5;
    }

    is(name) {
      return spells(this.bytes, this.nameStart, this.nameEnd, name);
    }

    // Whether attribute number k has that ASCII name.
    isAttribute(k, name) {
      return spells(this.bytes, this.spans[5 * k], this.spans[5 * k + 1], name);
    }

    // The number of the attribute with that ASCII name, or -1.
    find(name) {
      for (let k = 0; k < this.attributeCount; k++) if (this.isAttribute(k, name)) return k;
      return -1;
    }

    // The attribute's value as text, with references replaced.
    text(attribute) {
      const k = attribute * 5;
      const raw = text(this.bytes, this.spans[k + 2], this.spans[k + 3]);
      return this.spans[k + 4] ? raw : decodeAttributeValue(raw, this.bytes, this.spans[k]);
    }

    // Sets source, from and to to the value's bytes, references replaced; numbers and dates are
    // read from there without making a string.
    value(attribute) {
      const k = attribute * 5;
      if (this.spans[k + 4]) {
        this.source = this.bytes;
        this.from = this.spans[k + 2];
        this.to = this.spans[k + 3];
      } else {
        this.source = encoder.encode(this.text(attribute));
        this.from = 0;
        this.to = this.source.length;
      }
    }
  }

  // Where the construct that ends with the ASCII terminator and starts at from ends.
  function skipTo(bytes, from, terminator, what) {
    for (let at = bytes.indexOf(terminator.charCodeAt(0), from); at >= 0; at = bytes.indexOf(terminator.charCodeAt(0), at + 1)) {
      if (startsWith(bytes, at, terminator)) return at + terminator.length;
    }
    throw new XmlError(what + ' is not closed', bytes, from);
  }

  // Reads the start tag whose "<" is at lt into tag, with where it ends and whether it is empty.
  function readStartTag(bytes, lt, tag) {
    const nameStop = nameEnd(bytes, lt + 1);
    if (nameStop === lt + 1) throw new XmlError('a "<" that starts no tag', bytes, lt);
    tag.nameStart = lt + 1;
    tag.nameEnd = nameStop;
    tag.spanCount = 0;
    let at = nameStop;
    for (;;) {
      const i = skipSpace(bytes, at);
      const c = bytes[i];
      if (c === 0x3e /* > */ || (c === 0x2f /* / */ && bytes[i + 1] === 0x3e)) {
        tag.empty = c === 0x2f;
        tag.end = tag.empty ? i + 2 : i + 1;
        return;
      }
      // An attribute: whitespace, name, "=", a quoted value without "<".
      const attributeStop = nameEnd(bytes, i);
      const equals = skipSpace(bytes, attributeStop);
      const valueStart = skipSpace(bytes, equals + 1) + 1;
      const quote = bytes[valueStart - 1];
      if (i === at || attributeStop === i || bytes[equals] !== 0x3d /* = */ || (quote !== 0x22 && quote !== 0x27)) {
        throw new XmlError('a broken start tag <' + tag.name + '>', bytes, lt);
      }
      // Most values hold neither references nor line breaks and are taken as they stand.
      let plain = 1;
      let close = valueStart;
      for (; close < bytes.length; close++) {
        const v = bytes[close];
        if (v === quote) break;
        if (v === 0x3c /* < */) throw new XmlError('a "<" in an attribute value', bytes, i);
        if (v === 0x26 /* & */ || v < 0x20) plain = 0;
      }
      if (close === bytes.length) throw new XmlError('the file ends inside the start tag <' + tag.name + '>', bytes, lt);
      let spans = tag.spans;
      for (let k = 0; k < tag.spanCount; k += 5) {
        if (sameBytes(bytes, spans[k], spans[k + 1], i, attributeStop)) {
          throw new XmlError('the attribute ' + text(bytes, i, attributeStop) + ' twice', bytes, i);
        }
      }
      // References are checked here, so that a damaged value is refused even when nobody reads it.
      if (!plain) decodeAttributeValue(text(bytes, valueStart, close), bytes, i);
      if (tag.spanCount === spans.length) {
        spans = new Int32Array(2 * spans.length);
        spans.set(tag.spans);
        tag.spans = spans;
      }
      const k = tag.spanCount;
      spans[k] = i; spans[k + 1] = attributeStop; spans[k + 2] = valueStart; spans[k + 3] = close; spans[k + 4] = plain;
      tag.spanCount += 5;
      at = close + 1;
    }
  }

  // Calls onStart(tag, depth) for every start tag (a StartTag, the same object each time); depth 0
  // is the root. bytes: UTF-8 without a byte-order mark. Returns the root element's name, or null
  // for a file without elements.
  function scanXml(bytes, onStart) {
    const open = []; // start and end of the open elements' names, in pairs
    let root = null;
    const tag = new StartTag(bytes);
    let pos = 0;
    for (;;) {
      const lt = bytes.indexOf(0x3c /* < */, pos);
      const textEnd = lt < 0 ? bytes.length : lt;
      if (open.length === 0) {
        for (let i = pos; i < textEnd; i++) if (!isSpace(bytes[i])) throw new XmlError('text outside the root element', bytes, pos);
      }
      if (lt < 0) break;
      const next = bytes[lt + 1];
      if (next === 0x2f /* / */) {
        const nameStop = nameEnd(bytes, lt + 2);
        const close = skipSpace(bytes, nameStop);
        if (nameStop === lt + 2 || bytes[close] !== 0x3e /* > */) throw new XmlError('a broken end tag', bytes, lt);
        if (open.length === 0) throw new XmlError('an end tag without a start tag', bytes, lt);
        const expectedEnd = open.pop();
        const expectedStart = open.pop();
        if (!sameBytes(bytes, expectedStart, expectedEnd, lt + 2, nameStop)) {
          throw new XmlError('</' + text(bytes, lt + 2, nameStop) + '> where </' + text(bytes, expectedStart, expectedEnd) + '> belongs', bytes, lt);
        }
        pos = close + 1;
      } else if (next === 0x3f /* ? */) {
        pos = skipTo(bytes, lt + 2, '?>', 'a processing instruction');
      } else if (next === 0x21 /* ! */) {
        if (startsWith(bytes, lt, '<!--')) {
          pos = skipTo(bytes, lt + 4, '-->', 'a comment');
        } else if (startsWith(bytes, lt, '<![CDATA[') && open.length > 0) {
          pos = skipTo(bytes, lt + 9, ']]>', 'a CDATA section');
        } else if (startsWith(bytes, lt, '<!DOCTYPE') && root === null) {
          const bracket = bytes.indexOf(0x5b /* [ */, lt);
          const close = bytes.indexOf(0x3e /* > */, lt);
          pos = bracket >= 0 && bracket < close ? skipTo(bytes, skipTo(bytes, bracket, ']', 'a document type'), '>', 'a document type')
            : skipTo(bytes, lt, '>', 'a document type');
        } else {
          throw new XmlError('a markup declaration out of place', bytes, lt);
        }
      } else {
        if (open.length === 0 && root !== null) throw new XmlError('a second root element', bytes, lt);
        readStartTag(bytes, lt, tag);
        if (root === null) root = tag.name;
        onStart(tag, open.length / 2);
        if (!tag.empty) open.push(tag.nameStart, tag.nameEnd);
        pos = tag.end;
      }
    }
    if (open.length > 0) {
      throw new XmlError('the file ends before </' + text(bytes, open[open.length - 2], open[open.length - 1]) + '>', bytes, bytes.length);
    }
    return root;
  }

  Horalog.XmlError = XmlError;
  Horalog.scanXml = scanXml;
})(globalThis.Horalog = globalThis.Horalog || {});
