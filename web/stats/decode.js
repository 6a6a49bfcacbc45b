'use strict';
// Turns the data file's bytes into text the way the program reads them: a byte-order mark decides
// (FF FE UTF-16 little-endian, FE FF UTF-16 big-endian, EF BB BF UTF-8); without one the bytes are
// UTF-8 when they are valid UTF-8, else Windows-1252. The declaration's encoding is never used.
(function (Horalog) {
  function encodingOf(bytes) {
    if (bytes[0] === 0xff && bytes[1] === 0xfe) return 'utf-16le';
    if (bytes[0] === 0xfe && bytes[1] === 0xff) return 'utf-16be';
    if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) return 'utf-8';
    return null;
  }

  function decodeBytes(bytes) {
    const marked = encodingOf(bytes);
    if (marked) return new TextDecoder(marked).decode(bytes); // the decoder drops the mark
    try {
      return new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    } catch (notUtf8) {
      return new TextDecoder('windows-1252').decode(bytes);
    }
  }

  Horalog.decodeBytes = decodeBytes;
})(globalThis.Horalog = globalThis.Horalog || {});
