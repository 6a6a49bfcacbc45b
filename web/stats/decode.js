'use strict';
// Brings the data file's bytes into UTF-8 the way the program reads them: a byte-order mark decides
// (FF FE UTF-16 little-endian, FE FF UTF-16 big-endian, EF BB BF UTF-8); without one the bytes are
// UTF-8 when they are valid UTF-8, else Windows-1252. The declaration's encoding is never used.
// The reader works on UTF-8 bytes and decodes only the few texts it shows: turning a file of ten
// years into one string would take longer than reading all of it.
(function (Horalog) {
  const encoder = new TextEncoder();

  function encodingOf(bytes) {
    if (bytes[0] === 0xff && bytes[1] === 0xfe) return 'utf-16le';
    if (bytes[0] === 0xfe && bytes[1] === 0xff) return 'utf-16be';
    if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) return 'utf-8';
    return null;
  }

  // Whether the bytes are valid UTF-8 as the Encoding Standard decodes it (no overlong forms, no
  // surrogates, nothing above U+10FFFF). Runs of ASCII are skipped four bytes at a time.
  function isUtf8(bytes) {
    const n = bytes.length;
    const words = bytes.byteOffset % 4 === 0 ? new Uint32Array(bytes.buffer, bytes.byteOffset, n >> 2) : null;
    let i = 0;
    while (i < n) {
      if (words !== null && (i & 3) === 0) {
        let w = i >> 2;
        while (w < words.length && (words[w] & 0x80808080) === 0) w++;
        i = w << 2;
        if (i >= n) break;
      }
      const c = bytes[i];
      if (c < 0x80) {
        i++;
        continue;
      }
      let following;
      if (c >= 0xc2 && c <= 0xdf) following = 1;
      else if (c >= 0xe0 && c <= 0xef) following = 2;
      else if (c >= 0xf0 && c <= 0xf4) following = 3;
      else return false;
      if (i + following >= n) return false;
      const second = bytes[i + 1];
      const low = c === 0xe0 ? 0xa0 : c === 0xf0 ? 0x90 : 0x80;
      const high = c === 0xed ? 0x9f : c === 0xf4 ? 0x8f : 0xbf;
      if (second < low || second > high) return false;
      for (let k = 2; k <= following; k++) {
        const next = bytes[i + k];
        if (next < 0x80 || next > 0xbf) return false;
      }
      i += following + 1;
    }
    return true;
  }

  // The file's bytes as UTF-8 without a byte-order mark (the same array when they already are).
  function utf8Bytes(bytes) {
    const marked = encodingOf(bytes);
    if (marked === 'utf-8') return bytes.subarray(3);
    if (marked) return encoder.encode(new TextDecoder(marked).decode(bytes)); // the decoder drops the mark
    if (isUtf8(bytes)) return bytes;
    return encoder.encode(new TextDecoder('windows-1252').decode(bytes));
  }

  // Whether the bytes hold nothing but spaces, tabs and line breaks.
  function isBlank(bytes) {
    for (let i = 0; i < bytes.length; i++) {
      const c = bytes[i];
      if (c !== 32 && c !== 10 && c !== 13 && c !== 9) return false;
    }
    return true;
  }

  Horalog.utf8Bytes = utf8Bytes;
  Horalog.isUtf8 = isUtf8;
  Horalog.isBlank = isBlank;
})(globalThis.Horalog = globalThis.Horalog || {});
